// Noun resolution: from a word of the sentence to the noun or creature it
// names, preferring the adjective typed, then a single fit, then what is here.
#pragma once

#include <string_view>

#include "world/game.h"

namespace yol {

// The noun or creature the word names, 0 when nothing fits. Sets Ambiguous
// and the candidate list.
ObjectNumber ResolveNoun(Game& game, std::string_view word);
// ResolveNoun when that names a creature, otherwise 0.
ObjectNumber CreatureNumber(Game& game, std::string_view word);
// A number, a word that names a noun, or one of the special noun words.
bool IsKnownNounWord(const Game& game, std::string_view word);
// A word that names a creature.
bool IsCreatureWord(const Game& game, std::string_view word);
// Whether the word names this noun or creature (its synonyms when it has
// them, otherwise its name).
bool WordFits(const Game& game, int thing, std::string_view word);

}  // namespace yol
