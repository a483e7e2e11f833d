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
  game.platform.terminal->ShowStatusLine(StatusLineText(game, score), StatusPair(game));
}

}  // namespace yol
