/*
 * Reads a line from the player key by key, echoing it and handling editing, the recall of earlier
 * commands and the single-key shortcuts. ReadInputLine takes its keys through NextKey, which
 * throws InputEnded when there are no more, so a read can be left in the middle of a line.
 * TypedLine records what the screen shows, and the helpers change the two together so that erasing
 * takes back the right number of characters. Finished commands go into the history kept in
 * game.console, and the caller gets the line in upper case.
 */
#include "console/input.h"

#include <array>
#include <string>

#include "console/colours.h"
#include "console/output.h"
#include "format/cp437.h"
#include "platform/terminal.h"
#include "text/words.h"
#include "world/stop.h"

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

unsigned char NextKey(Game& game) {
  auto key = game.platform.terminal->ReadKey();
  if (!key) throw InputEnded{};
  return *key;
}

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
// typed (the line read is their upper case), and `overflow` counts the
// characters echoed past the line's capacity, which the line does not keep.
struct TypedLine {
  std::string typed;
  std::size_t overflow = 0;

  // Changes only the record, not the screen; the caller erases or writes the echo.
  void Set(std::string_view text) {
    typed = text;
    overflow = 0;
  }
};

// Takes `count` characters back off the screen, each as a typed BACKSPACE.
void EraseShown(Game& game, std::size_t count) {
  // Steps back, writes a blank over the character and steps back again.
  for (std::size_t i = 0; i < count; ++i) WriteEcho(game, "\b \b");
}

// A typed character: echoed, and kept while the line has room.
void TypeChar(Game& game, TypedLine& t, unsigned char c) {
  // Only the echo follows the upper case setting; the line keeps the key as typed, so a recalled
  // line can be shown either way.
  const char shown = static_cast<char>(game.console.echoUpperCase ? UpperChar(static_cast<char>(c)) : c);
  WriteEcho(game, std::string_view(&shown, 1));
  if (t.typed.size() < LineText::kCapacity) {
    t.typed.push_back(static_cast<char>(c));
  } else {
    // The character is on the screen though not in the line, so it is counted for the next erase.
    ++t.overflow;
  }
}

// Replaces what is shown of the line with another, typed anew.
void Retype(Game& game, TypedLine& t, std::string_view text) {
  // Erased first, because the number of characters to take back comes from the old line.
  EraseShown(game, t.typed.size() + t.overflow);
  t.Set({});
  for (const char c : text) TypeChar(game, t, static_cast<unsigned char>(c));
}

// Ctrl-W: the blanks before the cursor and the word before them.
void EraseWord(Game& game, TypedLine& t) {
  const std::size_t keep = KeptByEraseWord(t.typed);
  // Overflowed characters stand to the right of the word, so they have to go with it.
  EraseShown(game, t.typed.size() - keep + t.overflow);
  t.typed.resize(keep);
  t.overflow = 0;
}

void Remember(Game& game, const TypedLine& t) {
  auto& history = game.console.commandHistory;
  // An empty line and a repeat of the latest entry are not kept, so each step back shows something
  // different.
  if (t.typed.empty() || (!history.empty() && history.back() == t.typed)) return;
  history.push_back(t.typed);
  if (history.size() > kHistoryLines) history.pop_front();
}

}  // namespace

// Runs until a key finishes the line, then hides the cursor and goes back to the text colours.
// Recall works on indexes into the history, which hold because Remember adds to it only after the
// loop.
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
  while (true) {
    const unsigned char c = NextKey(game);
    // Asked right after each key, since it speaks of the last one read. An editing key is dealt
    // with here and never reaches the line as a character.
    if (const LineKey edit = terminal.LastLineKey(); edit != LineKey::kNone) {
      switch (edit) {
        case LineKey::kEndOfInput:
          if (!t.typed.empty() || t.overflow != 0) break;  // only an empty line ends the input
          terminal.EndInput();
          throw InputEnded{};
        case LineKey::kEraseLine:
          EraseShown(game, t.typed.size() + t.overflow);
          t.Set({});
          break;
        case LineKey::kEraseWord:
          EraseWord(game, t);
          break;
        case LineKey::kPrevious:
          if (!at_command_prompt || recalled == 0) break;
          // The draft is saved only on leaving the line being typed. With 3 entries `recalled`
          // goes from 3 to 2, the newest; kNext brings it back to 3 and the draft returns. Changes
          // made to a recalled entry are lost on moving away from it.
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
    // The key after 27 is a scan code and is read at once: 59 writes "GET " and waits for the
    // rest, 72 writes NORTH and ends the line. With shortcuts off, 27 is taken like any other
    // character.
    if (c == 27 && game.console.keyShortcutsOn) {
      const std::string_view text = ShortcutText(NextKey(game));
      t.Set(text);
      if (text.empty()) continue;
      WriteEcho(game, text);
      if (text.find(' ') != std::string_view::npos) continue;
      Write(game, kLineEnd);
      break;
    }
    // When LastKeyWasStandIn is true, the "?" is typed as an ordinary character instead of opening
    // the chart.
    if (c == '?' && !terminal.LastKeyWasStandIn()) {
      ShowKeyChart(game);
      t.Set("LOOK");
      break;
    }
    // Either key ends the line wherever it is pressed, so neither character can be typed into one.
    if (c == '-' || c == '+') {
      t.Set(c == '-' ? "UP" : "DOWN");
      WriteEcho(game, t.typed);
      Write(game, kLineEnd);
      break;
    }
    if (c == 8) {
      // With nothing typed there is nothing to take back, which leaves the prompt whole.
      if (!t.typed.empty()) {
        t.typed.pop_back();
        WriteEcho(game, "\b \b");
      }
      continue;
    }
    if (c == 13) {
      WriteEcho(game, "\r");
      WriteEmptyLine(game);
      break;
    }
    TypeChar(game, t, c);
  }
  // Only commands are remembered, including those entered by a single key; yes or no answers are
  // not.
  if (at_command_prompt) Remember(game, t);
  HideCursor(game);
  UseTextColours(game);
  return LineText::Cut(UpperCase(t.typed));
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
  PauseForPage(game);
  // No room has the number 0, so none counts as the one last described after the chart has taken
  // the screen.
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
