// Throwing things, attacking creatures and firing weapons.
// Not built yet: each operation answers with a placeholder line.
#pragma once

#include "world/game.h"

namespace yol {

void ThrowObject(Game& game, const WordText& noun, const WordText& preposition, const WordText& object);
void AttackCreature(Game& game, const WordText& noun, const WordText& preposition, const WordText& object);
void FireWeapon(Game& game, const WordText& noun, const WordText& preposition, const WordText& object);

}  // namespace yol
