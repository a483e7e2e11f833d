// The end of a game: the score, the score report, quitting, death and
// resurrection.
#pragma once

#include "world/game.h"

namespace yol {

// BonusScore, the points of seen rooms, of nouns present or lying in the
// treasure room, and of creatures present.
Int16 TotalScore(const Game& game);
// MaxScore when above 0, otherwise the points of everything the game uses.
Int16 PossibleScore(const Game& game);
// The final report: death and victory lines, rooms seen, score, saves.
void ScoreReport(Game& game);
// The QUIT verb: asks for confirmation; a "no" keeps the game going.
void ConfirmQuit(Game& game);
// Offers a dead player a new life while lives remain.
void Resurrect(Game& game);

}  // namespace yol
