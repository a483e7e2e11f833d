// A test game loaded into a Game in this process, played through a scripted
// console, so that a test can set the sentence itself (with prepositions and
// objects) and look at the world.
#pragma once

#include <string>
#include <vector>

#include "control/startup.h"
#include "engine/room_description.h"
#include "engine/tokens.h"
#include "parser/nouns.h"
#include "parser/vocabulary.h"
#include "parser/words.h"
#include "platform/scripted_terminal.h"
#include "support/test_game.h"
#include "verbs/dispatch.h"
#include "verbs/doors.h"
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
    DescribeRoom(game);
    terminal.ClearShown();
  }

  // Plays one sentence as the parser leaves it: the presence check, the
  // built-in verb and the room description. Gives the lines shown.
  std::vector<std::string> Play(const std::string& verb, const std::string& noun = "",
                                const std::string& preposition = "", const std::string& object = "") {
    ParsedCommand& c = game.parser.command;
    c = ParsedCommand{};
    c.verb = verb;
    c.noun = noun;
    c.preposition = preposition;
    c.object = object;
    if (!noun.empty()) c.nounNum = ResolveNoun(game, noun);
    if (!object.empty()) c.objectNum = ResolveNoun(game, object);
    game.parser.typedVerb = LowerCase(verb);
    game.world.continueTurn = true;
    game.console.linesSincePause = 0;
    CheckNounsPresent(game, c.noun, c.object);
    if (game.world.continueTurn) DispatchVerb(game, c.verb, c.noun, c.preposition, c.object);
    DescribeRoom(game);
    std::vector<std::string> lines;
    const std::string shown = Shown();
    for (std::size_t at = 0; at < shown.size();) {
      const std::size_t end = shown.find("\r\n", at);
      lines.push_back(shown.substr(at, end - at));
      if (end == std::string::npos) break;
      at = end + 2;
    }
    return lines;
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
