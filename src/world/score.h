// The score: shown on the status line every turn, compared by the
// metacommands and given in the final report.
#pragma once

#include "world/game.h"

namespace yol {

// BonusScore, the points of seen rooms, of nouns present or lying in the
// treasure room, and of creatures present.
Int16 TotalScore(const Game& game);
// MaxScore when above 0, otherwise the points of everything the game uses.
Int16 PossibleScore(const Game& game);

}  // namespace yol
