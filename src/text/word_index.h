// Words looked up on every sentence (the verbs, the game's synonyms, the
// words of its things), filed in order once so that a lookup takes a few
// comparisons rather than a pass over every line of a vocabulary.
#pragma once

#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "text/words.h"

namespace yol {

class WordIndex {
 public:
  // Files `word` under `value`; a word filed again keeps its first value.
  void Add(std::string_view word, int value) {
    const auto at = words_.begin() + (Place(word) - words_.cbegin());
    if (at == words_.end() || at->first != word) words_.emplace(at, std::string(word), value);
  }
  void Clear() { words_.clear(); }
  bool empty() const { return words_.empty(); }

  // The value the word was filed under first; nothing for a word not filed.
  std::optional<int> Find(std::string_view word) const {
    const auto at = Place(word);
    if (at == words_.end() || at->first != word) return std::nullopt;
    return at->second;
  }

 private:
  // The first entry whose word is not before `word`.
  std::vector<std::pair<std::string, int>>::const_iterator Place(std::string_view word) const {
    return std::lower_bound(words_.begin(), words_.end(), word,
                            [](const auto& entry, std::string_view w) { return entry.first < w; });
  }

  std::vector<std::pair<std::string, int>> words_;  // in the order of their words
};

// Words each filed under any number of values, which a lookup gives in the
// order they were filed, each once. Looked up by a table of their hashes:
// the words are short, and most lookups are of a word filed.
class WordLists {
 public:
  void Clear() {
    filed_.clear();
    words_.clear();
    starts_.clear();
    values_.clear();
    slots_.clear();
  }
  // Files `word` under `value`; Close() files what was added since Clear()
  // for lookup.
  void Add(std::string_view word, int value) { filed_.emplace_back(std::string(word), value); }
  void Close() {
    std::stable_sort(filed_.begin(), filed_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [word, value] : filed_) {
      if (words_.empty() || word != words_.back()) {
        words_.push_back(std::move(word));
        starts_.push_back(values_.size());
      } else if (value == values_.back()) {
        continue;  // filed twice in a row for the word
      }
      values_.push_back(value);
    }
    starts_.push_back(values_.size());
    filed_.clear();
    std::size_t slots = 8;
    while (slots < 2 * words_.size()) slots *= 2;
    slots_.assign(slots, kNoWord);
    for (std::size_t k = 0; k < words_.size(); ++k) {
      std::size_t at = Hash(words_[k]) & (slots - 1);
      while (slots_[at] != kNoWord) at = (at + 1) & (slots - 1);
      slots_[at] = static_cast<int>(k);
    }
  }

  // The values the word was filed under; none for a word not filed.
  std::span<const int> Find(std::string_view word) const {
    if (slots_.empty()) return {};
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = Hash(word) & mask; slots_[at] != kNoWord; at = (at + 1) & mask) {
      const auto k = static_cast<std::size_t>(slots_[at]);
      if (SameWord(words_[k], word)) return Values(k);
    }
    return {};
  }

 private:
  static constexpr int kNoWord = -1;
  std::span<const int> Values(std::size_t k) const {
    return std::span<const int>(values_).subspan(starts_[k], starts_[k + 1] - starts_[k]);
  }
  static std::size_t Hash(std::string_view word) {
    std::size_t h = 2166136261u;
    for (const char c : word) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h ^ (h >> 15);
  }

  std::vector<std::pair<std::string, int>> filed_;  // added since Clear()
  std::vector<std::string> words_;                  // each once
  std::vector<std::size_t> starts_;                 // where each word's values begin, and the end
  std::vector<int> values_;
  std::vector<int> slots_;  // a word's place in words_ by its hash, or kNoWord
};

}  // namespace yol
