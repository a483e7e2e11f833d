#include "compiler/command_items.h"

#include "format/tokens.h"

namespace yol::compiler {

std::vector<CommandItem> ItemsOf(const CommandRecord& record) {
  const auto& counts = TokenParameterCounts();
  std::vector<CommandItem> items;
  bool negated = false, after_or = false;
  for (int w = 0; w < kTokenWords;) {
    const int token = record.tokens[static_cast<std::size_t>(w)] & 0xFF;
    if (token >= kTokenCount) break;
    const int count = counts[static_cast<std::size_t>(token)];
    if (w + count >= kTokenWords) break;
    const Int16 a = count >= 1 ? record.tokens[static_cast<std::size_t>(w + 1)] : Int16{0};
    const Int16 b = count >= 2 ? record.tokens[static_cast<std::size_t>(w + 2)] : Int16{0};
    w += 1 + count;
    if (token == kTokenNot) {
      negated = true;
      continue;
    }
    if (token == kTokenOr) {
      after_or = true;
      continue;
    }
    if (token == 0 && a == 0) break;  // IF_ROOM_EQ of no room: the stream has ended
    items.push_back({token, negated, after_or, a, b});
    negated = false;
  }
  return items;
}

bool RedirectsFirst(const std::vector<CommandRecord>& records, std::size_t index) {
  if (index + 1 >= records.size() || !IsRedirectionTarget(records[index + 1])) return false;
  for (const auto& item : ItemsOf(records[index])) {
    if (item.token >= kFirstAction) return item.token == 127;
  }
  return false;
}

bool IsAnyWord(const WordText& word) { return word == "ANY"; }

}  // namespace yol::compiler
