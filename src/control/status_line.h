// The status line, drawn before every prompt.
#pragma once

#include <string>

#include "world/game.h"

namespace yol {

// The status line: the room's name at column 2, the score at column 58 and
// the moves at column 72 over the 80-column template.
std::string StatusLineText(const Game& game, int score);
void DrawStatusLine(Game& game, int score);

}  // namespace yol
