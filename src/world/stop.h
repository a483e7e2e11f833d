// How play stops from deep inside a game. Both unwind to PlayGame
// (control/play.h), the one place they are caught, as is FormatError for a
// game file that cannot be used; the front end gives its terminal back after.
#pragma once

namespace yol {

// The program stops with this exit code before play begins: the usage text,
// a missing directory or game.
struct ProgramExit {
  int code = 0;
};

// The keyboard input has ended for good (a closed standard input): the game
// ends at once with the score report, whatever was being asked.
struct InputEnded {};

}  // namespace yol
