// Eating and drinking.
// Not built yet: each operation answers with a placeholder line.
#pragma once

#include "world/game.h"

namespace yol {

void DrinkObject(Game& game, const WordText& noun);
void EatObject(Game& game, const WordText& noun);

}  // namespace yol
