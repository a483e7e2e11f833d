// A test game loaded into a Game in this process without the start-up and
// played through a scripted console, so that a test can set the sentence
// itself (with prepositions and objects) and look at the world.
#pragma once

#include <string>
#include <vector>

#include "narration/room_description.h"
#include "support/loaded_test_game.h"
#include "verbs/dispatch.h"
#include "verbs/doors.h"
#include "verbs/parsed_sentence.h"
#include "verbs/presence_check.h"

namespace yol::testing {

class LoadedGame {
 public:
  // Loads the game and describes the first room, out of sight.
  explicit LoadedGame(const TestGame& source) : loaded_(source) {
    DescribeRoom(game);
    terminal.ClearShown();
  }

  // Plays one sentence as the parser leaves it: the presence check, the
  // built-in verb and the room description. Gives the lines shown.
  std::vector<std::string> Play(const std::string& verb, const std::string& noun = "",
                                const std::string& preposition = "", const std::string& object = "") {
    SetParsedSentence(game, verb, noun, preposition, object);
    const ParsedCommand& c = game.parser.command;
    game.world.continueTurn = true;
    game.console.linesSincePause = 0;
    CheckNounsPresent(game, c.noun, c.object);
    if (game.world.continueTurn) DispatchVerb(game, c.verb, c.noun, c.preposition, c.object);
    DescribeRoom(game);
    return loaded_.ShownLines();
  }

  // What was shown since the last call, in code page 437 with "\r\n".
  std::string Shown() { return loaded_.ShownScreen(); }

 private:
  LoadedTestGame loaded_;  // before the references into it

 public:
  ScriptedTerminal& terminal = loaded_.terminal();
  Game& game = loaded_.game();
};

}  // namespace yol::testing
