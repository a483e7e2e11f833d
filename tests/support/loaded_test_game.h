// A test game built into a Game inside the test process, with no start-up
// and no process: the game is written to a directory of its own and its
// files read as the start-up reads them (with the verb vocabulary and the
// token table), nothing shown, and play started, so that a test can set the
// world up itself and run one operation on it. It plays on a scripted
// console that keeps everything shown, with the test services: a printer
// that keeps its copy, a clock and a speaker that only take notes (no wait
// is ever waited), and the local disk. The fixtures of the parser, engine,
// verb, narration and saved-game tests are built on it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/scripted_terminal.h"
#include "support/test_game.h"
#include "support/test_services.h"
#include "world/game.h"

namespace yol::testing {

class LoadedTestGame {
 public:
  // `keys` are what the player will type ("\r" ends a line) to answer any
  // question the game asks; `seed` seeds the random generator.
  explicit LoadedTestGame(const TestGame& source, std::string keys = {}, std::uint32_t seed = 1);

  Game& game() { return *game_; }
  World& world() { return game_->world; }
  ScriptedTerminal& terminal() { return terminal_; }
  NotedClock& clock() { return services_.clock; }
  NotedSpeaker& speaker() { return services_.speaker; }
  RecordingPrinter& printer() { return services_.printer; }
  const std::filesystem::path& directory() const { return dir_.path(); }

  // What was shown since it was last taken (by one of these three or by the
  // terminal), which each then forget: with line ends as "\n"; as the
  // console got it (code page 437 with "\r\n"); or as lines without their
  // ends.
  std::string Shown();
  std::string ShownScreen() { return terminal_.TakeScreen(); }
  std::vector<std::string> ShownLines();

 private:
  TempDir dir_;
  ScriptedTerminal terminal_;
  TestServices services_;
  std::unique_ptr<Game> game_;
};

}  // namespace yol::testing
