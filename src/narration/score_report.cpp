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
  const ScoreFigures figures = WorkOutScore(game);
  WriteLine(game, "You have seen " + Number(figures.roomsSeen) + " locations (out of " + Number(figures.rooms) +
                      "), in " + Number(w.turnCount) + " turns.");
  WriteLine(game,
            "Your score is " + Number(figures.score) + " out of a possible " + Number(figures.possible) + " points.");
  WriteLine(game, "(This game was saved " + Number(w.saveCount) + " times and restored " + Number(w.restoreCount) +
                      " times.)");
}

}  // namespace yol
