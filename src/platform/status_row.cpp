#include "platform/status_row.h"

#include <algorithm>

namespace yol {

std::string NarrowStatusText(const std::string& room, int score_number, int moves_number, int width) {
  const std::string score = std::to_string(score_number), moves = std::to_string(moves_number);
  const auto columns = static_cast<std::size_t>(std::max(width, 0));
  std::string right = "SCORE: " + score + "  MOVE: " + moves + " ";
  if (right.size() + 12 > columns) right = "S:" + score + " M:" + moves + " ";
  std::string row(columns, ' ');
  if (right.size() + 2 > columns) {
    // As much of the score and moves as fits, at the right edge.
    const std::size_t keep = std::min(columns, right.size());
    row.replace(columns - keep, keep, right.substr(right.size() - keep));
    return row;
  }
  const std::size_t room_room = columns - right.size() - 2;  // a blank before the score
  row.replace(1, std::min(room.size(), room_room), room.substr(0, room_room));
  row.replace(columns - right.size(), right.size(), right);
  return row;
}

}  // namespace yol
