// Opening, closing, locking and unlocking nouns and the room's own door.
#pragma once

#include <string_view>

#include "world/game.h"

namespace yol {

// "DOOR" or "DOORS", the words for the room's own door.
bool IsDoorWord(std::string_view upper_word);
// The key is the object of the preposition WITH.
void OpenObject(Game& game, const WordText& noun, const WordText& preposition, const WordText& object);
void CloseObject(Game& game, const WordText& noun);
void LockObject(Game& game, const WordText& noun, const WordText& preposition, const WordText& object);
void UnlockObject(Game& game, const WordText& noun, const WordText& preposition, const WordText& object);

}  // namespace yol
