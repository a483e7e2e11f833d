#include "engine/tokens.h"

#include "format/tokens.h"

namespace yol {

void InitTokenTable(Game& game) { game.tokenParameterCount = BuildTokenParameterCounts(); }

int TokenParameterCount(const Game& game, int token) {
  if (token < 0 || token >= kTokenCount) return 0;
  return game.tokenParameterCount[token];
}

}  // namespace yol
