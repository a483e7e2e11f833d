#include "control/ending.h"

#include <string>

#include "console/output.h"
#include "world/placement.h"

namespace yol {
namespace {

std::string Number(int value) { return std::to_string(value); }

// A noun scores in the treasure room only when the game has one: a
// TreasureRoom of 0 would otherwise count every noun that is nowhere,
// destroyed ones included.
bool InTreasureRoom(const Game& game, int noun) {
  const ObjectNumber treasure = game.world.treasureRoom;
  return treasure != kNowhere && ResolvedLocation(game, noun) == treasure;
}

}  // namespace

Int16 TotalScore(const Game& game) {
  const World& w = game.world;
  int score = w.bonusScore;
  for (int r = kFirstRoom; r <= w.roomCount; ++r) {
    if (RoomAt(game, r).seen) score += RoomAt(game, r).points;
  }
  for (int n = kFirstNoun; n <= w.lastNoun; ++n) {
    if (IsPresent(game, n) || InTreasureRoom(game, n)) score += NounAt(game, n).points;
  }
  for (int c = kFirstCreature; c <= w.lastCreature; ++c) {
    if (IsPresent(game, c)) score += CreatureAt(game, c).points;
  }
  return Wrap16(score);
}

Int16 PossibleScore(const Game& game) {
  const World& w = game.world;
  if (w.maxScore > 0) return w.maxScore;
  int possible = 0;
  for (int r = kFirstRoom; r <= w.roomCount; ++r) {
    if (RoomAt(game, r).name != "none") possible += RoomAt(game, r).points;
  }
  for (int n = kFirstNoun; n <= w.lastNoun; ++n) {
    if (NounAt(game, n).name != "none") possible += NounAt(game, n).points;
  }
  for (int c = kFirstCreature; c <= w.lastCreature; ++c) {
    if (CreatureAt(game, c).name != "none") possible += CreatureAt(game, c).points;
  }
  return Wrap16(possible);
}

void ScoreReport(Game& game) {
  const World& w = game.world;
  if (w.playerDead) {
    WriteEmptyLine(game);
    WriteLine(game, "*** You are dead. ***");
    WriteEmptyLine(game);
  }
  if (w.gameWon) {
    WriteEmptyLine(game);
    WriteLine(game, "*** Congratulations. You have won the game. ***");
    WriteEmptyLine(game);
  }
  int seen = 0;
  int locations = 0;
  for (int r = kFirstRoom; r <= w.roomCount; ++r) {
    if (RoomAt(game, r).seen) ++seen;
    if (RoomAt(game, r).name != "none") ++locations;
  }
  WriteLine(game, "You have seen " + Number(seen) + " locations (out of " + Number(locations) + "), in " +
                      Number(w.turnCount) + " turns.");
  WriteLine(game, "Your score is " + Number(TotalScore(game)) + " out of a possible " + Number(PossibleScore(game)) +
                      " points.");
  WriteLine(game, "(This game was saved " + Number(w.saveCount) + " times and restored " + Number(w.restoreCount) +
                      " times.)");
}

void ConfirmQuit(Game&) {}

void Resurrect(Game& game) { WriteLine(game, "[Resurrect is not built yet]"); }

}  // namespace yol
