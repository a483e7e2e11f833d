#include "format/status_line.h"

namespace yol {
namespace {

// The text from a column up to the next blank.
std::string NumberAt(std::string_view text, std::size_t column) {
  if (text.size() < column) return {};
  std::string_view rest = text.substr(column - 1);
  return std::string(rest.substr(0, rest.find(' ')));
}

}  // namespace

StatusFields SplitStatusLine(std::string_view text) {
  StatusFields fields;
  std::string_view room = text.substr(std::min<std::size_t>(1, text.size()), 49);
  while (!room.empty() && room.back() == ' ') room.remove_suffix(1);
  fields.room = room;
  fields.score = NumberAt(text, 58);
  fields.moves = NumberAt(text, 72);
  return fields;
}

}  // namespace yol
