#include "parser/sentence.h"

#include <algorithm>
#include <array>
#include <string>

#include "console/output.h"
#include "parser/ask_which.h"
#include "parser/normalise_verb.h"
#include "parser/nouns.h"
#include "parser/vocabulary.h"
#include "text/words.h"

namespace yol {
namespace {

constexpr std::array<std::string_view, 6> kNeedsObject = {"FIRE", "PUT", "TELL", "ASK", "LOCK", "UNLOCK"};
constexpr std::array<std::string_view, 4> kPronouns = {"IT", "THEM", "HIM", "HER"};

bool IsPronoun(std::string_view word) {
  return std::find(kPronouns.begin(), kPronouns.end(), word) != kPronouns.end();
}

// Splits the text into the word list, complaining when it holds more than
// twelve words; true then.
bool Tokenise(Game& game, std::string_view text, WordList& words) {
  if (!SplitWords(text, words)) return false;
  WriteLine(game, "Too many words in sentence");
  return true;
}

// A preposition and its object found elsewhere in the command line.
struct Phrase {
  WordText preposition, object;
  bool missing = true;
};

// Looks for a preposition phrase in the rest of the line; the sentence's
// Failed mark becomes whether it is missing.
Phrase LookAhead(Game& game, std::string_view text) {
  WordList words;
  Tokenise(game, text, words);
  Phrase phrase;
  int at = 0;
  for (int k = 1; k <= words.count && at == 0; ++k) {
    if (IsPreposition(words[k])) at = k;
  }
  if (at != 0) {
    phrase.preposition = words[at];
    TakeAdjective(game, words, at + 1);  // an adjective of the object is not kept
    if (IsNounWord(game, words[at + 1])) phrase.object = words[at + 1];
  }
  phrase.missing = phrase.preposition.empty() || phrase.object.empty();
  game.parser.command.failed = phrase.missing;
  return phrase;
}

void Complain(Game& game, const WordText& word, std::string_view tail) {
  std::string line = "I don't understand ";
  line.append(word.view()).append(tail);
  WriteLine(game, line);
  game.parser.command.failed = true;
}

void ComplainNoPhrase(Game& game, const WordText& verb, const WordText& noun) {
  WriteLine(game, std::string("You need a preposition and object whenever you try to \"") + verb + " " + noun + "\"!");
}

void SetWords(WordList& words, std::initializer_list<WordText> list) {
  words = WordList{};
  for (const WordText& w : list) words.entries[++words.count] = w;
}

const WordText* NameOf(const Game& game, int thing) {
  if (IsNoun(game, thing)) return &NounAt(game, thing).name;
  if (IsCreature(game, thing)) return &CreatureAt(game, thing).name;
  return nullptr;
}

// A sentence that starts with a noun, in a line of several sentences: it
// continues the previous sentence with its verb (and, for a verb that needs
// one, a preposition phrase from the rest of the line).
void BorrowPreviousVerb(Game& game, WordList& words) {
  ParserState& p = game.parser;
  p.command.nounAdjective = TakeAdjective(game, words, 1);
  if (!IsNounWord(game, words[1])) {
    Complain(game, words[1], " as either a verb or a noun.");
    return;
  }
  if (!NeedsObject(p.previousVerb)) {
    // A full list has no room for the verb: its last word is dropped.
    PrependWord(words, p.previousVerb);
    return;
  }
  const Phrase phrase = LookAhead(game, game.turn.remainingLine);
  if (phrase.missing) {
    ComplainNoPhrase(game, p.previousVerb, words[1]);
    return;
  }
  SetWords(words, {p.previousVerb, words[1], phrase.preposition, phrase.object});
}

// VERB [ADJECTIVE] NOUN [PREPOSITION [ADJECTIVE] OBJECT], or VERB
// PREPOSITION [ADJECTIVE] NOUN, where the noun is also the object.
void CheckVerbSentence(Game& game, WordList& words) {
  ParsedCommand& c = game.parser.command;
  c.nounAdjective = TakeAdjective(game, words, 2);
  if (IsNounWord(game, words[2])) {
    if (words.count <= 2) return;
    if (!IsPreposition(words[3])) {
      Complain(game, words[3], " as a preposition");
      return;
    }
    c.objectAdjective = TakeAdjective(game, words, 4);
    if (!words[4].empty() && !IsNounWord(game, words[4])) Complain(game, words[4], " as the object of a preposition.");
    return;
  }
  if (IsPreposition(words[2])) {
    const WordText adjective = TakeAdjective(game, words, 3);
    if (!IsNounWord(game, words[3])) {
      Complain(game, words[3], " as the object of a preposition.");
      return;
    }
    SetWords(words, {words[1], words[3], words[2], words[3]});
    c.nounAdjective = adjective;
    c.objectAdjective = adjective;
    return;
  }
  if (words[1] == "EXAMINE" && game.parser.playStarted) {
    WriteLine(game, "You see nothing unusual.");
    c.failed = true;
    return;
  }
  Complain(game, words[2], " as a noun.");
}

// IT, THEM, HIM and HER stand for the noun of the last parsed sentence.
void ReplacePronouns(ParserState& p) {
  ParsedCommand& c = p.command;
  if (IsPronoun(c.object)) {
    c.object = p.lastNounWord;
    c.objectAdjective = p.lastNounAdjective;
  }
  if (IsPronoun(c.noun)) {
    c.noun = p.lastNounWord;
    c.nounAdjective = p.lastNounAdjective;
  } else {
    p.lastNounWord = c.noun;
    p.lastNounAdjective = c.nounAdjective;
  }
}

void ResolveWords(Game& game) {
  ParserState& p = game.parser;
  ParsedCommand& c = p.command;
  p.adjectiveInUse = c.nounAdjective;
  if (!c.noun.empty()) {
    c.nounNum = ResolveNoun(game, c.noun);
    if (p.ambiguous && p.playStarted) AskWhich(game, WhichWord::kNoun);
  }
  p.adjectiveInUse = c.objectAdjective;
  if (!c.object.empty() && !c.failed) {
    c.objectNum = ResolveNoun(game, c.object, WordRole::kObject);
    if (p.ambiguous && p.playStarted) AskWhich(game, WhichWord::kObject);
  }
  if (c.failed) return;
  if (const WordText* name = NameOf(game, c.nounNum)) c.noun = *name;
  if (const WordText* name = NameOf(game, c.objectNum)) c.object = *name;
}

}  // namespace

bool IsNounWord(const Game& game, std::string_view word) {
  // An empty word would match two blanks in a row of a synonym list.
  return !word.empty() && (IsKnownNounWord(game, word) || IsCreatureWord(game, word));
}

bool NeedsObject(std::string_view verb) {
  return std::find(kNeedsObject.begin(), kNeedsObject.end(), verb) != kNeedsObject.end();
}

WordText TakeAdjective(const Game& game, WordList& words, int k) {
  const WordText adjective = words[k];
  const WordText named = words[k + 1];
  if (adjective.empty() || named.empty()) return {};
  const auto take = [&]() {
    RemoveWord(words, k);
    return adjective;
  };
  for (int n = kFirstNoun; n <= game.world.header.lastNoun; ++n) {
    if (NounAt(game, n).adjective == adjective && WordFits(game, n, named)) return take();
  }
  for (int n = kFirstCreature; n <= game.world.header.lastCreature; ++n) {
    if (CreatureAt(game, n).adjective == adjective && WordFits(game, n, named)) return take();
  }
  return {};
}

void ParseSentence(Game& game, const LineText& sentence) {
  ParserState& p = game.parser;
  ParsedCommand& c = p.command;
  p.ambiguous = false;
  c = ParsedCommand{};
  if (p.playStarted) WriteEmptyLine(game);
  // A sentence without a word (blanks or punctuation only) is as empty as
  // no sentence at all.
  if (FirstWord(sentence).empty()) {
    WriteLine(game, "Eh?");
    c.failed = true;
    return;
  }
  WordList words;
  if (Tokenise(game, sentence, words)) c.failed = true;
  const bool starts_with_verb = NormaliseVerb(game, words);
  const bool several = game.turn.severalSentences || game.turn.moreSentences;
  if (!starts_with_verb) {
    if (several) {
      BorrowPreviousVerb(game, words);
    } else {
      Complain(game, words[1], " as a verb.");
    }
  } else if (words.count > 1 && !IsMovementVerb(game, words[1])) {
    // A movement verb keeps whatever follows it unchecked.
    CheckVerbSentence(game, words);
  }
  c.verb = words[1];
  c.noun = words[2];
  c.preposition = words[3];
  c.object = words[4];
  if (several && c.preposition.empty() && NeedsObject(c.verb)) {
    const Phrase phrase = LookAhead(game, game.turn.remainingLine);
    if (phrase.missing) {
      ComplainNoPhrase(game, c.verb, c.noun);
    } else {
      c.preposition = phrase.preposition;
      c.object = phrase.object;
    }
  }
  if (c.failed) return;
  ReplacePronouns(p);
  ResolveWords(game);
}

}  // namespace yol
