// Hostile creatures after every sentence, and the game's counters.
// Not built yet: each operation answers with a placeholder line.
#pragma once

#include "world/game.h"

namespace yol {

void HostilityTurn(Game& game);

}  // namespace yol
