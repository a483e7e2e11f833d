// One whole run of a game, from start-up to the final report, with every way
// that play stops turned into an exit code. The session (control/session.h)
// plays through it, and so do the in-process players (benchmarks, fuzzing,
// long random games) that hold a Game of their own.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "world/game.h"

namespace yol {

// Plays the game named by the command-line words (options already taken
// out) on game.platform; errors in game files are added to `errors` as one
// line, after a line for each of the game's notices. (A string, not a
// stream: no stream is set up, with its locale, at every start-up.)
// `after_start_up` is a step of the caller's between start-up and the first
// command (putting a game left earlier in place).
int PlayGame(Game& game, const std::vector<std::string>& words, std::string& errors,
             const std::function<void(Game&)>& after_start_up = {});

// The same, but an error that nothing below caught (a fault of the program,
// which in-process players let through) ends the game as a failure, with
// one line among the errors.
int PlayGameCatchingFaults(Game& game, const std::vector<std::string>& words, std::string& errors,
                           const std::function<void(Game&)>& after_start_up = {});

}  // namespace yol
