// Talking to and asking creatures, help, waiting and yelling. The built-in
// conversation teaches nothing; games speak through their metacommands.
#pragma once

#include "world/game.h"

namespace yol {

void TellCreature(Game& game, const WordText& noun, const WordText& object);
void AskCreature(Game& game, const WordText& noun, const WordText& object);
void ShowHelp(Game& game);
void YellAloud(Game& game);

}  // namespace yol
