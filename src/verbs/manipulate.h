// Turning, pushing, pulling and playing with things, the generic
// CHANGE_LOCATIONS verb and the magic word: the game's own texts for the
// noun, the special move of the room, and fixed answers otherwise.
#pragma once

#include "world/game.h"

namespace yol {

void TurnObject(Game& game, const WordText& noun, const WordText& preposition, const WordText& object);
void PushObject(Game& game, const WordText& noun, const WordText& preposition, const WordText& object);
void PullObject(Game& game, const WordText& noun, const WordText& preposition, const WordText& object);
void PlayObject(Game& game, const WordText& noun);
void ChangeLocations(Game& game, const WordText& noun);
void SayMagicWord(Game& game);

}  // namespace yol
