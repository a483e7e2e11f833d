// Loads a compiled game into the Game: the header, every room, noun,
// creature and metacommand record, and the description file, which stays
// open for play. A file that is present but unusable throws FormatError
// naming the file and what is wrong; nothing is played from values that were
// never read.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "format/format_error.h"
#include "format/readable_file.h"
#include "world/game.h"

namespace yol {

// One of the game's files, opened, or nothing with the problem that kept it
// from being opened; and its name as errors give it.
struct OpenedGameFile {
  std::unique_ptr<ReadableFile> file;
  std::string name;
  std::string problem;
};
// Opens the game's file with this extension ("DA1" ... "DA5", "D$$").
using GameFileOpener = std::function<OpenedGameFile(std::string_view extension)>;

// The game's file with this extension, opened, or FormatError naming it.
inline OpenedGameFile OpenGameFile(const GameFileOpener& open, std::string_view extension) {
  OpenedGameFile opened = open(extension);
  if (opened.file == nullptr) throw FormatError(opened.name, opened.problem);
  return opened;
}

// The first `count` records of the game's file with this extension, read
// and decoded by `decode` (one of the format's Decode...File); none, and no
// file opened, when the count is 0 or less. Whatever follows those records
// (even a file without end) is never touched. Throws FormatError naming the
// file when it cannot be opened or read.
template <typename Record, typename Decode>
std::vector<Record> ReadRecordFile(const GameFileOpener& open, std::string_view extension, int count,
                                   Decode decode) {
  if (count <= 0) return {};
  const OpenedGameFile opened = OpenGameFile(open, extension);
  return decode(ReadPrefix(*opened.file, static_cast<std::size_t>(count) * Record::kSize, opened.name), count,
                opened.name);
}

// Resets the play state, then reads NAME.DA1 to NAME.DA5 and NAME.D$$,
// opened by `open`. Shows nothing.
void LoadGameFiles(Game& game, const GameFileOpener& open);

}  // namespace yol
