// Opening, closing, locking and unlocking doors and nouns, and the presence check before the built-in verbs.
// Not built yet: each operation answers with a placeholder line.
#pragma once

#include "world/game.h"

namespace yol {

void CheckNounsPresent(Game& game, const WordText& noun, const WordText& object);
void OpenObject(Game& game, const WordText& noun, const WordText& preposition, const WordText& object);
void CloseObject(Game& game, const WordText& noun);
void LockObject(Game& game, const WordText& noun, const WordText& preposition, const WordText& object);
void UnlockObject(Game& game, const WordText& noun, const WordText& preposition, const WordText& object);

}  // namespace yol
