// One whole run of a game, from start-up to the final report, with every way
// that play stops turned into an exit code. The program's main() and the
// in-process players (benchmarks, fuzzing, long random games) share it.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "world/game.h"

namespace yol {

// Plays the game named by the command-line words (options already taken
// out) on game.platform; errors in game files go to `errors` as one line,
// after a line for each of the game's notices.
// A front end may do a step of its own after start-up, before the first
// command (the browser's page continues a game left there).
int PlayGame(Game& game, const std::vector<std::string>& words, std::ostream& errors,
             const std::function<void(Game&)>& after_start_up = {});

// The same for a front end's main(): an error that nothing below caught (a
// fault of the program, which in-process players let through) ends the game
// as a failure, with one line among the errors.
int PlayGameCatchingFaults(Game& game, const std::vector<std::string>& words, std::ostream& errors,
                           const std::function<void(Game&)>& after_start_up = {});

// The program's options that the game itself holds (all but the folders of
// installed games, which only a native player has).
struct ProgramOptions;
void TakeProgramOptions(Game& game, const ProgramOptions& options);

}  // namespace yol
