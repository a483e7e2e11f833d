#include "compiler/diagnostics.h"

#include <algorithm>

#include "compiler/lexer.h"
#include "compiler/statements.h"
#include "format/cp437.h"
#include "text/control_bytes.h"

namespace yol::compiler {

const std::vector<WarningDoc>& WarningDocs() {
  static const std::vector<WarningDoc> docs = {
      {"unreachable-room", "a room that no exit, special move or action leads to"},
      {"no-way-out", "a room that no exit, special move or action leads from, and that does not end the game"},
      {"undescribed-room", "a room without a description"},
      {"duplicate-exit", "an exit given twice in one room"},
      {"points-over-max-score", "points to be had that add up to more than `max_score`"},
      {"points-under-max-score",
       "points to be had that add up to less than `max_score`, or points of a thing never in the game: no full score"},
      {"points-every-turn", "a command tried every turn (`command any`) that gives points with no flag to stop it"},
      {"unwinnable", "a game that nothing wins: no room has `wins_game` and no command does DO_WIN_HERE"},
      {"impossible-condition",
       "a condition that needs a noun carried, worn or placed that is fixed, never placed anywhere, too heavy or "
       "not wearable"},
      {"never-set", "a flag or counter that commands test but no command sets or starts"},
      {"never-tested", "a flag or counter that commands set or start but nothing tests or shows"},
      {"invincible-creature", "a hostile creature without a weapon to be had, which no action removes"},
      {"unlit-room", "a dark room that no light source can reach"},
      {"not-a-container", "a thing placed in a noun that is neither open nor closable"},
      {"inside-itself", "things placed inside each other (a box in a bag in the box), never anywhere at all"},
      {"redirect-loop", "redirections that hand the sentence back to a command it came through, before any action"},
      {"repeated-statement", "a statement of the game as a whole (`start`, `lives`, ...) given twice"},
      {"lock-without-close", "a lockable noun that is not closable"},
      {"key-without-lock", "a noun with a key that is not lockable"},
      {"half-a-pair",
       "a room with `special_noun` but no `special_to`, or `key_words` without `key_verb` or the other way"},
      {"marker-shown-as-written", "a marker in a `short` line or a room's name, which show markers as written"},
      {"same-words", "two nouns or creatures that answer to the same adjective and word"},
      {"synonym-is-verb", "a verb synonym that is a verb of the vocabulary or of the game already"},
      {"synonym-never-seen", "a verb synonym that is a word the player types for a built-in verb (TAKE)"},
      {"synonym-of-two-verbs", "a word in the synonyms of two verbs"},
      {"unused-message", "a message no action shows"},
      {"unused-question", "a question no action asks"},
      {"unused-flag", "a flag no command tests or changes"},
      {"unused-counter", "a counter no command or marker uses"},
      {"unknown-marker", "a marker (`$NOUNS$`, `#VAR9#` of a variable the game never uses) that names nothing"},
      {"unknown-command-word", "a command for a noun or object word that no noun or creature answers to"},
      {"preposition-in-command", "a command whose noun or object word is a preposition (LOOK IN BED)"},
      {"unknown-quoted-verb", "a command for a quoted verb that is no verb of the vocabulary"},
      {"negative-value", "a negative weight, size or points"},
      {"control-character", "a control character in a text, which the player's screen would act on"},
      {"empty-blurb", "a `blurb` without a word"},
      {"ifid-not-uuid", "an `ifid` of the game's own that is not a UUID"},
  };
  return docs;
}

bool IsWarningName(std::string_view name) {
  const auto& docs = WarningDocs();
  return std::any_of(docs.begin(), docs.end(), [&](const WarningDoc& d) { return d.name == name; });
}

namespace {

bool InSourceOrder(const Diagnostic& a, const Diagnostic& b) {
  return a.at.line != b.at.line ? a.at.line < b.at.line : a.at.column < b.at.column;
}

std::string Line(const std::string& file_name, const Diagnostic& d, std::string_view kind) {
  std::string out = file_name + ":" + std::to_string(d.at.line) + ":" + std::to_string(d.at.column) + ": " +
                    std::string(kind) + ": " + d.message;
  if (!d.warning.empty()) {
    out += kind == "error" ? " [-Werror=" : " [-W";
    out += std::string(d.warning) + "]";
  }
  return out + "\n";
}

// The text with its control characters quoted, but for tabs, which an
// author indents with and the caret line repeats.
std::string Shown(std::string_view text) {
  std::string out;
  for (std::size_t tab = text.find('\t'); tab != std::string_view::npos; tab = text.find('\t')) {
    out += QuoteControlBytes(text.substr(0, tab)) + '\t';
    text.remove_prefix(tab + 1);
  }
  return out + QuoteControlBytes(text);
}

// The source line a diagnostic stands on, and a caret under its column:
//     12 |   north attic
//        |         ^
std::string Context(const std::vector<std::string_view>& lines, SourcePosition at) {
  if (at.line < 1 || at.line > static_cast<int>(lines.size())) return "";
  const std::string_view line = lines[static_cast<std::size_t>(at.line) - 1];
  // The bytes before the column, which counts characters from 1.
  std::size_t bytes = line.size();
  Utf8Decoder decoder;
  std::u32string seen;
  for (std::size_t k = 0; k < line.size(); ++k) {
    if (static_cast<int>(seen.size()) >= at.column - 1) {
      bytes = k;
      break;
    }
    decoder.Feed(static_cast<unsigned char>(line[k]), seen);
  }
  std::string pad;
  for (const char32_t c : DecodeUtf8(Shown(line.substr(0, bytes)))) pad += c == '\t' ? '\t' : ' ';
  const std::string number = std::to_string(at.line);
  const std::string gutter(std::max<std::size_t>(5, number.size() + 1), ' ');
  std::string out = gutter.substr(number.size()) + number + " | " + Shown(line);
  return out + "\n" + gutter + " | " + pad + "^\n";
}

}  // namespace

std::vector<Diagnostic> Diagnostics::Sorted() const {
  std::vector<Diagnostic> list;
  std::set<int> lines;
  for (const auto& d : errors_) {
    if (!d.message.empty() && lines.insert(d.at.line).second) list.push_back(d);
  }
  std::stable_sort(list.begin(), list.end(), InSourceOrder);
  return list;
}

std::vector<Diagnostic> Diagnostics::SortedWarnings() const {
  std::vector<Diagnostic> list = warnings_;
  std::stable_sort(list.begin(), list.end(), InSourceOrder);
  return list;
}

std::string Diagnostics::Format(const std::string& file_name) const {
  std::string out;
  for (const auto& d : Sorted()) out += Line(file_name, d, "error");
  return out;
}

std::string Diagnostics::FormatWarnings(const std::string& file_name) const {
  std::string out;
  for (const auto& d : SortedWarnings()) out += Line(file_name, d, "warning");
  return out;
}

Diagnostics::Report Diagnostics::Render(const std::string& file_name, std::string_view source,
                                        const WarningSettings& settings) const {
  std::vector<Diagnostic> all = Sorted();
  const auto errors = static_cast<std::ptrdiff_t>(all.size());
  // A line with an error shows that error alone.
  std::set<int> error_lines;
  for (const auto& e : all) error_lines.insert(e.at.line);
  for (const auto& w : warnings_) {
    if (!settings.IsOff(w.warning) && !error_lines.count(w.at.line)) all.push_back(w);
  }
  // Errors and warnings in one order; at a place with both, the error first.
  std::vector<std::pair<Diagnostic, bool>> marked;
  for (std::ptrdiff_t k = 0; k < static_cast<std::ptrdiff_t>(all.size()); ++k) {
    marked.emplace_back(all[static_cast<std::size_t>(k)], k < errors);
  }
  std::stable_sort(marked.begin(), marked.end(),
                   [](const auto& a, const auto& b) { return InSourceOrder(a.first, b.first); });
  if (source.substr(0, 3) == "\xEF\xBB\xBF") source.remove_prefix(3);  // a byte order mark
  const std::vector<std::string_view> lines = SourceLines(source);
  const std::string shown_name = QuoteControlBytes(file_name);
  Report report;
  for (const auto& [d, error] : marked) {
    const bool as_error = error || settings.IsError(d.warning);
    ++(as_error ? report.errors : report.warnings);
    Diagnostic shown = d;
    // The words a message quotes from the source are held in code page 437
    // ("caf\x82"): shown as the characters they are.
    const std::u32string decoded = DecodeUtf8(shown.message);
    if (std::find(decoded.begin(), decoded.end(), U'\uFFFD') != decoded.end()) shown.message = Cp437ToUtf8(d.message);
    std::string first = Line(shown_name, shown, as_error ? "error" : "warning");
    first.pop_back();
    report.text += QuoteControlBytes(first) + "\n";
    report.text += Context(lines, d.at);
  }
  return report;
}

}  // namespace yol::compiler
