#include "console/input.h"

#include <array>
#include <string>

#include "console/colours.h"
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

// The line being typed, with what its echo shows: `typed` holds the keys as
// typed (the line read is their upper case), `overflow` counts the
// characters echoed past the line's capacity, which the line does not keep,
// and `shown` is the line as its echo shows it, for the transcript.
struct TypedLine {
  std::string typed;
  std::size_t overflow = 0;
  std::string shown;

  void Set(std::string_view text) {
    typed = text;
    overflow = 0;
  }
};

// Takes `count` characters back off the screen, each as a typed BACKSPACE.
void EraseShown(Game& game, TypedLine& t, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) WriteEcho(game, "\b \b");
  t.shown.resize(t.shown.size() - std::min(count, t.shown.size()));
}

// Echoes text that the line now shows after what it showed.
void ShowMore(Game& game, TypedLine& t, std::string_view text, bool on_screen = true) {
  WriteEcho(game, text, on_screen);
  t.shown.append(text);
}

// The line is entered as it is shown: the transcript takes it.
void Enter(Game& game, const TypedLine& t) { TranscribeText(game, t.shown); }

// A typed character: echoed, and kept while the line has room.
void TypeChar(Game& game, TypedLine& t, unsigned char c, bool on_screen = true) {
  const char shown = static_cast<char>(game.console.echoUpperCase ? UpperChar(static_cast<char>(c)) : c);
  ShowMore(game, t, std::string_view(&shown, 1), on_screen);
  if (t.typed.size() < LineText::kCapacity) {
    t.typed.push_back(static_cast<char>(c));
  } else {
    ++t.overflow;
  }
}

// Replaces what is shown of the line with another, typed anew.
void Retype(Game& game, TypedLine& t, std::string_view text) {
  EraseShown(game, t, t.typed.size() + t.overflow);
  t.Set({});
  for (const char c : text) TypeChar(game, t, static_cast<unsigned char>(c));
}

// Ctrl-W: the blanks before the cursor and the word before them.
void EraseWord(Game& game, TypedLine& t) {
  const std::size_t keep = KeptByEraseWord(t.typed);
  EraseShown(game, t, t.typed.size() - keep + t.overflow);
  t.typed.resize(keep);
  t.overflow = 0;
}

void Remember(Game& game, const TypedLine& t) {
  auto& history = game.console.commandHistory;
  if (t.typed.empty() || (!history.empty() && history.back() == t.typed)) return;
  history.push_back(t.typed);
  if (history.size() > kHistoryLines) history.pop_front();
}

}  // namespace

LineText ReadInputLine(Game& game, InputKind kind) {
  Terminal& terminal = *game.platform.terminal;
  const bool at_command_prompt = kind == InputKind::kCommand;
  const auto& history = game.console.commandHistory;
  std::size_t recalled = history.size();  // the entry shown; size() for the line being typed
  std::string draft;                       // the line being typed while an earlier one is shown
  TypedLine t;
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
          if (!t.typed.empty() || t.overflow != 0) break;  // only an empty line ends the input
          terminal.EndInput();
          throw InputEnded{};
        case LineKey::kEraseLine:
          EraseShown(game, t, t.typed.size() + t.overflow);
          t.Set({});
          break;
        case LineKey::kEraseWord:
          EraseWord(game, t);
          break;
        case LineKey::kPrevious:
          if (!at_command_prompt || recalled == 0) break;
          if (recalled == history.size()) draft = t.typed;
          --recalled;
          Retype(game, t, history[recalled]);
          break;
        case LineKey::kNext:
          if (!at_command_prompt || recalled >= history.size()) break;
          ++recalled;
          Retype(game, t, recalled == history.size() ? std::string_view(draft) : history[recalled]);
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
      t.Set(text);
      if (text.empty()) continue;
      ShowMore(game, t, text, keys.EchoOnScreen());
      if (text.find(' ') != std::string_view::npos) continue;
      Enter(game, t);
      Write(game, kLineEnd);
      break;
    }
    if (key.extended) {  // without the shortcuts, the two characters the PC gives
      TypeChar(game, t, 27, on_screen);
      TypeChar(game, t, c, on_screen);
      continue;
    }
    if (c == '?' && !key.standIn) {
      ShowKeyChart(game);
      t.Set("LOOK");
      break;
    }
    if (c == '-' || c == '+') {
      t.Set(c == '-' ? "UP" : "DOWN");
      ShowMore(game, t, t.typed, on_screen);
      Enter(game, t);
      Write(game, kLineEnd);
      break;
    }
    if (c == 8) {
      if (!t.typed.empty()) {
        t.typed.pop_back();
        WriteEcho(game, "\b \b", on_screen);
        if (!t.shown.empty()) t.shown.pop_back();
      }
      continue;
    }
    if (c == 13) {
      Enter(game, t);
      WriteEcho(game, "\r", on_screen);
      WriteEmptyLine(game);
      break;
    }
    TypeChar(game, t, c, on_screen);
  }
  if (at_command_prompt) Remember(game, t);
  HideCursor(game);
  UseTextColours(game);
  return LineText::Cut(UpperCase(t.typed));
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
      case LineKey::kEndOfInput:
        if (!typed.empty()) continue;
        terminal.EndInput();
        throw InputEnded{};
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
  WriteLine(game, "EXPLAIN KEYS");
  WriteEmptyLine(game);
  WriteEmptyLine(game);
  WriteLine(game, "You may use a single key to enter many of the most common commands:");
  WriteEmptyLine(game);
  WriteLine(game, "        FUNCTION KEYS                        CURSOR KEYS");
  for (std::string_view line : kKeyChart) WriteLine(game, Utf8ToCp437(line));
  WriteEmptyLine(game);
  // Not a pause for a full screen: the chart is read before LOOK is played.
  PauseForReturn(game);
  game.world.lastDescribedRoom = 0;
  InputCursor(game);
}

char AskYesNo(Game& game) {
  Write(game, "Please answer Yes or No: ");
  const LineText answer = ReadInputLine(game, InputKind::kYesNo);
  return answer.empty() ? '\0' : UpperChar(answer[0]);
}

}  // namespace yol
