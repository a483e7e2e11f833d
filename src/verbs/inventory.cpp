#include "verbs/inventory.h"

#include "console/output.h"

namespace yol {

void ShowInventory(Game& game) { WriteLine(game, "[ShowInventory is not built yet]"); }
void ReadObject(Game& game, const WordText&) { WriteLine(game, "[ReadObject is not built yet]"); }
void ExamineObject(Game& game, const WordText&) { WriteLine(game, "[ExamineObject is not built yet]"); }
void LightObject(Game& game, const WordText&) { WriteLine(game, "[LightObject is not built yet]"); }
void ExtinguishObject(Game& game, const WordText&) { WriteLine(game, "[ExtinguishObject is not built yet]"); }

}  // namespace yol
