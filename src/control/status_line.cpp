#include "control/status_line.h"

#include <algorithm>
#include <string_view>

#include "console/colours.h"
#include "platform/terminal.h"

namespace yol {

std::string StatusLineText(const Game& game, int score) {
  std::string line = std::string(50, ' ') + "SCORE:" + std::string(9, ' ') + "MOVE:" + std::string(10, ' ');
  const auto put = [&](std::size_t column, std::string_view text) {
    const std::size_t at = column - 1;
    line.replace(at, std::min(text.size(), line.size() - at), text.substr(0, line.size() - at));
  };
  if (IsRoom(game, game.world.currentRoom)) put(2, RoomAt(game, game.world.currentRoom).name);
  put(58, std::to_string(score));
  put(72, std::to_string(game.world.turnCount));
  return line;
}

void DrawStatusLine(Game& game, int score) {
  const std::string text = StatusLineText(game, score);
  StatusLine status;
  status.text = text;
  if (IsRoom(game, game.world.currentRoom)) status.room = RoomAt(game, game.world.currentRoom).name.view();
  status.score = score;
  status.moves = game.world.turnCount;
  game.platform.terminal->ShowStatus(status, StatusPair(game));
}

}  // namespace yol
