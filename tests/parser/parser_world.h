// A tiny world built in memory for the parser's tests: a few rooms, nouns
// and creatures, the verb vocabulary, play started, and a scripted console
// that holds what was written and the keys the player will type. No game
// files are written or read: the world is set up in memory.
#pragma once

#include <memory>
#include <string>

#include "parser/vocabulary.h"
#include "support/screen_text.h"
#include "support/scripted_terminal.h"
#include "support/test_services.h"
#include "world/game.h"

namespace yol::testing {

class ParserWorld {
 public:
  ParserWorld() {
    BuildVerbVocabulary(game);
    World& w = game.world;
    w.header.roomCount = 3;
    for (int r = 2; r <= 3; ++r) {
      w.rooms[r].name.CutFrom(r == 2 ? "Hall" : "Cellar");
      w.rooms[r].keyVerb = "none";
      w.rooms[r].keyWords = "none";
    }
    w.currentRoom = 2;
    game.parser.playStarted = true;
  }

  int AddNoun(const std::string& name, int location, const std::string& adjective = " ",
              const std::string& synonyms = "") {
    World& w = game.world;
    w.lastNoun = static_cast<Int16>(w.lastNoun + 1);
    NounRecord& n = w.nouns[w.lastNoun - kFirstNoun];
    n.name.CutFrom(name);
    n.adjective.CutFrom(adjective);
    n.location = static_cast<Int16>(location);
    n.hasSynonyms = !synonyms.empty();
    n.synonyms.CutFrom(synonyms);
    return w.lastNoun;
  }

  int AddCreature(const std::string& name, int location, const std::string& adjective = " ") {
    World& w = game.world;
    if (w.lastCreature == 0) w.lastCreature = kFirstCreature - 1;
    w.lastCreature = static_cast<Int16>(w.lastCreature + 1);
    CreatureRecord& c = w.creatures[w.lastCreature - kFirstCreature];
    c.name.CutFrom(name);
    c.adjective.CutFrom(adjective);
    c.location = static_cast<Int16>(location);
    return w.lastCreature;
  }

  // What was written since the last call, with "\n" for each line end.
  std::string TakeShown() {
    std::string shown = WithoutCarriageReturns(terminal.screen());
    terminal.ClearShown();
    return shown;
  }

  ScriptedTerminal terminal;
  TestServices services;
  std::unique_ptr<Game> owned = services.NewGame(terminal);
  Game& game = *owned;
};

}  // namespace yol::testing
