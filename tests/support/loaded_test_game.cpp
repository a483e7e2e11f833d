#include "support/loaded_test_game.h"

#include <utility>

#include "control/startup.h"
#include "parser/vocabulary.h"
#include "platform/game_files.h"
#include "support/screen_text.h"
#include "world/loader.h"

namespace yol::testing {

LoadedTestGame::LoadedTestGame(const TestGame& source, std::string keys, std::uint32_t seed)
    : terminal_(std::move(keys)), game_(services_.NewGame(terminal_)) {
  source.WriteTo(dir_.path());
  Game& g = *game_;
  FindGameFiles(g, (dir_.path() / source.name()).string());
  g.SeedRandom(seed);
  BuildVerbVocabulary(g);
  LoadGameFiles(g, GameFilesOnDisk(g));
  g.parser.playStarted = true;
}

std::string LoadedTestGame::Shown() { return WithoutCarriageReturns(ShownScreen()); }

std::vector<std::string> LoadedTestGame::ShownLines() { return ScreenLines(ShownScreen()); }

}  // namespace yol::testing
