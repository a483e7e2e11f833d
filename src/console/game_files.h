// The game's files, found and opened through the disk the front end gave the
// game (Platform::disk): the compiled files, the title, the instructions and
// the order form, whatever the case of their names in the game's directory.
#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "format/readable_file.h"
#include "world/game.h"
#include "world/loader.h"

namespace yol {

// The game's directory, "." when it was typed without one.
std::filesystem::path GameDirectory(const Game& game);
// The game's file of that name in its directory, whatever the case of its
// name there; the name as given when there is no such file.
std::filesystem::path GameFile(const Game& game, std::string_view name);
// True when the file can be opened for reading; every failure answers false.
bool FileExists(const Game& game, const std::filesystem::path& path);
bool GameFileExists(const Game& game, std::string_view name);
// The game's file opened for reading; nothing when it cannot be opened.
std::unique_ptr<ReadableFile> OpenGameFile(const Game& game, std::string_view name);
// What LoadGameFiles reads NAME.DA1 ... NAME.D$$ with.
GameFileOpener GameFilesOnDisk(const Game& game);

}  // namespace yol
