// The verb vocabulary: the 106 verbs whose numbers the metacommands use, and
// the game's synonym line for each.
#pragma once

#include <string>
#include <string_view>

#include "world/game.h"

namespace yol {

inline constexpr int kLastVerb = 105;
inline constexpr int kFirstMovementVerb = 1;
inline constexpr int kLastMovementVerb = 13;

// The name of verb number v (0 .. 105) in the standard vocabulary.
std::string StandardVerbName(int v);

// Fills the verb names and sets every synonym line to "none".
void BuildVerbVocabulary(Game& game);

// The verb number of a word, -1 when the word is no verb of the vocabulary.
int VerbNumber(const Game& game, std::string_view word);
// A verb of the vocabulary, or the word "VERB".
bool IsVerb(const Game& game, std::string_view word);
// NORTH to SPECIAL (verbs 1 to 13).
bool IsMovementVerb(const Game& game, std::string_view word);

}  // namespace yol
