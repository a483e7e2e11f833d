// Talking to and asking creatures, help, waiting and yelling.
// Not built yet: each operation answers with a placeholder line.
#pragma once

#include "world/game.h"

namespace yol {

void TellCreature(Game& game, const WordText& noun, const WordText& object);
void AskCreature(Game& game, const WordText& noun, const WordText& object);
void ShowHelp(Game& game);
void WaitTurn(Game& game);
void YellAloud(Game& game);

}  // namespace yol
