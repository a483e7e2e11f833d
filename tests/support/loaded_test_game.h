// A test game played by a Game inside the test process: the game is written
// to a directory of its own and played on a scripted console that keeps
// everything shown, with a clock and a speaker that only take notes (no wait
// is ever waited), and the local disk. The fixtures of the engine, verb and saved-game tests are
// built on it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "frontends/posix/posix_disk.h"
#include "support/recording_services.h"
#include "support/scripted_terminal.h"
#include "support/test_game.h"
#include "world/game.h"

namespace yol::testing {

// Runs the whole start-up of the game at `game_path` (its directory and base
// name) as `yol --no-delay --seed N` runs it, up to the first room described.
// The Game's platform must be set.
void StartUpWithoutDelays(Game& game, const std::filesystem::path& game_path, std::uint32_t seed);

class LoadedTestGame {
 public:
  // How far the game is taken before the test goes on.
  enum class Begin {
    // The game's files found and read as the start-up reads them (with the
    // verb vocabulary and the token table), nothing shown, and play
    // started: for tests that set the world up themselves.
    kFilesRead,
    // The whole start-up, up to the first room described.
    kStartedUp,
  };

  // `keys` are what the player will type ("\r" ends a line); `seed` seeds
  // the random generator.
  LoadedTestGame(const TestGame& source, Begin begin, std::string keys = {}, std::uint32_t seed = 1);

  Game& game() { return *game_; }
  World& world() { return game_->world; }
  ScriptedTerminal& terminal() { return terminal_; }
  NotedClock& clock() { return clock_; }
  NotedSpeaker& speaker() { return speaker_; }
  RecordingPrinter& printer() { return printer_; }
  const std::filesystem::path& directory() const { return dir_.path(); }

  // What was shown since it was last taken (by one of these three or by the
  // terminal's ClearShown), which each then forget: with line ends as "\n";
  // as the console got it (code page 437 with "\r\n"); or as lines without
  // their ends.
  std::string Shown();
  std::string ShownScreen();
  std::vector<std::string> ShownLines();

 private:
  TempDir dir_;
  ScriptedTerminal terminal_;
  NotedClock clock_;
  NotedSpeaker speaker_;
  RecordingPrinter printer_;
  PosixDisk disk_;
  std::unique_ptr<Game> game_;
};

}  // namespace yol::testing
