// The score report of SCORE, DO_SCORE and the end of a game.
#pragma once

#include "world/game.h"

namespace yol {

// The report: death and victory lines, rooms seen, score, saves.
void ScoreReport(Game& game);

}  // namespace yol
