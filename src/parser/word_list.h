// The parser's list of the words of one sentence: at most twelve, numbered
// from 1, each cut to 22 characters; and the word classes it sorts them by.
#pragma once

#include <array>
#include <string_view>

#include "format/fixed_text.h"

namespace yol {

inline constexpr int kMaxSentenceWords = 12;

struct WordList {
  std::array<WordText, kMaxSentenceWords + 1> entries{};  // entry 0 is unused
  int count = 0;

  // Entry k; an empty word outside 1 .. 12.
  WordText operator[](int k) const { return k >= 1 && k <= kMaxSentenceWords ? entries[k] : WordText(); }
  void Set(int k, const WordText& word) {
    if (k >= 1 && k <= kMaxSentenceWords) entries[k] = word;
  }
};

// "THE", "PLEASE", "NOW", "A", "AN", "ITS", "MY": dropped from every sentence.
bool IsNoiseWord(std::string_view word);
// The 23 words that may stand between a noun and an object.
bool IsPreposition(std::string_view word);

// Removes entry k (1 .. count): the later entries move down one place.
void RemoveWord(WordList& words, int k);
// Puts the word in front: every entry moves one place up. A full list loses
// its last word to make room.
void PrependWord(WordList& words, const WordText& word);

// Splits the text into its words (a word starts with a character of code 48
// to 122 and goes on with such characters or apostrophes), keeping the first
// twelve, then drops the noise words. True when a thirteenth word was left.
bool SplitWords(std::string_view text, WordList& words);

}  // namespace yol
