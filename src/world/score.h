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

// What the score report gives, worked out in one pass over each table (the
// records of a large game are read from memory, not from the cache, and a
// pass each for the rooms seen, the score and the possible score read them
// three times): the two scores above, the rooms seen and the rooms the game
// uses.
struct ScoreFigures {
  Int16 score = 0;
  Int16 possible = 0;
  int roomsSeen = 0;
  int rooms = 0;
};
ScoreFigures WorkOutScore(const Game& game);

}  // namespace yol
