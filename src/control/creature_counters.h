// After every parsed sentence: the game's active counters advance, and every
// hostile creature in the player's lit room comes closer to killing the
// player, at once when it has been attacked often enough, or after its set
// number of turns, with a warning on the turns before.
#pragma once

#include "world/game.h"

namespace yol {

void RunCountersAndCreatures(Game& game);

}  // namespace yol
