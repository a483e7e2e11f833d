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

}  // namespace

Int16 TotalScore(const Game& game) {
  const World& w = game.world;
  int score = w.bonusScore;
  // Shown on every turn: the tables are read straight, and where a thing is
  // is only worked out for things that score.
  for (int r = kFirstRoom; r <= w.header.roomCount; ++r) {
    const RoomRecord& room = w.rooms[static_cast<std::size_t>(r)];
    if (room.seen) score += room.points;
  }
  for (int n = kFirstNoun; n <= w.header.lastNoun; ++n) {
    const int points = w.nouns[static_cast<std::size_t>(n - kFirstNoun)].points;
    if (points == 0) continue;
    const ObjectNumber place = ResolvedLocation(game, n);
    if (IsHere(w, place) || InTreasureRoom(w, place)) score += points;
  }
  for (int c = kFirstCreature; c <= w.header.lastCreature; ++c) {
    const int points = w.creatures[static_cast<std::size_t>(c - kFirstCreature)].points;
    if (points != 0 && IsHere(w, ResolvedLocation(game, c))) score += points;
  }
  return Wrap16(score);
}

Int16 PossibleScore(const Game& game) {
  const World& w = game.world;
  if (w.maxScore > 0) return w.maxScore;
  int possible = 0;
  for (int r = kFirstRoom; r <= w.header.roomCount; ++r) {
    if (RoomAt(game, r).name != "none") possible += RoomAt(game, r).points;
  }
  for (int n = kFirstNoun; n <= w.header.lastNoun; ++n) {
    if (NounAt(game, n).name != "none") possible += NounAt(game, n).points;
  }
  for (int c = kFirstCreature; c <= w.header.lastCreature; ++c) {
    if (CreatureAt(game, c).name != "none") possible += CreatureAt(game, c).points;
  }
  return Wrap16(possible);
}

}  // namespace yol
