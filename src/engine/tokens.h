// The token table of the metacommand interpreter: how many parameters each
// token takes, and the condition or action that each token number runs.
#pragma once

#include "engine/token_call.h"
#include "format/tokens.h"
#include "world/game.h"

namespace yol {

// 0, 1 or 2; tokens above 171 have no entry and give 0. Asked for every
// token run, so it is inline.
inline int TokenParameterCount(int token) {
  const auto& counts = TokenParameterCounts();
  if (token < 0 || token >= static_cast<int>(counts.size())) return 0;
  return counts[static_cast<std::size_t>(token)];
}

// The test of condition 0..89 and the work of action 92..171; nullptr for
// any other number.
ConditionTest ConditionFor(int token);
ActionRun ActionFor(int token);

// The family entries of every condition and action, for their tables.
std::span<const std::span<const ConditionEntry>> ConditionFamilies();
std::span<const std::span<const ActionEntry>> ActionFamilies();

}  // namespace yol
