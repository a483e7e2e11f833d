// Noun resolution: from a word of the sentence to the noun or creature it
// names, preferring the adjective typed, then a single fit, then what is here.
#pragma once

#include <string_view>

#include "world/game.h"

namespace yol {

// Which word of the sentence is being resolved. A word that is the
// sentence's own noun or object gives what the parser resolved it to; when
// the noun and the object are the same word naming two things (PUT RED BOX
// IN BLUE BOX), the role tells them apart.
enum class WordRole { kNoun, kObject };

// The noun or creature the word names, 0 when nothing fits. Sets Ambiguous
// and the candidate list.
ObjectNumber ResolveNoun(Game& game, std::string_view word, WordRole role = WordRole::kNoun);
// ResolveNoun for a word of the sentence that may be missing: no word names
// nothing and leaves Ambiguous as it is.
inline ObjectNumber NumberOf(Game& game, const WordText& word, WordRole role = WordRole::kNoun) {
  return word.empty() ? 0 : ResolveNoun(game, word, role);
}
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
