// Finding a file's name among those of a directory whatever the case of its
// letters, as the game's files are found.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace yol {

// True when the two names differ at most in the case of their letters.
bool SameIgnoringCase(std::string_view a, std::string_view b);

// The name itself when it is among the names; otherwise the first name, in
// sorted order so that every run chooses the same, that differs from it only
// in the case of its letters; nothing when there is none.
std::optional<std::string> MatchNameIgnoringCase(const std::vector<std::string>& names, std::string_view wanted);

}  // namespace yol
