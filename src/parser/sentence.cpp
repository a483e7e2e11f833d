#include "parser/sentence.h"

#include "console/output.h"
#include "parser/nouns.h"
#include "parser/words.h"

namespace yol {

// Not built yet: takes the first word as the verb and the second as the noun.
void ParseSentence(Game& game, const LineText& sentence) {
  ParsedCommand& c = game.parser.command;
  c = ParsedCommand{};
  if (game.parser.playStarted) WriteEmptyLine(game);
  c.verb = FirstWord(sentence);
  if (c.verb.empty()) {
    WriteLine(game, "Eh?");
    c.failed = true;
    return;
  }
  const LineText rest = RestAfterFirstWord(sentence);
  c.noun = FirstWord(rest);
  game.parser.typedVerb = LowerCase(c.verb);
  if (!c.noun.empty()) c.nounNum = ResolveNoun(game, c.noun);
}

}  // namespace yol
