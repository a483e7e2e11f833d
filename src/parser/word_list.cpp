/*
 * Splits a sentence into a list numbered from 1 and edits that list in place. Entries beyond count
 * stay empty, so a caller may read a fixed position without checking count first.
 */
#include "parser/word_list.h"

#include <algorithm>

#include "text/words.h"

namespace yol {
namespace {

constexpr std::array<std::string_view, 7> kNoiseWords = {"THE", "PLEASE", "NOW", "A", "AN", "ITS", "MY"};

constexpr std::array<std::string_view, 23> kPrepositions = {
    "IN",     "ON",    "OFF",    "UP",     "DOWN",  "THRU", "THROUGH", "INSIDE", "NEAR", "BESIDE", "BY", "UNDER",
    "OVER",   "ACROSS", "BEHIND", "ANY",   "ABOUT", "AT",   "FROM",    "FOR",    "WITH", "INTO",   "TO",
};

bool IsWordPart(char c) { return IsWordChar(c) || c == '\''; }

}  // namespace

bool IsNoiseWord(std::string_view word) {
  return std::find(kNoiseWords.begin(), kNoiseWords.end(), word) != kNoiseWords.end();
}

bool IsPreposition(std::string_view word) {
  return std::find(kPrepositions.begin(), kPrepositions.end(), word) != kPrepositions.end();
}

void RemoveWord(WordList& words, int k) {
  if (k < 1 || k > words.count) return;
  for (int i = k; i < words.count; ++i) words.entries[i] = words.entries[i + 1];
  // The last word now stands twice, so its old place is blanked.
  words.entries[words.count] = WordText();
  --words.count;
}

void PrependWord(WordList& words, const WordText& word) {
  words.count = std::min(words.count + 1, kMaxSentenceWords);
  // Runs from the top down so that each entry is copied before it is overwritten.
  for (int i = words.count; i > 1; --i) words.entries[i] = words.entries[i - 1];
  words.entries[1] = word;
}

bool SplitWords(std::string_view text, WordList& words) {
  words = WordList{};
  bool too_many = false;
  std::size_t at = SkipToWord(text, 0, text.size());
  while (at < text.size()) {
    // Noise words still hold places here: twelve other words and a THE are too many.
    if (words.count == kMaxSentenceWords) {
      too_many = true;
      break;
    }
    std::size_t end = at + 1;
    while (end < text.size() && IsWordPart(text[end])) ++end;
    words.entries[++words.count] = WordText::Cut(text.substr(at, end - at));
    at = SkipToWord(text, end, text.size());
  }
  // Runs backwards because a removal shifts later entries down: going forwards, the THE of PLEASE
  // THE would slide into place 1 and be missed.
  for (int k = words.count; k >= 1; --k) {
    if (IsNoiseWord(words.entries[k])) RemoveWord(words, k);
  }
  return too_many;
}

}  // namespace yol
