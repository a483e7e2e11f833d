#include "parser/normalise_verb.h"

#include <array>
#include <string>
#include <utility>

#include "format/verb_forms.h"
#include "parser/vocabulary.h"
#include "text/words.h"

namespace yol {
namespace {

// Rows with fewer words leave empty places in the array; these are skipped so that an empty word
// fits no row.
template <std::size_t N>
bool OneOf(const std::array<std::string_view, N>& words, std::string_view word) {
  for (std::string_view w : words) {
    if (!w.empty() && SameWord(w, word)) return true;
  }
  return false;
}

bool RowFits(const VerbSynonymRow& row, std::string_view w1, std::string_view w2) {
  return OneOf(row.first, w1) && (row.second[0].empty() || OneOf(row.second, w2));
}

// The verb whose synonym line holds the word (the last such verb), 0 for
// none. Once play has started the lines stay as they are, and their words
// are looked up in an index made from them.
int GameSynonymVerb(Game& game, const WordText& word) {
  ParserState& p = game.parser;
  if (!p.playStarted) {
    int verb = 0;
    for (int v = 1; v <= kLastVerb; ++v) {
      if (ContainsBlankedWord(game.world.header.verbSynonyms[v], word)) verb = v;
    }
    return verb;
  }
  if (!p.synonymsFiled) {
    p.synonymVerbs.Clear();
    // The last line to hold a word wins, so the lines are filed last first.
    for (int v = kLastVerb; v >= 1; --v) {
      ForEachBlankedWord(game.world.header.verbSynonyms[v], [&](std::string_view w) { p.synonymVerbs.Add(w, v); });
    }
    p.synonymsFiled = true;
  }
  return p.synonymVerbs.Find(word).value_or(0);
}

}  // namespace

bool NormaliseVerb(Game& game, WordList& words) {
  ParserState& p = game.parser;
  p.typedVerb = " ";
  WordText w1 = words[1];
  for (const VerbAbbreviation& a : VerbAbbreviations()) {
    if (w1 == a.typed) {
      w1 = WordText::Cut(a.verb);
      break;
    }
  }
  for (const VerbSynonymRow& row : VerbSynonymRows()) {
    if (!RowFits(row, w1, words[2])) continue;
    p.typedVerb = row.typed.empty() ? w1 : WordText::Cut(row.typed);
    w1 = WordText::Cut(row.verb);
    if (row.removeSecond) RemoveWord(words, 2);
    break;
  }
  // The game's own synonyms, then the room's key words. An empty word would
  // match two blanks in a row, so only a real word is looked up.
  const WordText w = w1;
  if (!w.empty()) {
    if (const int v = GameSynonymVerb(game, w); v != 0) {
      p.typedVerb = w;
      w1 = p.verbVocabulary[v];
    }
    if (p.playStarted && IsRoom(game, game.world.currentRoom)) {
      const RoomRecord& room = RoomAt(std::as_const(game), game.world.currentRoom);
      if (ContainsBlankedWord(room.keyWords, w)) {
        p.typedVerb = w;
        w1 = room.keyVerb;
      }
    }
  }
  if (w1 == kLastVerbForm.typed) w1 = WordText::Cut(kLastVerbForm.verb);
  if (words.count >= 1) words.Set(1, w1);
  const bool is_verb = IsVerb(game, w1);
  if (is_verb) {
    if (p.typedVerb == " ") p.typedVerb = w1;
  } else {
    p.typedVerb = p.previousVerb;
  }
  p.typedVerb = WordText::Cut(LowerCase(p.typedVerb));
  return is_verb;
}

}  // namespace yol
