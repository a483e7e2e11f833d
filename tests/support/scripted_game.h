// A test game loaded inside the test process on a scripted console: the
// world can be set up freely and every line the game shows is kept, so the
// texts of one operation can be compared exactly.
#pragma once

#include <memory>
#include <string>

#include "engine/tokens.h"
#include "parser/vocabulary.h"
#include "platform/scripted_terminal.h"
#include "support/test_game.h"
#include "world/game.h"
#include "world/loader.h"

namespace yol::testing {

class ScriptedGame {
 public:
  // Writes the game to a temp dir and loads it; `keys` answer any question.
  explicit ScriptedGame(const TestGame& test_game, std::string keys = {})
      : terminal_(std::move(keys)), game_(std::make_unique<Game>()) {
    test_game.WriteTo(dir_.path());
    game_->platform.terminal = &terminal_;
    game_->files.directory = dir_.path();
    game_->files.baseName = test_game.name();
    BuildVerbVocabulary(*game_);
    InitTokenTable(*game_);
    LoadGameFiles(*game_);
  }

  Game& game() { return *game_; }
  ScriptedTerminal& terminal() { return terminal_; }
  const std::filesystem::path& directory() const { return dir_.path(); }

  // What was shown since the last call, with line ends as "\n" (an empty
  // line is a bare "\n", as in the plain console).
  std::string Shown() {
    std::string text;
    for (char c : terminal_.screen()) {
      if (c != '\r') text.push_back(c);
    }
    terminal_.ClearShown();
    return text;
  }

 private:
  TempDir dir_;
  ScriptedTerminal terminal_;
  std::unique_ptr<Game> game_;
};

}  // namespace yol::testing
