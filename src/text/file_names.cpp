#include "text/file_names.h"

#include <algorithm>

#include "text/words.h"

namespace yol {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return UpperChar(x) == UpperChar(y); });
}

std::optional<std::string> MatchNameIgnoringCase(const std::vector<std::string>& names, std::string_view wanted) {
  std::optional<std::string> match;
  for (const std::string& name : names) {
    if (name == wanted) return name;
    // The search goes on after a match, since the exact name may still follow.
    if (SameIgnoringCase(name, wanted) && (!match || name < *match)) match = name;
  }
  return match;
}

std::optional<std::string> FindNameIgnoringCase(const std::vector<std::string>& regular_files,
                                                const std::vector<std::string>& entries, std::string_view wanted) {
  if (std::find(entries.begin(), entries.end(), wanted) != entries.end()) return std::string(wanted);
  if (auto found = MatchNameIgnoringCase(regular_files, wanted)) return found;
  return MatchNameIgnoringCase(entries, wanted);
}

std::filesystem::path DirectoryOrCurrent(const std::filesystem::path& directory) {
  return directory.empty() ? std::filesystem::path(".") : directory;
}

}  // namespace yol
