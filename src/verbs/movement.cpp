#include "verbs/movement.h"

#include "console/output.h"

namespace yol {

void GoDirection(Game& game, const WordText&) { WriteLine(game, "[GoDirection is not built yet]"); }
void ListExits(Game& game, int) { WriteLine(game, "[ListExits is not built yet]"); }

}  // namespace yol
