// A game at every limit of the formats: 198 rooms, 100 nouns, 100
// creatures, 400 metacommands, 250 messages and a large description file.
// Used to measure loading and playing, and as a busy game for long runs.
#pragma once

#include "support/test_game.h"

namespace yol::testing {

TestGame MaximalGame();
// The same with a word UNDO of its own (a synonym of WAIT), so that its turn
// loop takes no UNDO notes.
TestGame MaximalGameWithItsOwnUndo();

// Lines a player might type in the maximal game, for in-process runs.
std::vector<std::string> MaximalGameLines();

}  // namespace yol::testing
