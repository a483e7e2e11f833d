// A tiny world for the parser's tests: the one-room game with a cellar
// beside its hall, built in memory (the verb vocabulary, play started, a
// scripted console that holds what was written and the keys the player will
// type), and the nouns and creatures each test needs added to the world.
#pragma once

#include <memory>
#include <string>

#include "support/loaded_test_game.h"
#include "support/screen_text.h"
#include "world/game.h"

namespace yol::testing {

class ParserWorld {
 public:
  int AddNoun(const std::string& name, int location, const std::string& adjective = " ",
              const std::string& synonyms = "") {
    World& w = game.world;
    w.header.lastNoun = static_cast<Int16>(w.header.lastNoun + 1);
    NounRecord& n = w.nouns[w.header.lastNoun - kFirstNoun];
    n.name.CutFrom(name);
    n.adjective.CutFrom(adjective);
    n.location = static_cast<Int16>(location);
    n.hasSynonyms = !synonyms.empty();
    n.synonyms.CutFrom(synonyms);
    return w.header.lastNoun;
  }

  int AddCreature(const std::string& name, int location, const std::string& adjective = " ") {
    World& w = game.world;
    if (w.header.lastCreature == 0) w.header.lastCreature = kFirstCreature - 1;
    w.header.lastCreature = static_cast<Int16>(w.header.lastCreature + 1);
    CreatureRecord& c = w.creatures[w.header.lastCreature - kFirstCreature];
    c.name.CutFrom(name);
    c.adjective.CutFrom(adjective);
    c.location = static_cast<Int16>(location);
    return w.header.lastCreature;
  }

  // What was written since the last call, with "\n" for each line end.
  std::string TakeShown() {
    std::string shown = WithoutCarriageReturns(terminal.screen());
    terminal.ClearShown();
    return shown;
  }

  LoadedTestGame built{HallAndCellar()};
  ScriptedTerminal& terminal = built.terminal();
  Game& game = built.game();

 private:
  static TestGame HallAndCellar() {
    TestGame hall_and_cellar = OneRoomGame({});
    hall_and_cellar.AddRoom("Cellar");
    return hall_and_cellar;
  }
};

}  // namespace yol::testing
