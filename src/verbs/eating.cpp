#include "verbs/eating.h"

#include "console/output.h"

namespace yol {

void DrinkObject(Game& game, const WordText&) { WriteLine(game, "[DrinkObject is not built yet]"); }
void EatObject(Game& game, const WordText&) { WriteLine(game, "[EatObject is not built yet]"); }

}  // namespace yol
