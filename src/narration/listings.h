// The short reports that both the built-in verbs and the metacommands give:
// the inventory and the passing of time.
#pragma once

#include "world/game.h"

namespace yol {

// What the player carries and wears, with the contents of open things.
void ShowInventory(Game& game);
// "Time passes...", for WAIT.
void SayTimePasses(Game& game);

}  // namespace yol
