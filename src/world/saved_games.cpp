/*
 * Both operations only hand WriteLine a fixed bracketed line, whatever the game's state.
 */
#include "world/saved_games.h"

#include "console/output.h"

namespace yol {

void SaveGame(Game& game) { WriteLine(game, "[SaveGame is not built yet]"); }
void RestoreGame(Game& game) { WriteLine(game, "[RestoreGame is not built yet]"); }

}  // namespace yol
