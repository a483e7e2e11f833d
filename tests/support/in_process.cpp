#include "support/in_process.h"

#include "console/input.h"
#include "control/startup.h"
#include "control/turn_loop.h"
#include "world/score.h"

namespace yol::testing {

void StartUpWithoutDelays(Game& game, const std::filesystem::path& game_path, std::uint32_t seed) {
  game.options.noDelay = true;
  game.options.seeded = true;
  game.options.seed = seed;
  StartUp(game, {game_path.string()});
}

InProcessGame::InProcessGame(const TestGame& game, std::uint32_t seed, Watch watch)
    : dir_(std::make_unique<TempDir>()) {
  game.WriteTo(dir_->path());
  Start(dir_->path() / game.name(), seed, watch, nullptr);
}

InProcessGame::InProcessGame(const std::filesystem::path& game_path, std::uint32_t seed, Watch watch, Disk* disk) {
  Start(game_path, seed, watch, disk);
}

void InProcessGame::Start(const std::filesystem::path& game_path, std::uint32_t seed, Watch watch, Disk* disk) {
  Disk& d = disk != nullptr ? *disk : noted_.disk;
  if (watch == Watch::kQuiet) {
    terminal_.OnlyCount();
    game_ = std::make_unique<Game>(terminal_, quietPrinter_, quietClock_, quietSpeaker_, d);
  } else {
    game_ = std::make_unique<Game>(terminal_, noted_.printer, noted_.clock, noted_.speaker, d);
  }
  terminal_.AddKeys("N\r\r\r");  // no instructions; past any pause
  StartUpWithoutDelays(*game_, game_path, seed);
  terminal_.DropKeys();
}

bool InProcessGame::PlayLine(const std::string& line, const std::string& answers) {
  if (over_) return false;
  terminal_.DropKeys();
  terminal_.AddKeys(answers);
  try {
    PlayCommandLine(*game_, LineText::Cut(line), TotalScore(*game_));
  } catch (const InputEnded&) {
    // The answers ran out in the middle of a turn, so no further line is played.
    over_ = true;
  }
  over_ = over_ || GameIsOver(*game_);
  return !over_;
}

}  // namespace yol::testing
