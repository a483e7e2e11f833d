// The status line laid out for a row narrower than the game's 80 columns,
// for the front ends whose width is not the game's.
#pragma once

#include <string>

namespace yol {

// The room's name (code page 437) from column 2 as far as it fits, and the
// score and the move count kept in view at the right edge, in a shorter form
// where the row is very narrow; exactly `width` columns.
std::string NarrowStatusText(const std::string& room, int score_number, int moves_number, int width);

}  // namespace yol
