// Opening, closing, locking and unlocking nouns and the room's own door, and
// the presence check that runs before the built-in verbs.
#pragma once

#include "world/game.h"

namespace yol {

// Clears ContinueTurn, after saying so, when the noun or object word names a
// thing that is not here; otherwise sets it. "door" and "doors" pass as noun.
void CheckNounsPresent(Game& game, const WordText& noun, const WordText& object);
// The key is the object of the preposition WITH.
void OpenObject(Game& game, const WordText& noun, const WordText& preposition, const WordText& object);
void CloseObject(Game& game, const WordText& noun);
void LockObject(Game& game, const WordText& noun, const WordText& preposition, const WordText& object);
void UnlockObject(Game& game, const WordText& noun, const WordText& preposition, const WordText& object);

}  // namespace yol
