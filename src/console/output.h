// GameOutput, the one channel for all game text: it shows every write on the
// screen and, while scripting, copies the same bytes to the printer.
// ConsoleOutput writes to the screen only. Text is code page 437; a line end
// is carriage return and line feed.
#pragma once

#include <string_view>

#include "world/game.h"

namespace yol {

inline constexpr std::string_view kLineEnd = "\r\n";

// GameOutput: a text; a text and a line end; one character; the program's
// empty line, which is a line holding one blank.
void Write(Game& game, std::string_view text);
void WriteLine(Game& game, std::string_view text);
void WriteEmptyLine(Game& game);
// The echo of typed keys, through GameOutput like any text, marked as echo
// for the screen; with on_screen false (a line the console shows already),
// for the printer copy only.
void WriteEcho(Game& game, std::string_view echo, bool on_screen = true);
// A line end inside a paragraph of a game text (its line was filled and the
// paragraph goes on), which a console of another width may join.
void WriteSoftLineEnd(Game& game);

// ConsoleOutput: the screen only, never the printer.
void ConsoleWrite(Game& game, std::string_view text);
void ConsoleWriteLine(Game& game, std::string_view text);

// The printer copy (SCRIPT and UNSCRIPT).
bool PrinterReady(Game& game);
void StartScripting(Game& game);
void StopScripting(Game& game);

// "-- Hit <RETURN> to continue --": waits for a line; LinesSincePause is the
// caller's to reset.
void PauseForReturn(Game& game);

// A pause for a full screen (the title, the instructions, the key chart, long
// texts and listings): PauseForReturn, or nothing at all when the player
// asked for play without such pauses. Pauses the game itself asks for use
// PauseForReturn.
void PauseForPage(Game& game);

// The paging of long listings and texts: once more than PageLimit lines
// have been counted since the last pause, the counter starts again and the
// player is asked to hit RETURN before the next line.
void PageBeforeLine(Game& game);

// The lines counted before a pause for a full screen: 20, as on the PC's 25
// rows, and fewer on a console of fewer rows, so that its screenful of text
// (the echoed command above it too) is seen before the pause.
int PageLimit(Game& game);
inline constexpr int kPcPageLimit = 20;

}  // namespace yol
