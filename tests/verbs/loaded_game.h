// A test game loaded into a Game in this process, played through a scripted
// console, so that a test can set the sentence itself and look at the world.
#pragma once

#include <string>

#include "control/startup.h"
#include "engine/tokens.h"
#include "parser/vocabulary.h"
#include "platform/scripted_terminal.h"
#include "support/test_game.h"
#include "world/game.h"
#include "world/loader.h"

namespace yol::testing {

class LoadedGame {
 public:
  explicit LoadedGame(const TestGame& source) {
    source.WriteTo(dir_.path());
    game.platform.terminal = &terminal;
    FindGameFiles(game, (dir_.path() / source.name()).string());
    BuildVerbVocabulary(game);
    InitTokenTable(game);
    LoadGameFiles(game);
    game.parser.playStarted = true;
  }

  // What was shown since the last call, in code page 437 with "\r\n".
  std::string Shown() {
    std::string shown = terminal.screen();
    terminal.ClearShown();
    return shown;
  }

  ScriptedTerminal terminal;
  Game game;

 private:
  TempDir dir_;
};

}  // namespace yol::testing
