#include "world/loader.h"

#include "format/format_error.h"

namespace yol {
namespace {

void ResetPlayState(World& w) {
  w.playerDead = false;
  w.lifeNumber = 1;
  w.turnCount = 0;
  w.gameWon = false;
  w.gameEnded = false;
  w.saveCount = 0;
  w.restoreCount = 0;
  w.verbose = true;
  w.counters.fill(0);
  w.variables.fill(0);
  w.flags.fill(false);
  w.genderWords = {{
      {"It", "it", "it", "snarls", "screeches"},
      {"She", "she", "her", "scowls", "screams"},
      {"He", "he", "him", "scowls", "screams"},
  }};
  w.numberWords = {{{"is", "it"}, {"are", "them"}}};
}

}  // namespace

void LoadGameFiles(Game& game, const GameFileOpener& open) {
  World& w = game.world;
  ResetPlayState(w);

  GameFilesRead read = ReadGameFiles(open);
  w.header = std::move(read.header);
  const GameHeader& h = w.header;
  w.currentRoom = h.startRoom;
  w.treasureRoom = h.treasureRoom;
  w.maxScore = h.maxScore;
  w.carriedCount = h.carriedCount;
  w.wornCount = h.wornCount;
  w.lastNoun = h.lastNoun < kFirstNoun ? Int16{199} : h.lastNoun;
  w.lastCreature = h.lastCreature < kFirstCreature ? Int16{0} : h.lastCreature;
  for (std::size_t r = 0; r < read.rooms.size(); ++r) w.rooms[r + kFirstRoom] = read.rooms[r];
  for (std::size_t n = 0; n < read.nouns.size(); ++n) w.nouns[n] = read.nouns[n];
  for (std::size_t c = 0; c < read.creatures.size(); ++c) w.creatures[c] = read.creatures[c];
  for (std::size_t k = 0; k < read.commands.size(); ++k) w.commands[k + 1] = read.commands[k];
  game.descriptionFile = std::move(read.descriptions);
}

}  // namespace yol
