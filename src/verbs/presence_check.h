// The presence check that runs before the built-in verbs: the things a
// sentence names must be here.
#pragma once

#include "world/game.h"

namespace yol {

// Clears ContinueTurn, after saying so, when the noun or object word names a
// thing that is not here; otherwise sets it. "door" and "doors" pass as noun.
void CheckNounsPresent(Game& game, const WordText& noun, const WordText& object);

}  // namespace yol
