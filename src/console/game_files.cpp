#include "console/game_files.h"

#include <string>

#include "platform/disk.h"
#include "text/file_names.h"
#include "text/words.h"

namespace yol {

std::filesystem::path GameDirectory(const Game& game) {
  return game.files.directory.empty() ? std::filesystem::path(".") : game.files.directory;
}

std::filesystem::path GameFile(const Game& game, std::string_view name) {
  const std::filesystem::path directory = GameDirectory(game);
  if (auto found = MatchNameIgnoringCase(game.platform.disk->FileNames(directory), name)) return directory / *found;
  return directory / std::string(name);
}

bool FileExists(const Game& game, const std::filesystem::path& path) {
  return game.platform.disk->OpenForReading(path) != nullptr;
}

bool GameFileExists(const Game& game, std::string_view name) { return FileExists(game, GameFile(game, name)); }

std::unique_ptr<ReadableFile> OpenGameFile(const Game& game, std::string_view name) {
  return game.platform.disk->OpenForReading(GameFile(game, name));
}

GameFileOpener GameFilesOnDisk(const Game& game) {
  return [&game](std::string_view extension) {
    std::string name = game.files.baseName.str() + "." + std::string(extension);
    for (char& c : name) c = UpperChar(c);
    const std::filesystem::path path = GameFile(game, name);
    return OpenedGameFile{game.platform.disk->OpenForReading(path), path.filename().string()};
  };
}

}  // namespace yol
