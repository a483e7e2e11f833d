#include "support/loaded_test_game.h"

#include <utility>

#include "control/startup.h"
#include "parser/vocabulary.h"
#include "platform/game_files.h"
#include "support/screen_text.h"
#include "world/loader.h"

namespace yol::testing {

void StartUpWithoutDelays(Game& game, const std::filesystem::path& game_path, std::uint32_t seed) {
  game.options.noDelay = true;
  game.options.seeded = true;
  game.options.seed = seed;
  StartUp(game, {game_path.string()});
}

LoadedTestGame::LoadedTestGame(const TestGame& source, Begin begin, std::string keys, std::uint32_t seed)
    : terminal_(std::move(keys)), game_(std::make_unique<Game>(terminal_, printer_, clock_, speaker_, disk_)) {
  source.WriteTo(dir_.path());
  Game& g = *game_;
  const std::filesystem::path game_path = dir_.path() / source.name();
  if (begin == Begin::kStartedUp) {
    StartUpWithoutDelays(g, game_path, seed);
    return;
  }
  FindGameFiles(g, game_path.string());
  g.SeedRandom(seed);
  BuildVerbVocabulary(g);
  LoadGameFiles(g, GameFilesOnDisk(g));
  g.parser.playStarted = true;
}

std::string LoadedTestGame::Shown() { return WithoutCarriageReturns(ShownScreen()); }

std::string LoadedTestGame::ShownScreen() {
  std::string screen = terminal_.screen();
  terminal_.ClearShown();
  return screen;
}

std::vector<std::string> LoadedTestGame::ShownLines() { return ScreenLines(ShownScreen()); }

}  // namespace yol::testing
