// One whole run of a game, from start-up to the final report, with every way
// that play stops turned into an exit code. The program's main() and the
// in-process players (benchmarks, fuzzing, long random games) share it.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "world/game.h"

namespace yol {

// Plays the game named by the command-line words (options already taken
// out) on game.platform; errors in game files go to `errors` as one line.
int PlayGame(Game& game, const std::vector<std::string>& words, std::ostream& errors);

}  // namespace yol
