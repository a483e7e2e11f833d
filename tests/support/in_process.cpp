#include "support/in_process.h"

#include "console/input.h"
#include "control/turn_loop.h"
#include "support/loaded_test_game.h"
#include "world/score.h"

namespace yol::testing {

InProcessGame::InProcessGame(const TestGame& game, std::uint32_t seed) : dir_(std::make_unique<TempDir>()) {
  game.WriteTo(dir_->path());
  Start(dir_->path() / game.name(), seed);
}

InProcessGame::InProcessGame(const std::filesystem::path& game_path, std::uint32_t seed) { Start(game_path, seed); }

void InProcessGame::Start(const std::filesystem::path& game_path, std::uint32_t seed) {
  game_ = std::make_unique<Game>(terminal_, printer_, clock_, speaker_, disk_);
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
    over_ = true;
  }
  over_ = over_ || GameIsOver(*game_);
  return !over_;
}

}  // namespace yol::testing
