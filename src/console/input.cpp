#include "console/input.h"

#include <array>
#include <string>

#include "console/colours.h"
#include "console/history.h"
#include "console/output.h"
#include "console/transcript.h"
#include "format/cp437.h"
#include "platform/terminal.h"
#include "text/words.h"

namespace yol {
namespace {

struct Shortcut {
  int scanCode;
  std::string_view text;
};

// A text ending in a blank leaves the line open for the rest of the command; one without a blank
// is entered at once. A new entry must follow this rule.
constexpr std::array<Shortcut, 20> kShortcuts = {{
    {59, "GET "},      {60, "DROP "},      {61, "EXAMINE "},  {62, "READ "},       {63, "OPEN "},
    {64, "CLOSE "},    {65, "INVENTORY"},  {66, "LOOK"},      {67, "SCORE"},       {68, "HELP"},
    {71, "NORTHWEST"}, {72, "NORTH"},      {73, "NORTHEAST"}, {75, "WEST"},        {77, "EAST"},
    {79, "SOUTHWEST"}, {80, "SOUTH"},      {81, "SOUTHEAST"}, {82, "ENTER"},       {83, "EXIT"},
}};

// The chart as it appears on the screen; turned into code page 437 when shown.
constexpr std::array<std::string_view, 16> kKeyChart = {
    "    ┌─────────┬─────────┐     ┌─────────┬─────────┬─────────┬─────────┐",
    "    │    F1   │   F2    │     │  Home   │    ^    │  Pg Up  │    -    │",
    "    │   GET   │  DROP   │     │NORTHWEST│  NORTH  │NORTHEAST│   UP    │",
    "    ├─────────┼─────────┤     ├─────────┼─────────┼─────────┼─────────┤",
    "    │    F3   │   F4    │     │   <--   │         │   -->   │    +    │",
    "    │ EXAMINE │  READ   │     │   WEST  │         │   EAST  │  DOWN   │",
    "    ├─────────┼─────────┤     ├─────────┼─────────┼─────────┼─────────┘",
    "    │   F5    │   F6    │     │   End   │    v    │  Pg Dn  │",
    "    │  OPEN   │  CLOSE  │     │SOUTHWEST│  SOUTH  │SOUTHEAST│",
    "    ├─────────┼─────────┤     ├─────────┼─────────┼─────────┘",
    "    │   F7    │   F8    │     │   Ins   │   Del   │",
    "    │INVENTORY│  LOOK   │     │  ENTER  │  EXIT   │",
    "    ├─────────┼─────────┤     └─────────┴─────────┘",
    "    │   F9    │   F10   │",
    "    │  SCORE  │  HELP   │",
    "    └─────────┴─────────┘",
};

void SetCursorShape(Game& game, CursorShape shape) { game.platform.terminal->SetCursorShape(shape); }

// Where the keys of one read come from: the console key by key, or the whole
// answers of a console that edits its lines itself, taken apart into keys.
// What is left of an answer when the read ends is not carried into the next.
class KeySource {
 public:
  KeySource(Game& game, InputKind kind) : game_(game), terminal_(*game.platform.terminal), kind_(kind) {}

  // The next key; throws InputEnded once the input has ended. The
  // transcript so far is handed on before any wait.
  Key Next() {
    FlushTranscript(game_);
    if (!terminal_.EditsLines()) {
      const std::optional<Key> key = terminal_.ReadKey();
      if (!key) throw InputEnded{};
      return *key;
    }
    while (at_ >= answer_.keys.size()) {
      std::optional<Answer> answer = terminal_.ReadAnswer(kind_);
      if (!answer) throw InputEnded{};
      answer_ = std::move(*answer);
      at_ = 0;
    }
    return answer_.keys[at_++];
  }

  // False when the key last read belongs to a line the player typed in a
  // console that shows it already: its echo goes to the printer copy only.
  bool EchoOnScreen() const { return !terminal_.EditsLines() || !answer_.typedLine; }

 private:
  Game& game_;
  Terminal& terminal_;
  InputKind kind_;
  Answer answer_;
  std::size_t at_ = 0;
};

}  // namespace

std::string_view ShortcutText(int scan_code) {
  for (const auto& s : kShortcuts) {
    if (s.scanCode == scan_code) return s.text;
  }
  return {};
}

void HideCursor(Game& game) { SetCursorShape(game, CursorShape::kHidden); }
void InputCursor(Game& game) { SetCursorShape(game, CursorShape::kInput); }
void RestoreCursor(Game& game) { SetCursorShape(game, CursorShape::kNormal); }

namespace {

// Command lines kept for recalling at the prompt.
constexpr std::size_t kHistoryLines = 500;

// The line being typed and its echo. `typed` holds the keys as typed (the
// line read is their upper case); `overflow` counts the characters echoed
// past the line's capacity, which the line does not keep (always at its
// end); `shown` is the line as its echo shows it (for the transcript); and
// `cursor` is where in `typed` the next key goes. What the echo showed
// before the line was last set (letters left on the screen in front of a
// shortcut's text) is the first `base` characters of `shown`. Every change reaches the
// screen through the output channel as a typed key would show it: a
// character, a BACKSPACE that moves back over one, a blank that wipes one,
// so that the printer copy shows what was typed. A character the console
// draws nothing for (the bell) takes no cell: nothing backs over it.
class TypedLine {
 public:
  TypedLine(Game& game, bool full_line_rings) : game_(game), fullLineRings_(full_line_rings) {}

  const std::string& typed() const { return typed_; }
  const std::string& shown() const { return shown_; }
  bool empty() const { return typed_.empty() && overflow_ == 0; }

  // A typed character, at the cursor: echoed, and kept while the line has
  // room. A console that takes no key into a full line rings its bell.
  void Type(unsigned char c, bool on_screen = true) {
    if (typed_.size() >= LineText::kCapacity && fullLineRings_) {
      game_.platform.terminal->Bell();
      return;
    }
    const char echo = EchoOf(c);
    if (typed_.size() >= LineText::kCapacity) {
      ToEnd(on_screen);
      Echo(std::string_view(&echo, 1), on_screen);
      shown_.push_back(echo);
      ++overflow_;
      return;
    }
    typed_.insert(cursor_, 1, static_cast<char>(c));
    shown_.insert(base_ + cursor_, 1, echo);
    // The character, the rest of the line after it, and back to the cursor.
    Echo(std::string_view(&echo, 1), on_screen);
    ++cursor_;
    Echo(Redrawn(ShownFrom(cursor_)), on_screen);
    Echo(std::string(Cells(ShownFrom(cursor_)), '\b'), on_screen);
  }

  // Erases the `count` characters before the cursor.
  void EraseBefore(std::size_t count, bool on_screen = true) {
    if (overflow_ != 0) {  // only at the end of the line
      const std::size_t n = std::min(count, overflow_);
      EraseAtEnd(n, on_screen);
      overflow_ -= n;
      count -= n;
    }
    count = std::min(count, cursor_);
    if (count == 0) return;
    if (cursor_ == typed_.size()) {
      EraseAtEnd(count, on_screen);
      typed_.resize(cursor_ - count);
      cursor_ -= count;
      return;
    }
    // Back over them, the rest of the line moved up, blanks over what it
    // left, and back to the cursor.
    const std::size_t cells = Cells(ShownFrom(cursor_ - count).substr(0, count));
    Echo(std::string(cells, '\b'), on_screen);
    typed_.erase(cursor_ - count, count);
    shown_.erase(base_ + cursor_ - count, count);
    cursor_ -= count;
    const std::string_view rest = ShownFrom(cursor_);
    Echo(Redrawn(rest), on_screen);
    Echo(std::string(cells, ' ') + std::string(Cells(rest) + cells, '\b'), on_screen);
  }

  // Ctrl-K: erases from the cursor to the end.
  void EraseToEnd() {
    if (overflow_ != 0) return;
    const std::size_t cells = Cells(ShownFrom(cursor_));
    Echo(std::string(cells, ' ') + std::string(cells, '\b'));
    typed_.resize(cursor_);
    shown_.resize(base_ + cursor_);
  }

  void ToStart() {
    if (overflow_ != 0) return;
    Echo(std::string(Cells(ShownFrom(0).substr(0, cursor_)), '\b'));
    cursor_ = 0;
  }
  void ToEnd(bool on_screen = true) {
    Echo(Redrawn(ShownFrom(cursor_)), on_screen);
    cursor_ = typed_.size();
  }
  void Back() {
    if (cursor_ == 0 || overflow_ != 0) return;
    --cursor_;
    Echo(std::string(Cells(ShownFrom(cursor_).substr(0, 1)), '\b'));
  }
  void Forward() {
    if (cursor_ >= typed_.size()) return;
    Echo(Redrawn(ShownFrom(cursor_).substr(0, 1)));
    ++cursor_;
  }

  void EraseAll() {
    ToEnd();
    EraseBefore(typed_.size() + overflow_);
  }
  // Ctrl-W: the blanks before the cursor and the word before them.
  void EraseWord() {
    if (overflow_ != 0) {
      EraseBefore(overflow_);
      return;
    }
    EraseBefore(cursor_ - KeptByEraseWord(std::string_view(typed_).substr(0, cursor_)));
  }
  // Replaces what is shown of the line with another, typed anew.
  void Retype(std::string_view text) {
    EraseAll();
    for (const char c : text) Type(static_cast<unsigned char>(c));
  }

  // The line becomes the text, shown after what the line showed (a
  // shortcut's text behind the letters typed before it), with the cursor
  // at its end.
  void SetShowingAfter(std::string_view text, bool on_screen) {
    Set(text, on_screen);
    Echo(text, on_screen);
    shown_.append(text);
  }
  // The line becomes the text, behind what the screen shows (it is not
  // shown: the line ends with it, or the caller shows it).
  void Set(std::string_view text, bool on_screen = true) {
    ToEnd(on_screen);
    base_ = shown_.size();
    typed_ = text;
    overflow_ = 0;
    cursor_ = typed_.size();
  }

  // The line is entered as it is shown: the transcript takes it.
  void Enter() const { TranscribeText(game_, shown_); }

 private:
  char EchoOf(unsigned char c) const {
    return static_cast<char>(game_.console.echoUpperCase ? UpperChar(static_cast<char>(c)) : c);
  }
  // The echo of the line from a place in it to the end of the kept part.
  std::string_view ShownFrom(std::size_t at) const {
    const std::string_view shown(shown_);
    return shown.substr(std::min(base_ + at, shown.size()), typed_.size() - std::min(at, typed_.size()));
  }
  // A character the console carries out instead of drawing.
  bool DrawsNothing(char c) const { return game_.platform.terminal->DrawsNothing(static_cast<unsigned char>(c)); }
  // The cells a piece of the echo takes.
  std::size_t Cells(std::string_view text) const {
    std::size_t cells = 0;
    for (const char c : text) cells += DrawsNothing(c) ? 0 : 1;
    return cells;
  }
  // A piece of the echo drawn again: without what draws nothing, which
  // would only ring again.
  std::string Redrawn(std::string_view text) const {
    std::string drawn;
    for (const char c : text) {
      if (!DrawsNothing(c)) drawn.push_back(c);
    }
    return drawn;
  }
  void Echo(std::string_view text, bool on_screen = true) {
    if (!text.empty()) WriteEcho(game_, text, on_screen);
  }
  // Takes `count` characters back off the end of what is shown, each as a
  // typed BACKSPACE.
  void EraseAtEnd(std::size_t count, bool on_screen) {
    count = std::min(count, shown_.size());
    for (std::size_t i = 0; i < count; ++i) {
      if (!DrawsNothing(shown_[shown_.size() - 1 - i])) Echo("\b \b", on_screen);
    }
    shown_.resize(shown_.size() - count);
  }

  Game& game_;
  bool fullLineRings_;
  std::string typed_;
  std::size_t overflow_ = 0;
  std::string shown_;
  std::size_t base_ = 0;
  std::size_t cursor_ = 0;
};

void Remember(Game& game, const TypedLine& t) {
  auto& history = game.console.commandHistory;
  if (t.typed().empty() || (!history.empty() && history.back() == t.typed())) return;
  history.push_back(t.typed());
  if (history.size() > kHistoryLines) history.pop_front();
  game.console.unsavedHistory.push_back(t.typed());
  SaveHistory(game);
}

}  // namespace

LineText ReadInputLine(Game& game, InputKind kind) {
  Terminal& terminal = *game.platform.terminal;
  const bool at_command_prompt = kind == InputKind::kCommand;
  const auto& history = game.console.commandHistory;
  std::size_t recalled = history.size();  // the entry shown; size() for the line being typed
  std::string draft;                       // the line being typed while an earlier one is shown
  TypedLine t(game, terminal.TakesNoKeyIntoAFullLine());
  InputCursor(game);
  UseInputColours(game);
  terminal.BeginInput(kind);
  KeySource keys(game, kind);
  while (true) {
    const Key key = keys.Next();
    const unsigned char c = key.code;
    const bool on_screen = keys.EchoOnScreen();
    if (const LineKey edit = key.edit; edit != LineKey::kNone) {
      switch (edit) {
        case LineKey::kEndOfInput:
          // Only an empty line at the command prompt ends the input: at a
          // question (the name of a save) it would end the game unasked.
          if (!t.empty() || !at_command_prompt) break;
          terminal.EndInput();
          throw InputEnded{};
        case LineKey::kEraseLine:
          t.EraseAll();
          break;
        case LineKey::kEraseWord:
          t.EraseWord();
          break;
        case LineKey::kEraseToEnd:
          t.EraseToEnd();
          break;
        case LineKey::kStartOfLine:
          t.ToStart();
          break;
        case LineKey::kEndOfLine:
          t.ToEnd();
          break;
        case LineKey::kBack:
          t.Back();
          break;
        case LineKey::kForward:
          t.Forward();
          break;
        case LineKey::kPrevious:
          if (!at_command_prompt || recalled == 0) break;
          if (recalled == history.size()) draft = t.typed();
          --recalled;
          t.Retype(history[recalled]);
          break;
        case LineKey::kNext:
          if (!at_command_prompt || recalled >= history.size()) break;
          ++recalled;
          t.Retype(recalled == history.size() ? std::string_view(draft) : history[recalled]);
          break;
        case LineKey::kNone:
          break;
      }
      continue;
    }
    // An extended key, or a 27 typed as a character and the scan code
    // after it, as the PC keyboard sends them.
    if ((key.extended || c == 27) && game.console.keyShortcutsOn) {
      const Key scan = key.extended ? key : keys.Next();
      const std::string_view text = ShortcutText(scan.code);
      if (text.empty()) {
        t.Set(text, keys.EchoOnScreen());
        continue;
      }
      t.SetShowingAfter(text, keys.EchoOnScreen());
      if (text.find(' ') != std::string_view::npos) continue;
      t.Enter();
      Write(game, kLineEnd);
      break;
    }
    if (key.extended) {  // without the shortcuts, the two characters the PC gives
      t.Type(27, on_screen);
      t.Type(c, on_screen);
      continue;
    }
    if (c == '?' && !key.standIn) {
      t.Set({}, on_screen);
      ShowKeyChart(game);
      t.Set("LOOK");
      break;
    }
    if (c == '-' || c == '+') {
      t.SetShowingAfter(c == '-' ? "UP" : "DOWN", on_screen);
      t.Enter();
      Write(game, kLineEnd);
      break;
    }
    if (c == 8) {
      t.EraseBefore(1, on_screen);
      continue;
    }
    if (c == 13) {
      t.Enter();
      t.ToEnd(on_screen);
      WriteEcho(game, "\r", on_screen);
      WriteEmptyLine(game);
      break;
    }
    t.Type(c, on_screen);
  }
  if (at_command_prompt) Remember(game, t);
  HideCursor(game);
  UseTextColours(game);
  return LineText::Cut(UpperCase(t.typed()));
}

void ReadReturn(Game& game) {
  Terminal& terminal = *game.platform.terminal;
  terminal.BeginInput(InputKind::kReturn);
  KeySource keys(game, InputKind::kReturn);
  // What is typed is shown (on the screen only) and thrown away; the line
  // editor's erasing keys work on it, other control and extended keys do
  // nothing, and it shows no more than a line holds.
  std::string typed;
  const auto erase_to = [&](std::size_t keep, bool on_screen) {
    while (typed.size() > keep) {
      typed.pop_back();
      if (on_screen) terminal.WriteInput("\b \b");
    }
  };
  while (true) {
    const Key key = keys.Next();
    const bool on_screen = keys.EchoOnScreen();
    switch (key.edit) {
      case LineKey::kNone:
        break;
      case LineKey::kEndOfInput:  // ends the input only at the command prompt
        continue;
      case LineKey::kEraseLine:
        erase_to(0, on_screen);
        continue;
      case LineKey::kEraseWord:
        erase_to(KeptByEraseWord(typed), on_screen);
        continue;
      default:
        continue;
    }
    if (key.extended) continue;
    if (key.code == 13) {
      terminal.Write(kLineEnd);
      TranscribeText(game, kLineEnd);
      return;
    }
    if (key.code == 8) {
      if (!typed.empty()) erase_to(typed.size() - 1, on_screen);
      continue;
    }
    if (key.code < 32 || typed.size() >= LineText::kCapacity) continue;
    typed.push_back(static_cast<char>(key.code));
    if (on_screen) terminal.WriteInput(std::string_view(&typed.back(), 1));
  }
}

void ShowKeyChart(Game& game) {
  HideCursor(game);
  // The chart fits the PC's screen; a shorter window pauses within it after
  // a screenful of its own, so that its top is not passed unseen.
  const int limit = PageLimit(game);
  int lines = 0;
  const auto write = [&](std::string_view line) {
    if (limit < kPcPageLimit && lines > limit) {
      lines = 0;
      PauseForPage(game);
    }
    if (line.empty()) {
      WriteEmptyLine(game);
    } else {
      WriteLine(game, line);
    }
    ++lines;
  };
  write("EXPLAIN KEYS");
  write({});
  write({});
  write("You may use a single key to enter many of the most common commands:");
  write({});
  write("        FUNCTION KEYS                        CURSOR KEYS");
  for (std::string_view line : kKeyChart) write(Utf8ToCp437(line));
  write({});
  // Not a pause for a full screen: the chart is read before LOOK is played.
  PauseForReturn(game);
  game.world.lastDescribedRoom = 0;
  InputCursor(game);
}

char AskYesNo(Game& game) {
  Write(game, "Please answer Yes or No: ");
  const LineText answer = ReadInputLine(game, InputKind::kYesNo);
  // Only the first letter counts, so "Y" and "YES" both give 'Y'. An empty line gives '\0' and
  // other letters come back as they are; the caller decides whether to ask again.
  return answer.empty() ? '\0' : UpperChar(answer[0]);
}

}  // namespace yol
