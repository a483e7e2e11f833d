// The token table of the metacommand interpreter.
#pragma once

#include "world/game.h"

namespace yol {

// Fills the parameter counts of tokens 0..171; called once at start-up.
void InitTokenTable(Game& game);
// 0, 1 or 2; tokens above 171 have no entry and give 0.
int TokenParameterCount(const Game& game, int token);

}  // namespace yol
