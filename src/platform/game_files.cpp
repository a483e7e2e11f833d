#include "platform/game_files.h"

#include <string>

#include "format/format_error.h"
#include "platform/disk.h"
#include "text/file_names.h"
#include "text/words.h"

namespace yol {

std::filesystem::path GameDirectory(const Game& game) { return DirectoryOrCurrent(game.files.directory); }

std::optional<std::filesystem::path> FindIgnoringCase(Disk& disk, const std::filesystem::path& directory,
                                                      std::string_view name) {
  // The name itself is what the rule finds first: the disk is asked for it
  // before the directory is listed.
  const std::filesystem::path exact = directory / std::string(name);
  if (disk.Exists(exact)) return exact;
  if (auto found = FindNameIgnoringCase(disk.FileNames(directory), disk.EntryNames(directory), name)) {
    return directory / *found;
  }
  return std::nullopt;
}

std::filesystem::path GameFile(const Game& game, std::string_view name) {
  return FindIgnoringCase(*game.platform.disk, GameDirectory(game), name)
      .value_or(GameDirectory(game) / std::string(name));
}

bool FileExists(const Game& game, const std::filesystem::path& path) { return game.platform.disk->Exists(path); }

// Found is there: the search asked the disk already.
bool GameFileExists(const Game& game, std::string_view name) {
  return FindIgnoringCase(*game.platform.disk, GameDirectory(game), name).has_value();
}

std::unique_ptr<ReadableFile> OpenOrRefuse(const Game& game, const std::filesystem::path& path) {
  std::string problem;
  auto file = game.platform.disk->OpenForReading(path, problem);
  if (file == nullptr) throw FormatError(path.filename().string(), problem);
  return file;
}

GameFileOpener GameFilesOnDisk(const Game& game) {
  return [&game](std::string_view extension) {
    const std::string name = UpperCase(game.files.baseName.str() + "." + std::string(extension));
    const std::filesystem::path path = GameFile(game, name);
    OpenedGameFile opened;
    opened.name = path.filename().string();
    opened.file = game.platform.disk->OpenForReading(path, opened.problem);
    return opened;
  };
}

}  // namespace yol
