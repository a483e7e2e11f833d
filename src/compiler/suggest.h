// The nearest of some known words to a mistyped one, for "did you mean"
// hints in the compiler's messages.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace yol::compiler {

// Letters typed where others belong, left out, added or swapped, counted
// without regard to case.
int EditDistance(std::string_view a, std::string_view b);

// The candidate nearest to the typed word when it is near enough to be
// what was meant (about one mistake in three letters), else "".
std::string Nearest(std::string_view typed, const std::vector<std::string>& candidates);
// " (did you mean NEAREST?)" after an error; nothing when no name is near.
inline std::string SuggestionText(const std::string& nearest) {
  return nearest.empty() ? "" : " (did you mean " + nearest + "?)";
}

}  // namespace yol::compiler
