// A test game loaded inside the test process on a scripted console, without
// the start-up: the world can be set up freely and every line the game shows
// is kept, so the texts of one operation can be compared exactly.
#pragma once

#include <string>
#include <utility>

#include "support/loaded_test_game.h"

namespace yol::testing {

class ScriptedGame : public LoadedTestGame {
 public:
  // `keys` answer any question the game asks.
  explicit ScriptedGame(const TestGame& test_game, std::string keys = {})
      : LoadedTestGame(test_game, Begin::kFilesRead, std::move(keys)) {}
};

}  // namespace yol::testing
