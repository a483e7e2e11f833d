// Conditions on the current room and on where things are: IF_ROOM_EQ to
// IF_SAME_PLACE, IF_ADDRESSEE_AT_HAND, IF_HOLDS_THINGS, IF_OBJECT_AT_HAND.
#pragma once

#include "engine/token_call.h"

namespace yol {

std::span<const ConditionEntry> PlaceConditions();

}  // namespace yol
