// The end of a turn, after the built-in verb of every parsed sentence.
#pragma once

#include "world/game.h"

namespace yol {

// The room is described, the counters advance and the creatures have their
// turn, and the marks of the room the player ends in are read: it may win
// the game, end it or kill the player.
void EndTurn(Game& game);

}  // namespace yol
