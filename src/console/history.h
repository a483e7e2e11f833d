// The command history kept between sessions: the command lines typed at the
// prompt, one a line in UTF-8, the last 500, in the file the front end names
// (GameOptions::history). It is read as the session starts and written again
// whole (a new file renamed over the old one) after every line that adds to
// it; each write first takes in what another game wrote there meanwhile, so
// that two games played at once lose none of each other's lines.
#pragma once

#include "world/game.h"

namespace yol {

// Puts the file's lines in front of the session's history.
void LoadHistory(Game& game);

// Writes the file again when a line was added since it was last written.
void SaveHistory(Game& game);

}  // namespace yol
