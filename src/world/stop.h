// How play stops from deep inside a game. Both unwind to the program's top
// level, which leaves the terminal as it found it.
#pragma once

namespace yol {

// The program stops with this exit code (usage text, missing game files,
// the end of a game).
struct ProgramExit {
  int code = 0;
};

// The keyboard input has ended for good (a closed standard input): the game
// ends at once with the score report, whatever was being asked.
struct InputEnded {};

}  // namespace yol
