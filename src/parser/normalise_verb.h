// The first step of parsing a sentence: abbreviations, built-in synonyms,
// two-word verbs, the game's synonym lines and the room's key words all
// turned into one verb of the vocabulary, with the verb as typed kept in
// TypedVerb for the messages.
#pragma once

#include "parser/word_list.h"
#include "world/game.h"

namespace yol {

// May replace word 1 and remove word 2. True when word 1 is then a verb.
// Always sets TypedVerb (lower case).
bool NormaliseVerb(Game& game, WordList& words);

}  // namespace yol
