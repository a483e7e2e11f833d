#include "world/game.h"

#include <stdexcept>

#include "world/undo_history.h"

namespace yol {

Game::Game(Terminal& terminal, Printer& printer, Clock& clock, Speaker& speaker, Disk& disk)
    : platform{&terminal, &printer, &clock, &speaker, &disk} {}
Game::~Game() = default;

int Game::Random(int n) {
  if (n <= 0) return 0;
  return static_cast<int>((static_cast<std::uint64_t>(random.Next()) * static_cast<std::uint64_t>(n)) >> 32);
}

void NoRecord(const char* kind, int n) {
  throw std::logic_error(std::string("no ") + kind + " record " + std::to_string(n));
}

int RoomRecords(const Game& game) { return game.world.roomCount >= kFirstRoom ? game.world.roomCount - 1 : 0; }
int NounRecords(const Game& game) { return game.world.lastNoun >= kFirstNoun ? game.world.lastNoun - 199 : 0; }
int CreatureRecords(const Game& game) {
  return game.world.lastCreature >= kFirstCreature ? game.world.lastCreature - 299 : 0;
}

DescriptionRange DescriptionFor(const Game& game, std::string_view key, int n) {
  const World& w = game.world;
  const bool room = n >= kFirstRoom && n <= kMaxRoom;
  const bool noun = n >= kFirstNoun && n <= kMaxNoun;
  const auto noun_text = [&](DescriptionRange NounTexts::*field) {
    return noun ? w.nounTexts[n - kFirstNoun].*field : DescriptionRange{};
  };
  if (key == "ROOM_DESCR") return room ? w.roomTexts[n].roomDescr : DescriptionRange{};
  if (key == "SPECIAL") return room ? w.roomTexts[n].special : DescriptionRange{};
  if (key == "HELP" || key == "NOUN_DESCR") {
    if (room) return w.roomTexts[n].help;
    return noun_text(&NounTexts::nounDescr);
  }
  if (key == "PLAY_DESCR") return noun_text(&NounTexts::playDescr);
  if (key == "TURN_DESCR") return noun_text(&NounTexts::turnDescr);
  if (key == "PUSH_DESCR") return noun_text(&NounTexts::pushDescr);
  if (key == "PULL_DESCR") return noun_text(&NounTexts::pullDescr);
  if (key == "TEXT") return noun_text(&NounTexts::text);
  if (key == "MESSAGE") return n >= 1 && n <= kMaxMessages ? w.messages[n] : DescriptionRange{};
  if (key == "CREATURE_DESCR") {
    return n >= kFirstCreature && n <= kMaxCreature ? w.creatureTexts[n - kFirstCreature] : DescriptionRange{};
  }
  if (key == "INTRO") return w.intro;
  return {};
}

}  // namespace yol
