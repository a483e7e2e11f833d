// The sentence parser: from one sentence of the command line to the
// ParsedCommand (verb, noun, preposition, object, adjectives, resolved
// numbers), with the parser's complaints.
#pragma once

#include "world/game.h"

namespace yol {

// Fills game.parser.command for the sentence; marks it Failed (after saying
// why) when it cannot be parsed.
void ParseSentence(Game& game, const LineText& sentence);

}  // namespace yol
