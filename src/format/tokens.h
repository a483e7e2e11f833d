// The tokens of a metacommand's stream: conditions 0-89, NOT (90), OR (91)
// and actions 92-171, with their names as the game language spells them and
// the number of parameters each takes.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace yol {

inline constexpr int kTokenCount = 172;
inline constexpr int kTokenNot = 90;
inline constexpr int kTokenOr = 91;
inline constexpr int kFirstAction = 92;

extern const std::array<std::string_view, kTokenCount> kTokenNames;

// 0, 1 or 2 parameters for tokens 0..171.
std::array<std::uint8_t, kTokenCount> BuildTokenParameterCounts();
// The same table, built once and shared by every game.
const std::array<std::uint8_t, kTokenCount>& TokenParameterCounts();

// The token number of a name, -1 when there is no such token.
int TokenNumber(std::string_view name);

}  // namespace yol
