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
  const GameHeader& h = read.header;
  w.startRoom = h.startRoom;
  w.currentRoom = h.startRoom;
  w.treasureRoom = h.treasureRoom;
  w.resurrectionRoom = h.resurrectionRoom;
  w.maxLives = h.maxLives;
  w.maxScore = h.maxScore;
  w.roomCount = h.roomCount;
  w.lastNoun = h.lastNoun < kFirstNoun ? Int16{199} : h.lastNoun;
  w.lastCreature = h.lastCreature < kFirstCreature ? Int16{0} : h.lastCreature;
  w.commandCount = h.commandCount;
  w.carriedCount = h.carriedCount;
  w.wornCount = h.wornCount;
  w.intro = h.intro;
  w.questions = h.questions;
  w.answers = h.answers;
  w.hasCommands = h.hasCommands;
  w.commandStart = h.commandStart;
  w.commandEnd = h.commandEnd;
  game.parser.verbSynonyms = h.verbSynonyms;
  w.messages = h.messages;
  for (std::size_t r = 0; r < h.roomTexts.size(); ++r) w.roomTexts[r + kFirstRoom] = h.roomTexts[r];
  for (std::size_t n = 0; n < h.nounTexts.size(); ++n) w.nounTexts[n] = h.nounTexts[n];
  for (std::size_t c = 0; c < h.creatureTexts.size(); ++c) w.creatureTexts[c] = h.creatureTexts[c];
  for (std::size_t r = 0; r < read.rooms.size(); ++r) w.rooms[r + kFirstRoom] = read.rooms[r];
  for (std::size_t n = 0; n < read.nouns.size(); ++n) w.nouns[n] = read.nouns[n];
  for (std::size_t c = 0; c < read.creatures.size(); ++c) w.creatures[c] = read.creatures[c];
  for (std::size_t k = 0; k < read.commands.size(); ++k) w.commands[k + 1] = read.commands[k];
  game.descriptionFile = std::move(read.descriptions);
}

}  // namespace yol
