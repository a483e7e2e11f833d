#include "format/header.h"

#include <charconv>
#include <optional>

#include "format/format_error.h"

namespace yol {
namespace {

class HeaderReader {
 public:
  HeaderReader(std::string_view text, const std::string& file) : text_(text), file_(file) {}

  std::string_view NextLine(const char* what) {
    // A final line end opens no further line: after "a\n" has given "a", at_ equals the size and
    // the next call throws. The missing line was not counted yet, hence the + 1.
    if (at_ >= text_.size()) {
      throw FormatError(file_, "line " + std::to_string(line_number_ + 1) + ": the file ends before " + what);
    }
    const auto end = text_.find('\n', at_);
    std::string_view line = text_.substr(at_, end == std::string_view::npos ? std::string_view::npos : end - at_);
    at_ = end == std::string_view::npos ? text_.size() : end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    ++line_number_;
    return line;
  }

  // A number: leading blanks skipped, the rest of the line after it ignored.
  Int16 Number(const char* what) {
    if (const auto plain = PlainNumberLine()) return *plain;
    return OtherNumber(what);
  }

  // A number line that is not plain, or not a number at all: out of the
  // way of the plain ones (its strings and its checks would have every
  // plain number pay for their set-up).
  [[gnu::cold]] Int16 OtherNumber(const char* what) {
    std::string_view line = NextLine(what);
    std::size_t i = 0;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    std::size_t j = i;
    if (j < line.size() && (line[j] == '-' || line[j] == '+')) ++j;
    const std::size_t digits = j;
    while (j < line.size() && line[j] >= '0' && line[j] <= '9') ++j;
    if (j == digits) Fail(std::string("expected a number for ") + what + ", found \"" + Printable(line) + "\"");
    long value = 0;
    const char* first = line.data() + (line[i] == '+' ? i + 1 : i);
    auto [ptr, ec] = std::from_chars(first, line.data() + j, value);
    (void)ptr;
    if (ec != std::errc() || value < -32768 || value > 32767) {
      Fail(std::string("number out of range for ") + what + ": " + std::string(line.substr(i, j - i)));
    }
    return static_cast<Int16>(value);
  }

  // The line as nearly every number line of a compiled game is, a number
  // and the line's end ("-12\r\n"), read in one pass: the header holds
  // some 1,600 of them, read at every start. Any other line is read by
  // Number's general way, which also reports what is wrong with it.
  std::optional<Int16> PlainNumberLine() {
    const std::size_t n = text_.size();
    std::size_t i = at_;
    const bool negative = i < n && text_[i] == '-';
    if (negative) ++i;
    const std::size_t digits = i;
    int value = 0;
    while (i < n && i - digits < 5 && text_[i] >= '0' && text_[i] <= '9') value = value * 10 + (text_[i++] - '0');
    std::size_t end = i;
    if (end < n && text_[end] == '\r') ++end;
    if (i == digits || (end < n && text_[end] != '\n') || value > (negative ? 32768 : 32767)) return std::nullopt;
    at_ = end < n ? end + 1 : n;
    ++line_number_;
    return static_cast<Int16>(negative ? -value : value);
  }

  DescriptionRange Range(const char* what) {
    DescriptionRange r;
    r.start = Number(what);
    r.count = Number(what);
    return r;
  }

  // A problem with the line read last.
  [[noreturn]] void Fail(const std::string& problem) const {
    throw FormatError(file_, "line " + std::to_string(line_number_) + ": " + problem);
  }

 private:
  static std::string Printable(std::string_view line) {
    std::string out;
    // Without the cast, bytes above 127 would be negative where char is signed and would turn into
    // '?' too.
    for (char c : line.substr(0, 30)) out.push_back(static_cast<unsigned char>(c) < 32 ? '?' : c);
    return out;
  }

  std::string_view text_;
  const std::string& file_;
  std::size_t at_ = 0;
  int line_number_ = 0;
};

// The line must hold no line end of its own, or the reader would see two lines and misplace all
// that follow.
void AppendLine(std::string& out, std::string_view line) {
  out.append(line);
  out.append("\r\n");
}
void AppendNumber(std::string& out, int value) { AppendLine(out, std::to_string(value)); }
void AppendRange(std::string& out, const DescriptionRange& r) {
  AppendNumber(out, r.start);
  AppendNumber(out, r.count);
}

}  // namespace

GameHeader ParseHeader(std::string_view text, const std::string& file_name) {
  GameHeader h;
  ParseHeaderInto(text, file_name, h);
  return h;
}

void ParseHeaderInto(std::string_view text, const std::string& file_name, GameHeader& h) {
  HeaderReader in(text, file_name);
  h.startRoom = in.Number("the start room");
  h.treasureRoom = in.Number("the treasure room");
  h.resurrectionRoom = in.Number("the resurrection room");
  h.maxLives = in.Number("the number of lives");
  h.maxScore = in.Number("the possible score");
  h.roomCount = in.Number("the highest room number");
  if (h.roomCount > kMaxRoom) in.Fail("highest room number " + std::to_string(h.roomCount) + " is above 199");
  h.lastNoun = in.Number("the highest noun number");
  if (h.lastNoun > kMaxNoun) in.Fail("highest noun number " + std::to_string(h.lastNoun) + " is above 299");
  h.lastCreature = in.Number("the highest creature number");
  if (h.lastCreature > kMaxCreature) {
    in.Fail("highest creature number " + std::to_string(h.lastCreature) + " is above 399");
  }
  h.commandCount = in.Number("the number of metacommands");
  if (h.commandCount < 0 || h.commandCount > kMaxCommands) {
    in.Fail("number of metacommands " + std::to_string(h.commandCount) + " is not between 0 and 400");
  }
  h.carriedCount = in.Number("the number of things carried");
  h.wornCount = in.Number("the number of things worn");
  h.intro = in.Range("the introduction");
  for (int k = 1; k <= kMaxQuestions; ++k) {
    h.questions[k] = LineText::Cut(in.NextLine("a question"));
    h.answers[k] = LineText::Cut(in.NextLine("an answer"));
  }
  h.hasCommands = WordText::Cut(in.NextLine("the metacommand mark")) == "TRUE";
  if (h.hasCommands) {
    for (int k = 0; k < kIndexEntries; ++k) {
      h.commandStart[k] = in.Number("the metacommand index");
      h.commandEnd[k] = in.Number("the metacommand index");
    }
  }
  for (auto& line : h.verbSynonyms) line = LineText::Cut(in.NextLine("a verb synonym line"));
  for (int m = 1; m <= kMaxMessages; ++m) h.messages[m] = in.Range("a message range");
  h.roomTexts.reserve(static_cast<std::size_t>(std::max(h.RoomRecordCount(), 0)));
  for (int r = 0; r < h.RoomRecordCount(); ++r) {
    RoomTexts t;
    t.roomDescr = in.Range("a room text range");
    t.help = in.Range("a room text range");
    t.special = in.Range("a room text range");
    h.roomTexts.push_back(t);
  }
  h.nounTexts.reserve(static_cast<std::size_t>(std::max(h.NounRecordCount(), 0)));
  for (int n = 0; n < h.NounRecordCount(); ++n) {
    NounTexts t;
    t.nounDescr = in.Range("a noun text range");
    t.pushDescr = in.Range("a noun text range");
    t.pullDescr = in.Range("a noun text range");
    t.text = in.Range("a noun text range");
    t.turnDescr = in.Range("a noun text range");
    t.playDescr = in.Range("a noun text range");
    h.nounTexts.push_back(t);
  }
  if (h.lastCreature > 0) {
    h.creatureTexts.reserve(static_cast<std::size_t>(std::max(h.CreatureRecordCount(), 0)));
    for (int c = 0; c < h.CreatureRecordCount(); ++c) h.creatureTexts.push_back(in.Range("a creature text range"));
  }
}

std::string FormatHeader(const GameHeader& h) {
  std::string out;
  // These eleven must stay in the order in which ParseHeader reads them.
  for (int v : {h.startRoom, h.treasureRoom, h.resurrectionRoom, h.maxLives, h.maxScore, h.roomCount, h.lastNoun,
                h.lastCreature, h.commandCount, h.carriedCount, h.wornCount}) {
    AppendNumber(out, v);
  }
  AppendRange(out, h.intro);
  for (int k = 1; k <= kMaxQuestions; ++k) {
    AppendLine(out, h.questions[k]);
    AppendLine(out, h.answers[k]);
  }
  AppendLine(out, h.hasCommands ? "TRUE" : "FALSE");
  if (h.hasCommands) {
    for (int k = 0; k < kIndexEntries; ++k) {
      AppendNumber(out, h.commandStart[k]);
      AppendNumber(out, h.commandEnd[k]);
    }
  }
  for (const auto& line : h.verbSynonyms) AppendLine(out, line);
  for (int m = 1; m <= kMaxMessages; ++m) AppendRange(out, h.messages[m]);
  for (int r = 0; r < h.RoomRecordCount(); ++r) {
    // The number of records follows roomCount, not the vector: missing entries are written as zero
    // ranges and surplus ones are left out, so the line count still fits the header's own numbers.
    // Nouns and creatures are treated alike.
    const RoomTexts t = r < static_cast<int>(h.roomTexts.size()) ? h.roomTexts[r] : RoomTexts{};
    AppendRange(out, t.roomDescr);
    AppendRange(out, t.help);
    AppendRange(out, t.special);
  }
  for (int n = 0; n < h.NounRecordCount(); ++n) {
    const NounTexts t = n < static_cast<int>(h.nounTexts.size()) ? h.nounTexts[n] : NounTexts{};
    for (const auto& r : {t.nounDescr, t.pushDescr, t.pullDescr, t.text, t.turnDescr, t.playDescr}) AppendRange(out, r);
  }
  if (h.lastCreature > 0) {
    for (int c = 0; c < h.CreatureRecordCount(); ++c) {
      AppendRange(out, c < static_cast<int>(h.creatureTexts.size()) ? h.creatureTexts[c] : DescriptionRange{});
    }
  }
  return out;
}

}  // namespace yol
