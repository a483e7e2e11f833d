// The game's files, found and opened through the disk the front end gave the
// game (Platform::disk): the compiled files, the title, the instructions and
// the order form, whatever the case of their names in the game's directory.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include "format/compiled_game.h"
#include "format/readable_file.h"
#include "world/game.h"

namespace yol {

class Disk;

// The game's directory, "." when it was typed without one.
std::filesystem::path GameDirectory(const Game& game);
// The entry of that name in the directory on the disk, whatever the case of
// its name there, by the rule of FindNameIgnoringCase (text/file_names.h);
// nothing when there is none.
std::optional<std::filesystem::path> FindIgnoringCase(Disk& disk, const std::filesystem::path& directory,
                                                      std::string_view name);
// The game's file of that name in its directory, found by the same rule;
// the name as given when there is none.
std::filesystem::path GameFile(const Game& game, std::string_view name);
// True when the game's file is there, whatever it is: one that is not a
// regular file is then refused by name when it is read, rather than taken
// for missing.
bool GameFileExists(const Game& game, std::string_view name);
bool FileExists(const Game& game, const std::filesystem::path& path);
// The file opened for reading. Throws FormatError naming it when it cannot
// be opened or is not a regular file.
std::unique_ptr<ReadableFile> OpenOrRefuse(const Game& game, const std::filesystem::path& path);
// The game's file of that name opened for reading, found by the same rule;
// no file when there is none. Throws FormatError naming it when it is there
// but cannot be opened or is not a regular file.
OpenedGameFile OpenGameFileIfThere(const Game& game, std::string_view name);
// What LoadGameFiles reads NAME.DA1 ... NAME.D$$ with.
GameFileOpener GameFilesOnDisk(const Game& game);

}  // namespace yol
