// The QUIT verb.
#pragma once

#include "world/game.h"

namespace yol {

// Asks for confirmation; a "no" keeps the game going.
void ConfirmQuit(Game& game);

}  // namespace yol
