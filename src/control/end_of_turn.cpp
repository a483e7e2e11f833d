/*
 * Closes a turn in a fixed order: description first, then HostilityTurn, and last the marks of
 * whatever room is current by then.
 */
#include "control/end_of_turn.h"

#include "narration/room_description.h"
#include "verbs/creature_counters.h"

namespace yol {

void EndTurn(Game& game) {
  World& w = game.world;
  DescribeRoom(game);
  HostilityTurn(game);
  if (!IsRoom(game, w.currentRoom)) return;  // no room, no marks to read
  const RoomRecord& room = RoomAt(game, w.currentRoom);
  w.gameWon = room.winsGame;
  w.gameEnded = room.endsGame;
  // An earlier death stands, whereas the two flags above are overwritten on each reading.
  if (!w.playerDead) w.playerDead = room.killsPlayer;
}

}  // namespace yol
