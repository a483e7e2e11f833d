// Setting a sentence as the parser leaves it, for the fixtures that hand one
// sentence at a time to the built-in verbs, and a table row of one.
#pragma once

#include <string>
#include <vector>

#include "parser/nouns.h"
#include "text/words.h"
#include "world/game.h"

namespace yol::testing {

using Lines = std::vector<std::string>;

// One row of a table: a sentence and the lines it must write.
struct SentenceCase {
  std::string verb, noun, preposition, object;
  Lines expected;
};

// The upper-case words, the noun's and the object's numbers, and the verb as
// typed in lower case (`typed`, or the verb itself when that is empty).
inline void SetParsedSentence(Game& game, const std::string& verb, const std::string& noun = "",
                              const std::string& preposition = "", const std::string& object = "",
                              const std::string& typed = "") {
  ParsedCommand& c = game.parser.command;
  c = ParsedCommand{};
  c.verb.CutFrom(verb);
  c.noun.CutFrom(noun);
  c.preposition.CutFrom(preposition);
  c.object.CutFrom(object);
  game.parser.typedVerb.CutFrom(LowerCase(typed.empty() ? verb : typed));
  if (!noun.empty()) c.nounNum = ResolveNoun(game, noun);
  if (!object.empty()) c.objectNum = ResolveNoun(game, object);
}

}  // namespace yol::testing
