// Messages of the built-in verbs are built from fixed pieces and words
// written one after another on one line.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "console/output.h"
#include "world/game.h"

namespace yol {

// Writes the pieces on one line of GameOutput and ends the line.
inline void WritePieces(Game& game, std::initializer_list<std::string_view> pieces) {
  std::string line;
  for (std::string_view piece : pieces) line += piece;
  WriteLine(game, line);
}

}  // namespace yol
