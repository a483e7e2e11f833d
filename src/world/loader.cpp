/*
 * Fills a Game from its compiled files, writing straight into the World, so a FormatError part way
 * through leaves it partly loaded. The header comes first because its counts decide how many
 * records are read from each of the four record files. The description file comes last and stays
 * open in the Game, and its record count is then checked against the header.
 */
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

  // No header comes near this size; a file without end is read no further.
  constexpr std::size_t kHeaderLimit = std::size_t{64} << 20;
  OpenedGameFile da1 = OpenGameFile(open, "DA1");
  const std::string da1_name = da1.name;
  const GameHeader h = ParseHeader(ReadPrefix(*da1.file, kHeaderLimit, da1_name), da1_name);
  // The parsed header now holds what is needed, so the file is let go before the others are
  // opened.
  da1.file.reset();
  w.startRoom = h.startRoom;
  w.currentRoom = h.startRoom;
  w.treasureRoom = h.treasureRoom;
  w.resurrectionRoom = h.resurrectionRoom;
  w.maxLives = h.maxLives;
  w.maxScore = h.maxScore;
  w.roomCount = h.roomCount;
  // A last number below the first of its kind means there are none: a header value of 0 becomes
  // 199 for nouns, as World starts out.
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
  // Rooms are indexed by their own number, so entry 0 lands at kFirstRoom; nouns and creatures
  // start at index 0.
  for (std::size_t r = 0; r < h.roomTexts.size(); ++r) w.roomTexts[r + kFirstRoom] = h.roomTexts[r];
  for (std::size_t n = 0; n < h.nounTexts.size(); ++n) w.nounTexts[n] = h.nounTexts[n];
  for (std::size_t c = 0; c < h.creatureTexts.size(); ++c) w.creatureTexts[c] = h.creatureTexts[c];

  // A file of no records is not needed; only the records the game counts
  // are read.
  const auto rooms = ReadRecordFile<RoomRecord>(open, "DA2", h.RoomRecordCount(), DecodeRoomFile);
  // Writing through the non-const table notes each record as reached, so Reached() lists the
  // loaded ones until ClearReached().
  for (std::size_t r = 0; r < rooms.size(); ++r) w.rooms[r + kFirstRoom] = rooms[r];
  const auto nouns = ReadRecordFile<NounRecord>(open, "DA3", h.NounRecordCount(), DecodeNounFile);
  for (std::size_t n = 0; n < nouns.size(); ++n) w.nouns[n] = nouns[n];
  const auto creatures = ReadRecordFile<CreatureRecord>(open, "DA4", h.CreatureRecordCount(), DecodeCreatureFile);
  for (std::size_t c = 0; c < creatures.size(); ++c) w.creatures[c] = creatures[c];
  const auto commands = ReadRecordFile<CommandRecord>(open, "DA5", h.CommandRecordCount(), DecodeCommandFile);
  // Command records count from 1: the first one read goes to index 1.
  for (std::size_t k = 0; k < commands.size(); ++k) w.commands[k + 1] = commands[k];

  OpenedGameFile descriptions = OpenGameFile(open, "D$$");
  game.descriptionFile = std::make_unique<DescriptionFile>(std::move(descriptions.file), descriptions.name);
  CheckGameConsistency(h, game.descriptionFile->RecordCount(), da1_name);
}

}  // namespace yol
