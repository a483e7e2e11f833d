#include "verbs/talking.h"

#include "console/output.h"

namespace yol {

void TellCreature(Game& game, const WordText&, const WordText&) { WriteLine(game, "[TellCreature is not built yet]"); }
void AskCreature(Game& game, const WordText&, const WordText&) { WriteLine(game, "[AskCreature is not built yet]"); }
void ShowHelp(Game& game) { WriteLine(game, "[ShowHelp is not built yet]"); }
void WaitTurn(Game& game) { WriteLine(game, "[WaitTurn is not built yet]"); }
void YellAloud(Game& game) { WriteLine(game, "[YellAloud is not built yet]"); }

}  // namespace yol
