// A game played inside the test process as a player plays it: the whole
// start-up, as `yol --no-delay --seed N` runs it, up to the first prompt,
// then one typed line at a time, each with the keys that answer its
// questions. The game is written to a folder of its own, or played from
// where it lies (a compiled game, or a game kept on another disk).
//
// Watched, the play is kept for the test to read: everything shown, on a
// scripted console, with the test services (a printer that keeps its copy,
// a clock and a speaker that only take notes). Quiet, for benchmarks,
// fuzzing and long random games, where a process per line would be too
// slow: what is shown is only counted, so that a long game stays small,
// and there is no printer, no speaker and a clock that never waits.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "frontends/posix/system_services.h"
#include "platform/null_services.h"
#include "support/scripted_terminal.h"
#include "support/test_game.h"
#include "support/test_services.h"
#include "world/game.h"

namespace yol::testing {

// Runs the whole start-up of the game at `game_path` (its directory and base
// name) as `yol --no-delay --seed N` runs it, up to the first room described.
// The Game's platform must be set.
void StartUpWithoutDelays(Game& game, const std::filesystem::path& game_path, std::uint32_t seed);

// A console that shows nothing and answers questions from prepared keys.
class QuietTerminal : public ScriptedTerminal {
 public:
  QuietTerminal() { OnlyCount(); }
};

class InProcessGame {
 public:
  enum class Watch { kQuiet, kWatched };

  // Writes the game to a temp dir (or plays the compiled game at
  // `game_path`, a directory and base name, from `disk` when one is given)
  // and runs the start-up to the first prompt.
  explicit InProcessGame(const TestGame& game, std::uint32_t seed = 1, Watch watch = Watch::kQuiet);
  InProcessGame(const std::filesystem::path& game_path, std::uint32_t seed, Watch watch = Watch::kQuiet,
                Disk* disk = nullptr);

  // Plays one typed line; `answers` are the keys for any question it asks.
  // False once the game is over (quit, won, ended, dead, or out of answers).
  bool PlayLine(const std::string& line, const std::string& answers = "");

  Game& game() { return *game_; }
  ScriptedTerminal& terminal() { return terminal_; }
  bool over() const { return over_; }

 private:
  void Start(const std::filesystem::path& game_path, std::uint32_t seed, Watch watch, Disk* disk);

  std::unique_ptr<TempDir> dir_;
  ScriptedTerminal terminal_;
  TestServices noted_;  // watched play's printer, clock and speaker, and the local disk
  SystemClock quietClock_{true};
  NoSpeaker quietSpeaker_;
  NoPrinter quietPrinter_;
  std::unique_ptr<Game> game_;
  bool over_ = false;
};

}  // namespace yol::testing
