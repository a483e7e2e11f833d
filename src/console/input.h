// ReadInputLine, the one reader of typed lines: echo through GameOutput,
// upper case, backspace, the function and cursor key shortcuts, and "?", "-"
// and "+". Also the text cursor's shapes and the key chart.
#pragma once

#include <string_view>

#include "platform/terminal.h"
#include "world/game.h"

namespace yol {

// The keyboard input has ended for good (a closed standard input): the game
// ends at once with the score report, whatever was being asked. Unwinds to
// PlayGame (control/play.h), the one place it is caught.
struct InputEnded {};

// Reads one typed line (at most 80 characters, upper case), the answer of the
// given kind. Throws InputEnded when the keyboard input has ended.
LineText ReadInputLine(Game& game, InputKind kind);

// A pause until RETURN ("-- Hit <RETURN> to continue --", "Hit RETURN when
// ready to proceed"): what is typed is shown on the screen only and thrown
// away. Throws InputEnded when the keyboard input has ended.
void ReadReturn(Game& game);

// "Please answer Yes or No: " and the first character of the answer in upper
// case ('\0' for an empty answer).
char AskYesNo(Game& game);

// The text of an extended key's shortcut, empty for a scan code without one.
std::string_view ShortcutText(int scan_code);

// The "EXPLAIN KEYS" chart, with its pause.
void ShowKeyChart(Game& game);

void HideCursor(Game& game);
void InputCursor(Game& game);
void RestoreCursor(Game& game);

}  // namespace yol
