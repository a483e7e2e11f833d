// Taking, dropping, wearing and removing things, and the agreement words of
// the verbs' messages.
#pragma once

#include "world/game.h"

namespace yol {

// "is" or "are" for a noun by its Plural flag; "is" for every other number.
WordText IsAreWord(const Game& game, int thing);
// "it" or "them" for a noun by its Plural flag; "it" for every other number.
WordText ItThemWord(const Game& game, int thing);

// GET, WEAR, DROP and REMOVE with one noun word (DROP and REMOVE share
// DropObject), and with the noun ALL.
void TakeAll(Game& game);
void TakeObject(Game& game, const WordText& noun);
void WearAll(Game& game);
void WearObject(Game& game, const WordText& noun);
void DropAll(Game& game);
void RemoveAll(Game& game);
void DropObject(Game& game, const WordText& noun);

}  // namespace yol
