#include "verbs/taking.h"

#include "console/output.h"

namespace yol {

void TakeAll(Game& game) { WriteLine(game, "[TakeAll is not built yet]"); }
void TakeObject(Game& game, const WordText&) { WriteLine(game, "[TakeObject is not built yet]"); }
void WearAll(Game& game) { WriteLine(game, "[WearAll is not built yet]"); }
void WearObject(Game& game, const WordText&) { WriteLine(game, "[WearObject is not built yet]"); }
void DropAll(Game& game) { WriteLine(game, "[DropAll is not built yet]"); }
void RemoveAll(Game& game) { WriteLine(game, "[RemoveAll is not built yet]"); }
void DropObject(Game& game, const WordText&) { WriteLine(game, "[DropObject is not built yet]"); }

}  // namespace yol
