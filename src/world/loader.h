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

// Resets the play state, then reads NAME.DA1 to NAME.DA5 and NAME.D$$,
// opened by `open`. Shows nothing.
void LoadGameFiles(Game& game, const GameFileOpener& open);

}  // namespace yol
