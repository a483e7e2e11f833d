// Actions that move nouns and creatures and change a noun's doors and locks:
// DO_SEND_TO_VAR, DO_CARRY_VAR, DO_CARRY to DO_DROP_ALL_WORN, DO_BRING_HERE
// to DO_SEND_NOUN_TO_THING, DO_OPEN to DO_UNLOCK_NOUN.
#pragma once

#include "engine/token_call.h"

namespace yol {

std::span<const ActionEntry> ThingActions();

// Puts a noun or creature at a place. A noun's move keeps the item counts of
// both places right; a creature's changes no count. A number that names no
// thing, or a place that is none, changes nothing.
void PutThing(Game& game, int thing, int place);

}  // namespace yol
