#include "world/score.h"

#include "world/placement.h"

namespace yol {
namespace {

// Whether a thing that resolves to `place` is here: in the current room,
// carried or worn.
bool IsHere(const World& w, ObjectNumber place) {
  return place == w.currentRoom || place == kCarried || place == kWorn;
}

// A noun scores in the treasure room only when the game has one: a
// TreasureRoom of 0 would otherwise count every noun that is nowhere,
// destroyed ones included.
bool InTreasureRoom(const World& w, ObjectNumber place) {
  return w.treasureRoom != kNowhere && place == w.treasureRoom;
}

// The figures, the possible score only when asked: the status line and
// the metacommands ask for the score alone.
ScoreFigures Figures(const Game& game, bool possible_too) {
  const World& w = game.world;
  ScoreFigures figures;
  int score = w.bonusScore;
  int possible = 0;
  const auto used = [](const auto& record) { return record.name != "none"; };
  // Shown on every turn: the tables are read straight, and where a thing is
  // is only worked out for things that score.
  for (int r = kFirstRoom; r <= w.header.roomCount; ++r) {
    const RoomRecord& room = w.rooms[static_cast<std::size_t>(r)];
    if (room.seen) {
      score += room.points;
      ++figures.roomsSeen;
    }
    if (possible_too && used(room)) {
      possible += room.points;
      ++figures.rooms;
    }
  }
  for (int n = kFirstNoun; n <= w.header.lastNoun; ++n) {
    const NounRecord& noun = w.nouns[static_cast<std::size_t>(n - kFirstNoun)];
    if (noun.points == 0) continue;
    if (possible_too && used(noun)) possible += noun.points;
    const ObjectNumber place = ResolvedLocation(game, n);
    if (IsHere(w, place) || InTreasureRoom(w, place)) score += noun.points;
  }
  for (int c = kFirstCreature; c <= w.header.lastCreature; ++c) {
    const CreatureRecord& creature = w.creatures[static_cast<std::size_t>(c - kFirstCreature)];
    if (creature.points == 0) continue;
    if (possible_too && used(creature)) possible += creature.points;
    if (IsHere(w, ResolvedLocation(game, c))) score += creature.points;
  }
  figures.score = Wrap16(score);
  figures.possible = w.maxScore > 0 ? w.maxScore : Wrap16(possible);
  return figures;
}

}  // namespace

Int16 TotalScore(const Game& game) { return Figures(game, false).score; }

Int16 PossibleScore(const Game& game) {
  const World& w = game.world;
  return w.maxScore > 0 ? w.maxScore : Figures(game, true).possible;
}

ScoreFigures WorkOutScore(const Game& game) { return Figures(game, true); }

}  // namespace yol
