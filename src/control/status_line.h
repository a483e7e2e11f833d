// The status line, drawn before every prompt.
#pragma once

#include <string>

#include "world/game.h"

namespace yol {

// Shows the status line: the room's name at column 2, the score at column 58
// and the moves at column 72 over the 80-column template, and the same as
// fields.
void DrawStatusLine(Game& game, int score);

}  // namespace yol
