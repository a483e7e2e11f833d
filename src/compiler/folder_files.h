// The tools' disk: a folder of the local file system, where qlnmake writes a
// game's files and where qlndump, qlnmake and the tests read files back. The
// game's files are read by the one reader of compiled games
// (format/compiled_game.h), found whatever the case of their names by the
// player's own rule (text/file_names.h).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "format/compiled_game.h"

namespace yol {

// The entry of that name in the directory (the current one when it is
// empty), whatever the case of its name there; nothing when there is none.
std::optional<std::filesystem::path> FindFileIgnoringCase(const std::filesystem::path& directory,
                                                          std::string_view name);

// A whole file, read only when it is a regular file (a link to one is
// followed: the tools read what their user names). Throws FormatError naming
// the file when it cannot be read or is something else.
std::string ReadWholeFile(const std::filesystem::path& path);

// Writes the bytes as the whole file. Throws FormatError naming it when they
// cannot be written.
void WriteWholeFile(const std::filesystem::path& path, std::string_view bytes);

// The game's files in the directory, NAME.DA1 ... NAME.D$$ whatever the case
// of their names, opened for the reader.
GameFileOpener FolderGameFiles(const std::filesystem::path& directory, const std::string& base_name);

// The compiled game in the directory, read whole.
CompiledGame ReadCompiledGame(const std::filesystem::path& directory, const std::string& base_name);

// Writes the game's files into the directory with upper-case names.
void WriteCompiledGame(const CompiledGame& game, const std::filesystem::path& directory, const std::string& base_name);

}  // namespace yol
