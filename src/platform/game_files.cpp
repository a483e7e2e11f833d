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

namespace {

// The game's file of that name opened, found by the rule of
// FindNameIgnoringCase. The name as given is opened at once: the open looks
// at the entry itself, so that a file there by its own name costs the disk
// no look of its own. Only when no entry has that name is the directory
// listed for one in another case. `there` tells whether an entry was found.
OpenedGameFile OpenFound(const Game& game, std::string_view name, bool& there) {
  Disk& disk = *game.platform.disk;
  const std::filesystem::path directory = GameDirectory(game);
  std::filesystem::path path = directory / std::string(name);
  OpenedGameFile opened;
  opened.file = disk.OpenForReading(path, opened.problem);
  there = opened.file != nullptr || disk.Exists(path);
  if (!there) {
    if (auto found = FindNameIgnoringCase(disk.FileNames(directory), disk.EntryNames(directory), name)) {
      there = true;
      path = directory / *found;
      opened.problem.clear();
      opened.file = disk.OpenForReading(path, opened.problem);
    }
  }
  opened.name = path.filename().string();
  return opened;
}

}  // namespace

OpenedGameFile OpenGameFileIfThere(const Game& game, std::string_view name) {
  bool there = false;
  OpenedGameFile opened = OpenFound(game, name, there);
  if (there && opened.file == nullptr) throw FormatError(opened.name, opened.problem);
  return opened;
}

GameFileOpener GameFilesOnDisk(const Game& game) {
  return [&game](std::string_view extension) {
    bool there = false;
    return OpenFound(game, UpperCase(game.files.baseName.str() + "." + std::string(extension)), there);
  };
}

}  // namespace yol
