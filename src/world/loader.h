// Loads a compiled game into the Game: the header, every room, noun,
// creature and metacommand record, and the description file, which stays
// open for play. A file that is present but unusable throws FormatError
// naming the file and what is wrong; nothing is played from values that were
// never read.
#pragma once

#include "format/compiled_game.h"
#include "world/game.h"

namespace yol {

// Resets the play state, then reads NAME.DA1 to NAME.DA5 and NAME.D$$,
// opened by `open`, into a game as made (its header is read in its place).
// Shows nothing.
void LoadGameFiles(Game& game, const GameFileOpener& open);

}  // namespace yol
