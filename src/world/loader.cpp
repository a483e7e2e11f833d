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

std::filesystem::path Path(const Game& game, const char* extension) {
  return GameFilePath(game.files.directory, game.files.baseName.str(), extension);
}

}  // namespace

void LoadGameFiles(Game& game) {
  World& w = game.world;
  ResetPlayState(w);

  const auto da1 = Path(game, "DA1");
  const std::string da1_name = da1.filename().string();
  // No header comes near this size; a file without end is read no further.
  constexpr std::size_t kHeaderLimit = std::size_t{64} << 20;
  const GameHeader h = ParseHeader(ReadFilePrefix(da1, kHeaderLimit), da1_name);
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

  const auto rooms = ReadRoomFile(Path(game, "DA2"), h.RoomRecordCount());
  for (std::size_t r = 0; r < rooms.size(); ++r) w.rooms[r + kFirstRoom] = rooms[r];
  const auto nouns = ReadNounFile(Path(game, "DA3"), h.NounRecordCount());
  for (std::size_t n = 0; n < nouns.size(); ++n) w.nouns[n] = nouns[n];
  const auto creatures = ReadCreatureFile(Path(game, "DA4"), h.CreatureRecordCount());
  for (std::size_t c = 0; c < creatures.size(); ++c) w.creatures[c] = creatures[c];
  const auto commands = ReadCommandFile(Path(game, "DA5"), h.CommandRecordCount());
  for (std::size_t k = 0; k < commands.size(); ++k) w.commands[k + 1] = commands[k];

  game.descriptionFile = std::make_unique<DescriptionFile>(Path(game, "D$$"));
  CheckGameConsistency(h, game.descriptionFile->RecordCount(), da1_name);
}

}  // namespace yol
