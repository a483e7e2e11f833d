#include "parser/vocabulary.h"

#include "text/words.h"

namespace yol {

void BuildVerbVocabulary(Game& game) {
  for (int v = 0; v <= kLastVerb; ++v) game.parser.verbVocabulary[v] = WordText::Cut(StandardVerbName(v));
  for (auto& line : game.world.header.verbSynonyms) line = "none";
  game.parser.synonymsFiled = false;
}

int VerbNumber(const Game& game, std::string_view word) {
  for (int v = 0; v <= kLastVerb; ++v) {
    if (SameWord(game.parser.verbVocabulary[v], word)) return v;
  }
  return -1;
}

// "VERB" passes even when VerbNumber gives -1 for it, so true promises no usable index.
bool IsVerb(const Game& game, std::string_view word) { return word == "VERB" || VerbNumber(game, word) >= 0; }

bool IsMovementVerb(const Game& game, std::string_view word) {
  const int v = VerbNumber(game, word);
  return v >= kFirstMovementVerb && v <= kLastMovementVerb;
}

}  // namespace yol
