#include "narration/score_report.h"

#include <string>
#include <utility>

#include "console/output.h"
#include "world/score.h"

namespace yol {
namespace {

std::string Number(int value) { return std::to_string(value); }

}  // namespace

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
  for (int r = kFirstRoom; r <= w.header.roomCount; ++r) {
    const RoomRecord& room = RoomAt(std::as_const(game), r);
    if (room.seen) ++seen;
    if (room.name != "none") ++locations;
  }
  WriteLine(game, "You have seen " + Number(seen) + " locations (out of " + Number(locations) + "), in " +
                      Number(w.turnCount) + " turns.");
  WriteLine(game, "Your score is " + Number(TotalScore(game)) + " out of a possible " + Number(PossibleScore(game)) +
                      " points.");
  WriteLine(game, "(This game was saved " + Number(w.saveCount) + " times and restored " + Number(w.restoreCount) +
                      " times.)");
}

}  // namespace yol
