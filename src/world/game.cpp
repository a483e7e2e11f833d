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

int RoomRecords(const Game& game) { return game.world.header.RoomRecordCount(); }
int NounRecords(const Game& game) { return game.world.header.NounRecordCount(); }
int CreatureRecords(const Game& game) { return game.world.header.CreatureRecordCount(); }

DescriptionRange DescriptionFor(const Game& game, std::string_view key, int n) {
  const GameHeader& h = game.world.header;
  // The header lists the texts of the rooms, nouns and creatures it has,
  // each from the first of its kind.
  const auto at = [](const auto& texts, int index) -> const auto* {
    return index >= 0 && static_cast<std::size_t>(index) < texts.size() ? &texts[static_cast<std::size_t>(index)]
                                                                        : nullptr;
  };
  const RoomTexts* room = at(h.roomTexts, n - kFirstRoom);
  const NounTexts* noun = n >= kFirstNoun ? at(h.nounTexts, n - kFirstNoun) : nullptr;
  const auto noun_text = [&](DescriptionRange NounTexts::*field) { return noun ? noun->*field : DescriptionRange{}; };
  if (key == "ROOM_DESCR") return room ? room->roomDescr : DescriptionRange{};
  if (key == "SPECIAL") return room ? room->special : DescriptionRange{};
  if (key == "HELP" || key == "NOUN_DESCR") {
    if (n >= kFirstRoom && n <= kMaxRoom) return room ? room->help : DescriptionRange{};
    return noun_text(&NounTexts::nounDescr);
  }
  if (key == "PLAY_DESCR") return noun_text(&NounTexts::playDescr);
  if (key == "TURN_DESCR") return noun_text(&NounTexts::turnDescr);
  if (key == "PUSH_DESCR") return noun_text(&NounTexts::pushDescr);
  if (key == "PULL_DESCR") return noun_text(&NounTexts::pullDescr);
  if (key == "TEXT") return noun_text(&NounTexts::text);
  if (key == "MESSAGE")
    return n >= 1 && n <= kMaxMessages ? h.messages[static_cast<std::size_t>(n)] : DescriptionRange{};
  if (key == "CREATURE_DESCR") {
    const DescriptionRange* creature = n >= kFirstCreature ? at(h.creatureTexts, n - kFirstCreature) : nullptr;
    return creature ? *creature : DescriptionRange{};
  }
  if (key == "INTRO") return h.intro;
  return {};
}

}  // namespace yol
