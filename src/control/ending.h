// The end of a life: death and resurrection.
#pragma once

#include "world/game.h"

namespace yol {

// Offers a dead player a new life while lives remain.
void Resurrect(Game& game);

}  // namespace yol
