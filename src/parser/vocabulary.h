// The game's verb vocabulary: the standard verbs and the game's synonym line
// for each.
#pragma once

#include <string_view>

#include "format/standard_verbs.h"
#include "world/game.h"

namespace yol {

// Fills the verb names and sets every synonym line to "none".
void BuildVerbVocabulary(Game& game);

// The verb number of a word, -1 when the word is no verb of the vocabulary.
int VerbNumber(const Game& game, std::string_view word);
// A verb of the vocabulary, or the word "VERB".
bool IsVerb(const Game& game, std::string_view word);
// NORTH to SPECIAL (verbs 1 to 13).
bool IsMovementVerb(const Game& game, std::string_view word);

}  // namespace yol
