// Eating and drinking: a present thing is swallowed, a takeable one is used
// up, and a poisonous one kills the player.
#pragma once

#include "world/game.h"

namespace yol {

void DrinkObject(Game& game, const WordText& noun);
void EatObject(Game& game, const WordText& noun);
// Swallows the thing the word (in lower case) names.
void ConsumeObject(Game& game, const WordText& word);

}  // namespace yol
