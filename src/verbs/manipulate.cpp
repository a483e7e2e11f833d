#include "verbs/manipulate.h"

#include "console/output.h"

namespace yol {

void TurnObject(Game& game, const WordText&, const WordText&, const WordText&) { WriteLine(game, "[TurnObject is not built yet]"); }
void PushObject(Game& game, const WordText&, const WordText&, const WordText&) { WriteLine(game, "[PushObject is not built yet]"); }
void PullObject(Game& game, const WordText&, const WordText&, const WordText&) { WriteLine(game, "[PullObject is not built yet]"); }
void PlayObject(Game& game, const WordText&) { WriteLine(game, "[PlayObject is not built yet]"); }
void ChangeLocations(Game& game, const WordText&) { WriteLine(game, "[ChangeLocations is not built yet]"); }
void SayMagicWord(Game& game) { WriteLine(game, "[SayMagicWord is not built yet]"); }

}  // namespace yol
