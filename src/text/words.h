// Word operations on the program's short texts, shared by the parser and the
// rest of the game. All work on upper-case text; comparisons are exact.
#pragma once

#include <cstddef>
#include <string_view>

#include "format/fixed_text.h"

namespace yol {

// Digits, letters of both cases and ":;<=>?@[\]^_`" (codes 48 to 122).
constexpr bool IsWordChar(char c) {
  const auto code = static_cast<unsigned char>(c);
  return code >= 48 && code <= 122;
}

constexpr char UpperChar(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
constexpr char LowerChar(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Whether two words are the same. Asked for every thing, verb and metacommand
// on every turn, where the words are short and mostly differ at once, so it
// compares in line rather than through a library call.
constexpr bool SameWord(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

// Leading and trailing blanks removed, "a".."z" upper-cased, cut to 80.
LineText TrimUpper(std::string_view text);
// "A".."Z" lower-cased; nothing else changes.
std::string LowerCase(std::string_view text);
// "a".."z" upper-cased; nothing else changes.
std::string UpperCase(std::string_view text);
// How much of a line being typed Ctrl-W keeps: all before the blanks at its
// end and the word before them.
inline std::size_t KeptByEraseWord(std::string_view typed) {
  std::size_t keep = typed.size();
  while (keep > 0 && typed[keep - 1] == ' ') --keep;
  while (keep > 0 && typed[keep - 1] != ' ') --keep;
  return keep;
}
// The first run of word characters, cut to 22; empty when there is none.
WordText FirstWord(std::string_view text);
// What follows the first word, then one blank; one blank when there is no word.
LineText RestAfterFirstWord(std::string_view text);
// The 16-bit value of the first run of digits (at most 10 of them); 0 when
// there is none or the value is 2147483648 or more.
Int16 FirstNumber(std::string_view text);
// The first position from `position` on (0-based, below `limit`) that holds a
// word character; `limit` when there is none.
std::size_t SkipToWord(std::string_view text, std::size_t position, std::size_t limit);
// Replaces every occurrence of old_text, searching again from the start after
// each replacement; the text is cut to 80 after each one. old_text and
// new_text are cut to 22 first; lower_new lower-cases new_text.
LineText ReplaceAll(std::string_view old_text, std::string_view new_text, std::string_view text,
                    bool lower_new = false);

// Whether the text holds the word with a blank on each side (" WORD "), as
// the synonym and key-word lists hold their words. For an empty word that is
// two blanks in a row. Asked for every verb's synonyms on every sentence,
// most of them too short to hold the word, so that test is in line.
bool FindBlankedWord(std::string_view text, std::string_view word);
inline bool ContainsBlankedWord(std::string_view text, std::string_view word) {
  if (!word.empty() && text.size() < word.size() + 2) return false;  // no room for the blanks around it
  return FindBlankedWord(text, word);
}
// Calls visit(word) for every word the text holds with a blank on each side:
// the words ContainsBlankedWord finds in it.
template <typename Visit>
void ForEachBlankedWord(std::string_view text, Visit visit) {
  for (std::size_t blank = text.find(' '); blank != std::string_view::npos;) {
    const std::size_t next = text.find(' ', blank + 1);
    if (next == std::string_view::npos) return;
    if (next > blank + 1) visit(text.substr(blank + 1, next - blank - 1));
    blank = next;
  }
}

}  // namespace yol
