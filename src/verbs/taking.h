// Taking, dropping, wearing and removing things, and the agreement words of their messages.
// Not built yet: each operation answers with a placeholder line.
#pragma once

#include "world/game.h"

namespace yol {

void TakeAll(Game& game);
void TakeObject(Game& game, const WordText& noun);
void WearAll(Game& game);
void WearObject(Game& game, const WordText& noun);
void DropAll(Game& game);
void RemoveAll(Game& game);
void DropObject(Game& game, const WordText& noun);

}  // namespace yol
