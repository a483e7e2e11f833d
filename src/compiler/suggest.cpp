#include "compiler/suggest.h"

#include <algorithm>

namespace yol::compiler {
namespace {

char Lower(char ch) { return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch; }

}  // namespace

int EditDistance(std::string_view a, std::string_view b) {
  // Optimal string alignment: substitutions, insertions, deletions and
  // swaps of two neighbours each cost one.
  const std::size_t n = a.size(), m = b.size();
  std::vector<std::vector<int>> d(n + 1, std::vector<int>(m + 1, 0));
  for (std::size_t i = 0; i <= n; ++i) d[i][0] = static_cast<int>(i);
  for (std::size_t j = 0; j <= m; ++j) d[0][j] = static_cast<int>(j);
  for (std::size_t i = 1; i <= n; ++i) {
    for (std::size_t j = 1; j <= m; ++j) {
      const int cost = Lower(a[i - 1]) == Lower(b[j - 1]) ? 0 : 1;
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
      if (i > 1 && j > 1 && Lower(a[i - 1]) == Lower(b[j - 2]) && Lower(a[i - 2]) == Lower(b[j - 1])) {
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
      }
    }
  }
  return d[n][m];
}

std::string Nearest(std::string_view typed, const std::vector<std::string>& candidates) {
  const int most = std::max<int>(1, static_cast<int>(typed.size()) / 3);
  std::string best;
  int best_distance = most + 1;
  for (const auto& c : candidates) {
    // A name with more typed after it ("gate_lane" for "gate") is near too.
    const std::size_t shorter = std::min(typed.size(), c.size());
    bool prefix = shorter >= 3;
    for (std::size_t k = 0; prefix && k < shorter; ++k) prefix = Lower(typed[k]) == Lower(c[k]);
    const std::size_t longer = std::max(typed.size(), c.size());
    if (!prefix && longer - shorter > static_cast<std::size_t>(most)) continue;  // too far apart to be near
    const int distance = prefix ? most : EditDistance(typed, c);
    if (distance < best_distance) {
      best_distance = distance;
      best = c;
    }
  }
  return best;
}

}  // namespace yol::compiler
