// Words looked up on every sentence (the verbs, the game's synonyms), filed
// in order once so that a lookup takes a few comparisons rather than a pass
// over every line of a vocabulary.
#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

}  // namespace yol
