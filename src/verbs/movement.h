// Moving through the exits of rooms, and listing them.
// Not built yet: each operation answers with a placeholder line.
#pragma once

#include "world/game.h"

namespace yol {

void GoDirection(Game& game, const WordText& verb);
void ListExits(Game& game, int room);

}  // namespace yol
