#include "frontends/remglk/remglk_terminal.h"

#include <array>
#include <cmath>

#include "format/cp437.h"
#include "format/fixed_text.h"
#include "frontends/json/json_reader.h"
#include "platform/status_row.h"

namespace yol::remglk {
namespace {

using json::Quote;
using json::Value;

// The PC's sixteen colours as the web's.
constexpr std::array<std::string_view, 16> kCssColours = {
    "#000000", "#0000AA", "#00AA00", "#00AAAA", "#AA0000", "#AA00AA", "#AA5500", "#AAAAAA",
    "#555555", "#5555FF", "#55FF55", "#55FFFF", "#FF5555", "#FF55FF", "#FFFF55", "#FFFFFF",
};

std::string_view CssColour(int colour) { return kCssColours[static_cast<std::size_t>(colour) & 15]; }

bool SameColours(TextColours a, TextColours b) { return a.foreground == b.foreground && a.background == b.background; }

// Code page 437 as the client shows it: control bytes as their pictures.
std::string Shown(std::string_view cp437) {
  std::string out;
  for (const char c : cp437) {
    const char32_t picture = Cp437Picture(static_cast<unsigned char>(c));
    AppendUtf8(out, picture == 0 ? U' ' : picture);
  }
  return out;
}

// The keys a char event may name; any other value is one character.
constexpr std::array<std::string_view, 24> kKeyNames = {
    "left",  "right", "up",    "down",  "return", "delete", "escape", "tab",   "pageup", "pagedown", "home",   "end",
    "func1", "func2", "func3", "func4", "func5",  "func6",  "func7",  "func8", "func9",  "func10",   "func11", "func12",
};

bool IsKey(std::string_view value) {
  for (const std::string_view name : kKeyNames) {
    if (value == name) return true;
  }
  std::size_t characters = 0;
  for (const char c : value) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  return characters == 1;
}

// The function keys that end a line at the command prompt, F1 to F10, and
// their scan codes from 59.
constexpr int kTerminators = 10;
constexpr int kFirstFunctionScan = 59;

std::string TerminatorName(int k) { return "func" + std::to_string(k + 1); }

}  // namespace

bool RemglkTerminal::Start() {
  if (started_) return true;
  while (!ended_) {
    const std::optional<json::Object> event = events_.Next();
    if (!event) break;
    const Value* type = event->Find("type");
    if (type == nullptr || type->kind != Value::Kind::kString || type->text != "init") {
      events_.Note("an event before the client's init");
      continue;
    }
    Metrics metrics;
    std::string reason;
    if (!ReadMetrics(event->Find("metrics"), metrics, reason)) {
      events_.Note("an init event: " + reason);
      continue;
    }
    if (const Value* support = event->Find("support"); support != nullptr && support->items) {
      for (const Value& item : *support->items) hasTimer_ = hasTimer_ || item.text == "timer";
    }
    layout_ = LayOut(metrics);
    started_ = true;
    return true;
  }
  ended_ = true;
  return false;
}

std::optional<Answer> RemglkTerminal::ReadAnswer(InputKind kind) {
  if (ended_ || !Start()) return std::nullopt;
  // A line the game left open (a function key put text into it) is asked
  // for again with that text in the field.
  request_ = {true, kind, gen_ + 1, kind == InputKind::kReturn ? std::string() : Shown(echo_)};
  Send(true, false, timerRunning_ ? Timer::kStop : Timer::kUnchanged);
  std::optional<Answer> answer = Await(false);
  request_.open = false;
  return answer;
}

bool RemglkTerminal::WaitForTimer(int milliseconds) {
  if (ended_ || !Start()) return true;  // nobody is left to wait for
  if (!hasTimer_) return false;
  request_.open = false;
  Send(true, false, Timer::kStart, milliseconds);
  (void)Await(true);
  return true;
}

void RemglkTerminal::End(int code, std::string_view reason) {
  if (!Start()) return;  // a client that never began sees nothing
  FlushEcho();
  if (code != 0) {
    while (!reason.empty()) {
      const std::size_t end = reason.find('\n');
      const std::string_view line = reason.substr(0, end);
      reason.remove_prefix(end == std::string_view::npos ? reason.size() : end + 1);
      if (line.empty()) continue;
      if (open_) LineEnd();
      Append(line, RunKind::kAlert, colours_);
      LineEnd();
    }
  }
  request_.open = false;
  Send(true, false, timerRunning_ ? Timer::kStop : Timer::kUnchanged, 0, true);
}

std::optional<Answer> RemglkTerminal::Await(bool timer) {
  while (true) {
    const std::optional<json::Object> event = events_.Next();
    if (!event) {
      ended_ = true;
      return std::nullopt;
    }
    const Value* type = event->Find("type");
    if (type == nullptr || type->kind != Value::Kind::kString) {
      events_.Note("an event without a \"type\" string");
      continue;
    }
    const std::string& name = type->text;
    const std::string what = "a " + Quote(name) + " event";
    if (name == "refresh") {  // whatever its gen: the client has lost its display
      Send(false, true);
      continue;
    }
    const Value* gen = event->Find("gen");
    if (gen == nullptr || gen->kind != Value::Kind::kNumber) {
      events_.Note(what + " without a \"gen\" number");
      continue;
    }
    if (std::round(gen->number) != gen_) {
      events_.Note("a stale " + what.substr(2) + " (gen " + gen->text + "; the last update's is " +
                   std::to_string(gen_) + ")");
      continue;
    }
    std::string reason;
    if (name == "arrange") {
      Metrics metrics;
      if (!ReadMetrics(event->Find("metrics"), metrics, reason)) {
        events_.Note(what + ": " + reason);
        continue;
      }
      layout_ = LayOut(metrics);
      windowsChanged_ = true;
      statusChanged_ = true;
      Send(true, false);
      continue;
    }
    if (name == "timer") {
      if (timer) return Answer{};
      events_.Note(what + ": the game is not waiting for its timer");
      continue;
    }
    if (name == "line" || name == "char") {
      Answer answer;
      if (TakeInput(*event, answer, reason)) return answer;
      events_.Note(what + ": " + reason);
      continue;
    }
    if (name == "init") {
      events_.Note(what + ": the game has begun");
    } else if (name == "hyperlink" || name == "mouse" || name == "redraw" || name == "external" ||
               name == "debuginput" || name == "specialresponse") {
      events_.Note(what + ", which the game never asks for");
    } else {
      events_.Note("an event of an unknown type, " + Quote(name));
    }
  }
}

bool RemglkTerminal::TakeInput(const json::Object& event, Answer& answer, std::string& reason) const {
  const bool is_char = event.Find("type")->text == "char";
  if (!request_.open) {
    reason = "the game is not waiting for input";
    return false;
  }
  if (is_char != (request_.kind == InputKind::kReturn)) {
    reason = is_char ? "the game waits for a line, not a key" : "the game waits for a key, not a line";
    return false;
  }
  const Value* window = event.Find("window");
  if (window == nullptr || window->kind != Value::Kind::kNumber || std::round(window->number) != kPlayWindow) {
    reason = "the input is in window " + std::to_string(kPlayWindow);
    return false;
  }
  const Value* value = event.Find("value");
  if (value == nullptr || value->kind != Value::Kind::kString) {
    reason = "it needs a \"value\" string";
    return false;
  }
  answer.typedLine = false;  // the field is gone: the game's echo shows the line
  if (is_char) {
    if (!IsKey(value->text)) {
      reason = "not a key: " + Quote(value->text);
      return false;
    }
    answer.keys = {Key{13}};  // any key ends a pause
    return true;
  }
  std::vector<Key> typed;
  if (!json::LineKeys(value->text, typed, reason)) return false;
  int scan = 0;
  if (const Value* terminator = event.Find("terminator");
      terminator != nullptr && terminator->kind != Value::Kind::kNull) {
    for (int k = 0; k < kTerminators && request_.kind == InputKind::kCommand; ++k) {
      if (terminator->kind == Value::Kind::kString && terminator->text == TerminatorName(k))
        scan = kFirstFunctionScan + k;
    }
    if (scan == 0) {
      reason =
          "a line is not ended by " + (terminator->kind == Value::Kind::kString ? Quote(terminator->text) : "that");
      return false;
    }
  }
  // The line in the field began with what the game had of it already: the
  // keys go on from there (erasing what the player took back). A function
  // key replaces the whole line with its own text, as on the PC.
  std::size_t kept = 0;
  while (scan == 0 && kept < echo_.size() && kept < typed.size() && !typed[kept].standIn &&
         typed[kept].code == static_cast<unsigned char>(echo_[kept])) {
    ++kept;
  }
  answer.keys.assign(echo_.size() - kept, Key{8});
  if (scan != 0) {
    answer.keys.push_back(Key{static_cast<unsigned char>(scan), true});
  } else {
    answer.keys.insert(answer.keys.end(), typed.begin() + static_cast<std::ptrdiff_t>(kept), typed.end());
    answer.keys.push_back(Key{13});
  }
  return true;
}

void RemglkTerminal::Append(std::string_view utf8, RunKind kind, TextColours colours) {
  if (utf8.empty()) return;
  if (!open_) {
    NewParagraph();
    open_ = true;
  }
  Paragraph& paragraph = paragraphs_.back();
  // The last run the client has is never added to: what follows is a run of its own.
  const bool sent = paragraphs_.size() == sentParagraphs_ && paragraph.size() == sentRuns_;
  if (!sent && !paragraph.empty() && paragraph.back().kind == kind && SameColours(paragraph.back().colours, colours)) {
    paragraph.back().text += utf8;
  } else {
    paragraph.push_back(Run{std::string(utf8), colours, kind});
  }
}

void RemglkTerminal::NewParagraph() {
  paragraphs_.emplace_back();
  // The oldest paragraphs the client has go, never one it has not seen.
  while (paragraphs_.size() > kKeptParagraphs && sentParagraphs_ > 1) {
    paragraphs_.pop_front();
    --sentParagraphs_;
  }
}

void RemglkTerminal::LineEnd() {
  if (!open_) NewParagraph();  // an empty line
  open_ = false;
}

void RemglkTerminal::FlushEcho() {
  if (echo_.empty()) return;
  const std::string shown = Shown(echo_);
  echo_.clear();
  Append(shown, RunKind::kEcho, colours_);
}

void RemglkTerminal::Write(std::string_view text) {
  FlushEcho();
  std::string utf8;
  const auto line_end = [&] {
    Append(utf8, RunKind::kText, colours_);
    utf8.clear();
    LineEnd();
  };
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (pendingCr_) {
      pendingCr_ = false;
      if (c == '\n') {
        line_end();
        continue;
      }
    }
    if (c == '\r') {
      pendingCr_ = true;  // a carriage return alone is not shown
    } else if (c == '\n') {
      line_end();
    } else if (c != 0) {
      AppendUtf8(utf8, Cp437Picture(c));
    }
  }
  Append(utf8, RunKind::kText, colours_);
}

void RemglkTerminal::WriteSoftLineEnd() {
  // The next line goes on in the same paragraph, one blank between.
  FlushEcho();
  pendingCr_ = false;
  if (open_ && !paragraphs_.back().empty() && !paragraphs_.back().back().text.ends_with(' ')) {
    Append(" ", RunKind::kText, colours_);
  }
}

void RemglkTerminal::WriteInput(std::string_view echo) {
  // Kept as the line being typed until the game writes on: then it is shown
  // after the prompt, or it fills the field when the line is asked for again.
  for (const char c : echo) {
    if (c == 8) {
      if (!echo_.empty()) echo_.pop_back();
    } else if (c != '\r' && c != '\n' && c != 0) {
      echo_.push_back(c);
    }
  }
}

void RemglkTerminal::BeginInput(InputKind kind) {
  FlushEcho();
  // Typing is shown in the colours the game sets for it before a line is
  // read (and before its first pause); the prompt at "What Now? " is in the
  // colours of its text.
  if (kind != InputKind::kReturn || !inputPair_) inputPair_ = colours_;
  if (kind == InputKind::kCommand && open_ && !paragraphs_.back().empty() &&
      paragraphs_.back().back().kind == RunKind::kText) {
    textPair_ = paragraphs_.back().back().colours;
  }
}

void RemglkTerminal::ShowStatus(const StatusLine& status, TextColours colours) {
  hasStatus_ = true;
  statusText_ = status.text;
  statusRoom_ = status.room;
  statusScore_ = status.score;
  statusMoves_ = status.moves;
  statusColours_ = colours;
}

void RemglkTerminal::Clear() {
  FlushEcho();
  paragraphs_.clear();
  open_ = false;
  cleared_ = true;
  sentParagraphs_ = 0;
  sentRuns_ = 0;
}

void RemglkTerminal::ClearScreen() {
  Clear();
  hasStatus_ = false;  // the status row is blank until it is drawn again
}

std::string RemglkTerminal::StatusRow() const {
  if (!hasStatus_) return {};
  std::string row = layout_.gridColumns >= static_cast<int>(statusText_.size())
                        ? statusText_
                        : NarrowStatusText(statusRoom_, statusScore_, statusMoves_, layout_.gridColumns);
  while (!row.empty() && row.back() == ' ') row.pop_back();  // the client fills the row
  return Shown(row);
}

namespace {

// True for text with box drawing or block characters in it (U+2500 to
// U+259F, in UTF-8 E2 94 80 to E2 96 9F), which line up only in a fixed-width
// font: the key chart, a game's own frames.
bool DrawsBoxes(std::string_view utf8) {
  for (std::size_t at = utf8.find('\xE2'); at != std::string_view::npos && at + 2 < utf8.size();
       at = utf8.find('\xE2', at + 1)) {
    const auto second = static_cast<unsigned char>(utf8[at + 1]);
    const auto third = static_cast<unsigned char>(utf8[at + 2]);
    if (second == 0x94 || second == 0x95 || (second == 0x96 && third <= 0x9F)) return true;
  }
  return false;
}

}  // namespace

std::string_view RemglkTerminal::Style(const Run& run) const {
  if (run.kind == RunKind::kEcho) return "input";
  if (run.kind == RunKind::kAlert) return "alert";
  if (DrawsBoxes(run.text)) return "preformatted";
  const bool typing_colours =
      inputPair_ && SameColours(run.colours, *inputPair_) && !(textPair_ && SameColours(*textPair_, *inputPair_));
  return typing_colours ? "input" : "normal";
}

std::string RemglkTerminal::RunJson(const Run& run, std::string_view style) const {
  return R"({"style":")" + std::string(style) + R"(","text":)" + Quote(run.text) + R"(,"css_styles":{"color":")" +
         std::string(CssColour(run.colours.foreground)) + R"(","background-color":")" +
         std::string(CssColour(run.colours.background)) + "\"}}";
}

std::string RemglkTerminal::ParagraphJson(const Paragraph& paragraph, std::size_t from_run, bool append) const {
  if (paragraph.empty()) return "{}";
  std::string out = append ? R"({"append":true,"content":[)" : R"({"content":[)";
  for (std::size_t i = from_run; i < paragraph.size(); ++i) {
    if (i > from_run) out += ',';
    out += RunJson(paragraph[i], Style(paragraph[i]));
  }
  return out + "]}";
}

void RemglkTerminal::Send(bool new_gen, bool everything, Timer timer, int milliseconds, bool exit) {
  if (new_gen) ++gen_;
  std::string update = R"({"type":"update","gen":)" + std::to_string(gen_);
  if (windowsChanged_ || everything) {
    const Box& g = layout_.grid;
    const Box& b = layout_.buffer;
    update += R"(,"windows":[{"id":)" + std::to_string(kStatusWindow) + R"(,"type":"grid","rock":1,"gridwidth":)" +
              std::to_string(layout_.gridColumns) + R"(,"gridheight":1,"left":)" + std::to_string(g.left) +
              R"(,"top":)" + std::to_string(g.top) + R"(,"width":)" + std::to_string(g.width) + R"(,"height":)" +
              std::to_string(g.height) + R"(},{"id":)" + std::to_string(kPlayWindow) +
              R"(,"type":"buffer","rock":2,"left":)" + std::to_string(b.left) + R"(,"top":)" + std::to_string(b.top) +
              R"(,"width":)" + std::to_string(b.width) + R"(,"height":)" + std::to_string(b.height) + "}]";
    windowsChanged_ = false;
  }

  std::string content;
  // The play window: the paragraphs the client lacks, the first perhaps
  // going on from the one it shows last.
  const bool clear = cleared_ || everything;
  std::string text;
  if (!clear && sentParagraphs_ > 0 && sentParagraphs_ <= paragraphs_.size() &&
      paragraphs_[sentParagraphs_ - 1].size() > sentRuns_) {
    text = ParagraphJson(paragraphs_[sentParagraphs_ - 1], sentRuns_, true);
  }
  for (std::size_t i = clear ? 0 : sentParagraphs_; i < paragraphs_.size(); ++i) {
    if (!text.empty()) text += ',';
    text += ParagraphJson(paragraphs_[i], 0, false);
  }
  if (clear || !text.empty()) {
    content =
        R"({"id":)" + std::to_string(kPlayWindow) + (clear ? R"(,"clear":true)" : "") + R"(,"text":[)" + text + "]}";
  }
  // The status row, when it changed (its colours too).
  const std::string row = StatusRow();
  std::string status = R"({"id":)" + std::to_string(kStatusWindow) + R"(,"lines":[{"line":0)";
  if (!row.empty()) status += R"(,"content":[)" + RunJson(Run{row, statusColours_, RunKind::kText}, "normal") + "]";
  status += "}]}";
  if (status != sentStatus_ || statusChanged_ || everything) {
    if (!content.empty()) content += ',';
    content += status;
    sentStatus_ = std::move(status);
    statusChanged_ = false;
  }
  if (!content.empty()) update += R"(,"content":[)" + content + "]";

  update += R"(,"input":[)";
  if (request_.open) {
    update += R"({"id":)" + std::to_string(kPlayWindow) + R"(,"gen":)" + std::to_string(request_.gen);
    if (request_.kind == InputKind::kReturn) {
      update += R"(,"type":"char"})";
    } else {
      update += R"(,"type":"line","maxlen":)" + std::to_string(LineText::kCapacity);
      if (!request_.initial.empty()) update += R"(,"initial":)" + Quote(request_.initial);
      if (request_.kind == InputKind::kCommand) {
        update += R"(,"terminators":[)";
        for (int k = 0; k < kTerminators; ++k) update += (k > 0 ? ",\"" : "\"") + TerminatorName(k) + "\"";
        update += "]";
      }
      update += "}";
    }
  }
  update += "]";
  if (timer == Timer::kStart) update += R"(,"timer":)" + std::to_string(milliseconds);
  if (timer == Timer::kStop) update += R"(,"timer":null)";
  if (timer != Timer::kUnchanged) timerRunning_ = timer == Timer::kStart;
  if (exit) update += R"(,"exit":true)";
  update += "}\n";  // and the port's line end: an empty line after each update
  port_.Send(update);

  sentParagraphs_ = paragraphs_.size();
  sentRuns_ = paragraphs_.empty() ? 0 : paragraphs_.back().size();
  cleared_ = false;
}

}  // namespace yol::remglk
