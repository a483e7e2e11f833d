// Finding a file's name among those of a directory whatever the case of its
// letters, as the game's files are found.
#pragma once

#include <filesystem>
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

// The one rule for finding a file by name in a directory whatever its case,
// for the player's disk and the tools' folders alike: the name itself when
// an entry of that name is there, whatever it is (one that is not a regular
// file is then refused by name when it is read, rather than taken for
// missing); otherwise the regular file whose name differs from it only in
// case, and only when there is none any other entry whose name does; the
// first in sorted order, so that every run chooses the same. A symbolic link
// counts as no regular file here (a link shipped beside a game could lead
// anywhere), and one that leads nowhere is no entry at all. `regular_files`
// are the names of the regular files, `entries` those of every entry there.
std::optional<std::string> FindNameIgnoringCase(const std::vector<std::string>& regular_files,
                                                const std::vector<std::string>& entries, std::string_view wanted);

// The directory a game was named in as the path to look in: the current
// directory when the name was typed without one.
std::filesystem::path DirectoryOrCurrent(const std::filesystem::path& directory);

}  // namespace yol
