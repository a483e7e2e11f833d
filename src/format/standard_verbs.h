// The standard verb vocabulary: the 106 verbs whose numbers the metacommands
// and the game's synonym lines use, shared by the player and the tools.
#pragma once

#include <string>

namespace yol {

inline constexpr int kLastVerb = 105;
inline constexpr int kFirstMovementVerb = 1;
inline constexpr int kLastMovementVerb = 13;

// The name of verb number v (0 .. 105) in the standard vocabulary; "none"
// for any other number.
std::string StandardVerbName(int v);

}  // namespace yol
