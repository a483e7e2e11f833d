#include "verbs/combat.h"

#include "console/output.h"

namespace yol {

void ThrowObject(Game& game, const WordText&, const WordText&, const WordText&) { WriteLine(game, "[ThrowObject is not built yet]"); }
void AttackCreature(Game& game, const WordText&, const WordText&, const WordText&) { WriteLine(game, "[AttackCreature is not built yet]"); }
void FireWeapon(Game& game, const WordText&, const WordText&, const WordText&) { WriteLine(game, "[FireWeapon is not built yet]"); }

}  // namespace yol
