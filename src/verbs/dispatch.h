// The built-in verbs: the fixed order in which a sentence's verb chooses its
// built-in behaviour, once the metacommands and the presence check let it by.
#pragma once

#include "world/game.h"

namespace yol {

void DispatchVerb(Game& game, const WordText& verb, const WordText& noun, const WordText& preposition,
                  const WordText& object);

}  // namespace yol
