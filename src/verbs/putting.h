// Putting things into containers and next to other things.
// Not built yet: each operation answers with a placeholder line.
#pragma once

#include "world/game.h"

namespace yol {

void PutObject(Game& game, const WordText& noun, const WordText& preposition, const WordText& object);

}  // namespace yol
