// The metacommand interpreter: matches the game's commands against a sentence and runs their conditions and actions.
// Not built yet: each operation answers with a placeholder line.
#pragma once

#include "world/game.h"

namespace yol {

void RunMetacommands(Game& game, WordText& verb, WordText& noun, WordText& object);

}  // namespace yol
