// Throwing things, attacking creatures and firing weapons. Every outcome is
// fixed by the world: a creature is destroyed only by its Weapon, and any
// other hit on a hostile creature raises its AttackCount.
#pragma once

#include "world/game.h"

namespace yol {

void ThrowObject(Game& game, const WordText& noun, const WordText& preposition, const WordText& object);
void AttackCreature(Game& game, const WordText& noun, const WordText& preposition, const WordText& object);
void FireWeapon(Game& game, const WordText& noun, const WordText& preposition, const WordText& object);

}  // namespace yol
