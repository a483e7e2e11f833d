#include "console/input.h"

#include <array>
#include <string>

#include "console/colours.h"
#include "console/output.h"
#include "format/cp437.h"
#include "parser/words.h"
#include "platform/terminal.h"
#include "world/stop.h"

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

LineText ReadInputLine(Game& game, InputKind kind) {
  std::string line;
  InputCursor(game);
  UseInputColours(game);
  game.platform.terminal->BeginInput(kind);
  while (true) {
    const unsigned char c = NextKey(game);
    if (c == 27 && game.console.keyShortcutsOn) {
      const std::string_view text = ShortcutText(NextKey(game));
      line = text;
      if (text.empty()) continue;
      WriteEcho(game, text);
      if (text.find(' ') != std::string_view::npos) continue;
      Write(game, kLineEnd);
      break;
    }
    if (c == '?' && !game.platform.terminal->LastKeyWasStandIn()) {
      ShowKeyChart(game);
      line = "LOOK";
      break;
    }
    if (c == '-' || c == '+') {
      line = c == '-' ? "UP" : "DOWN";
      WriteEcho(game, line);
      Write(game, kLineEnd);
      break;
    }
    if (c == 8) {
      if (!line.empty()) {
        line.pop_back();
        WriteEcho(game, "\b \b");
      }
      continue;
    }
    const char shown = static_cast<char>(game.console.echoUpperCase ? UpperChar(static_cast<char>(c)) : c);
    WriteEcho(game, std::string_view(&shown, 1));
    if (c == 13) {
      WriteEmptyLine(game);
      break;
    }
    if (line.size() < LineText::kCapacity) line.push_back(UpperChar(static_cast<char>(c)));
  }
  HideCursor(game);
  UseTextColours(game);
  return LineText(line);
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
  game.world.lastDescribedRoom = 0;
  InputCursor(game);
}

}  // namespace yol
