// Conditions on a noun's state (IF_ON to IF_MOVABLE), on the sentence's noun
// (IF_NOUN_AT_HAND to IF_NOUN_WEIGHT_LT), and on the sentence's noun and
// object numbers and words (IF_NOUN_EQ, IF_OBJECT_EQ, IF_NOUN_IS_CREATURE,
// IF_OBJECT_IS_CREATURE).
#pragma once

#include "engine/token_call.h"

namespace yol {

std::span<const ConditionEntry> NounConditions();

}  // namespace yol
