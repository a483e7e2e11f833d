#include "control/status_line.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "console/colours.h"
#include "platform/terminal.h"

namespace yol {

namespace {

// The status line's text: the room's name at column 2, the score at column
// 58 and the moves at column 72 over the 80-column template.
std::string StatusLineText(std::string_view room, int score, int moves) {
  std::string line = std::string(50, ' ') + "SCORE:" + std::string(9, ' ') + "MOVE:" + std::string(10, ' ');
  const auto put = [&](std::size_t column, std::string_view text) {
    const std::size_t at = column - 1;
    line.replace(at, std::min(text.size(), line.size() - at), text.substr(0, line.size() - at));
  };
  put(2, room);
  put(58, std::to_string(score));
  put(72, std::to_string(moves));
  return line;
}

}  // namespace

void DrawStatusLine(Game& game, int score) {
  if (!game.platform.terminal->ShowsStatus()) return;
  const World& w = game.world;
  StatusLine status;
  // Read through the const game: drawing the status reaches no record.
  if (IsRoom(game, w.currentRoom)) status.room = RoomAt(std::as_const(game), w.currentRoom).name.view();
  status.score = score;
  status.moves = w.turnCount;
  const std::string text = StatusLineText(status.room, score, w.turnCount);
  status.text = text;
  game.platform.terminal->ShowStatus(status, StatusPair(game));
}

}  // namespace yol
