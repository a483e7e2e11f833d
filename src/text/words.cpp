#include "text/words.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

namespace yol {

LineText TrimUpper(std::string_view text) {
  std::size_t first = 0;
  while (first < text.size() && text[first] == ' ') ++first;
  std::size_t last = text.size();
  while (last > first && text[last - 1] == ' ') --last;
  return LineText::Cut(UpperCase(text.substr(first, last - first)));
}

std::string LowerCase(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = LowerChar(c);
  return out;
}

std::string UpperCase(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = UpperChar(c);
  return upper;
}

WordText FirstWord(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && !IsWordChar(text[i])) ++i;
  std::size_t j = i;
  while (j < text.size() && IsWordChar(text[j])) ++j;
  return WordText::Cut(text.substr(i, j - i));
}

LineText RestAfterFirstWord(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && !IsWordChar(text[i])) ++i;
  if (i == text.size()) return LineText(" ");
  // The rest starts after the first word as FirstWord gives it, so the
  // letters of a word longer than 22 beyond the cut stay in the rest.
  std::size_t j = i;
  while (j < text.size() && j - i < WordText::kCapacity && IsWordChar(text[j])) ++j;
  std::string rest(text.substr(j));
  rest.push_back(' ');
  return LineText::Cut(rest);
}

std::size_t SkipToWord(std::string_view text, std::size_t position, std::size_t limit) {
  limit = std::min(limit, text.size());
  while (position < limit && !IsWordChar(text[position])) ++position;
  return std::min(position, limit);
}

Int16 FirstNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && !(text[i] >= '0' && text[i] <= '9')) ++i;
  if (i == text.size()) return 0;
  long long value = 0;
  for (std::size_t n = 0; i < text.size() && n < 10 && text[i] >= '0' && text[i] <= '9'; ++i, ++n) {
    value = value * 10 + (text[i] - '0');
  }
  if (value >= 2147483648LL) return 0;
  return Wrap16(value);
}

LineText ReplaceAll(std::string_view old_text, std::string_view new_text, std::string_view text, bool lower_new) {
  // Most texts hold none of the words looked for: they stay as they are.
  const std::string_view old_word = old_text.substr(0, WordText::kCapacity);
  const std::size_t first = old_word.empty() ? std::string_view::npos : text.find(old_word);
  if (first == std::string_view::npos) return LineText::Cut(text);
  // Worked in place, without the heap: markers are replaced in every line a
  // game shows.
  std::array<char, WordText::kCapacity> replacement_chars;  // NOLINT: only what is written is read
  const std::size_t replacement_size = std::min(new_text.size(), WordText::kCapacity);
  for (std::size_t k = 0; k < replacement_size; ++k) {
    replacement_chars[k] = lower_new ? LowerChar(new_text[k]) : new_text[k];
  }
  const std::string_view replacement(replacement_chars.data(), replacement_size);
  if (replacement.find(old_word) != std::string_view::npos) return LineText::Cut(text);
  // Room for a line and one replacement before the cut.
  std::array<char, LineText::kCapacity + WordText::kCapacity> out;  // NOLINT: as above
  std::size_t size = std::min(text.size(), LineText::kCapacity);
  std::copy_n(text.data(), size, out.data());
  // The search starts again from the start after each replacement: no text
  // before the replacement changed, so it is looked for again only where it
  // would overlap the new text or follow it. A replacement holding the old
  // text would never end; the callers' texts never do, and the bound keeps
  // any other pair from running away.
  int budget = 4096;
  for (auto at = first + old_word.size() <= size ? first : std::string_view::npos;
       at != std::string_view::npos && budget-- > 0;) {
    const std::size_t after = at + old_word.size();
    std::memmove(out.data() + at + replacement.size(), out.data() + after, size - after);
    std::copy_n(replacement.data(), replacement.size(), out.data() + at);
    size = std::min(size - old_word.size() + replacement.size(), LineText::kCapacity);
    at = std::string_view(out.data(), size).find(old_word, at >= old_word.size() ? at + 1 - old_word.size() : 0);
  }
  return LineText::Cut(std::string_view(out.data(), size));
}

bool FindBlankedWord(std::string_view text, std::string_view word) {
  if (word.empty()) return text.find("  ") != std::string_view::npos;
  for (auto at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1)) {
    if (at > 0 && text[at - 1] == ' ' && at + word.size() < text.size() && text[at + word.size()] == ' ') return true;
  }
  return false;
}

}  // namespace yol
