// Inventory, reading, examining, lighting and extinguishing.
// Not built yet: each operation answers with a placeholder line.
#pragma once

#include "world/game.h"

namespace yol {

void ShowInventory(Game& game);
void ReadObject(Game& game, const WordText& noun);
void ExamineObject(Game& game, const WordText& noun);
void LightObject(Game& game, const WordText& noun);
void ExtinguishObject(Game& game, const WordText& noun);

}  // namespace yol
