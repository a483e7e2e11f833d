// Putting things into containers and next to other things.
#pragma once

#include "world/game.h"

namespace yol {

void PutObject(Game& game, const WordText& noun, const WordText& preposition, const WordText& object);

// Whether the place is the thing itself or lies inside it, directly or
// through other nouns and creatures, open or closed: moving the thing to
// such a place would put it inside itself.
bool HoldsThing(const Game& game, int thing, int place);

}  // namespace yol
