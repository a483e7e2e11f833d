// The sentence parser: from one sentence of the command line to the
// ParsedCommand (verb, noun, preposition, object, adjectives, resolved
// numbers), with the parser's complaints.
#pragma once

#include <string_view>

#include "parser/word_list.h"
#include "world/game.h"

namespace yol {

// Fills game.parser.command for the sentence; marks it Failed (after saying
// why) when it cannot be parsed.
void ParseSentence(Game& game, const LineText& sentence);

// A number, a word that names a noun or a creature, or a special noun word.
bool IsNounWord(const Game& game, std::string_view word);
// The verbs that take a preposition and an object: FIRE, PUT, TELL, ASK,
// LOCK, UNLOCK.
bool NeedsObject(std::string_view verb);

// When entry k is the Adjective of a noun (or else a creature) that entry
// k + 1 names, removes it from the list and gives it; otherwise empty.
WordText TakeAdjective(const Game& game, WordList& words, int k);

}  // namespace yol
