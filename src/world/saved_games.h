// Saved games: SAVE and RESTORE, the listing of saved games and the free space.
// Not built yet: each operation answers with a placeholder line.
#pragma once

#include "world/game.h"

namespace yol {

void SaveGame(Game& game);
void RestoreGame(Game& game);

}  // namespace yol
