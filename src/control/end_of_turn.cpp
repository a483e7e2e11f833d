#include "control/end_of_turn.h"

#include "control/creature_counters.h"
#include "narration/room_description.h"

namespace yol {

void EndTurn(Game& game) {
  World& w = game.world;
  DescribeRoom(game);
  RunCountersAndCreatures(game);
  if (!IsRoom(game, w.currentRoom)) return;  // no room, no marks to read
  const RoomRecord& room = RoomAt(game, w.currentRoom);
  w.gameWon = room.winsGame;
  w.gameEnded = room.endsGame;
  if (!w.playerDead) w.playerDead = room.killsPlayer;
}

}  // namespace yol
