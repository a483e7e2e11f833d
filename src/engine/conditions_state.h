// Conditions on the game's state: light, flags, score, the number and answer
// the player gave, turns, counters, variables, the addressee, chance, yes/no
// questions and the kind of verb (IF_LIT to IF_VAR_LT_RANDOM,
// IF_ADDRESSEE_EQ, IF_PERCENT to IF_MOVEMENT_VERB).
#pragma once

#include "engine/token_call.h"

namespace yol {

std::span<const ConditionEntry> StateConditions();

}  // namespace yol
