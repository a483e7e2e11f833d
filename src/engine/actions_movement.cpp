#include "engine/actions_movement.h"

#include <algorithm>
#include <array>
#include <string>

#include "console/output.h"
#include "world/placement.h"

namespace yol {
namespace {

// More draws than any range of rooms needs; a damaged stream cannot make the
// random walk run on.
constexpr int kMaxDraws = 1000;

// The player goes to a room with the creatures that follow him. He sees no
// "SPECIAL" text and the room keeps its Seen flag; the room description at
// the end of the sentence shows it.
void TakePlayerTo(Game& game, int room) {
  if (!IsRoom(game, room)) return;
  MoveFollowers(game, game.world.currentRoom, room);
  game.world.currentRoom = static_cast<ObjectNumber>(room);
}

Flow Goto(const TokenCall& c) {
  TakePlayerTo(c.game, c.p1);
  return Flow::kGoOn;
}

// A room drawn from P1 to P2 other than the current one. Where the range
// holds no other room, the player stays where he is, since drawing again
// would never end.
Flow GotoRandom(const TokenCall& c) {
  Game& game = c.game;
  const int room = game.world.currentRoom;
  const int low = std::max<int>(c.p1, kFirstRoom);
  const int high = std::min<int>(std::max(c.p1, c.p2), game.world.header.roomCount);
  if (low > high || (low == high && low == room)) return Flow::kGoOn;
  for (int draw = 0; draw < kMaxDraws; ++draw) {
    const int r = low + game.Random(high - low + 1);
    if (r != room) {
      TakePlayerTo(game, r);
      return Flow::kGoOn;
    }
  }
  TakePlayerTo(game, low != room ? low : low + 1);
  return Flow::kGoOn;
}

Flow GotoVar(const TokenCall& c) {
  if (IsVariable(c.p1)) TakePlayerTo(c.game, c.game.world.variables[c.p1]);
  return Flow::kGoOn;
}

Flow SetFollowing(const TokenCall& c, bool follows) {
  if (IsCreature(c.game, c.p1)) CreatureAt(c.game, c.p1).follows = follows;
  return Flow::kGoOn;
}
Flow StartFollowing(const TokenCall& c) { return SetFollowing(c, true); }
Flow StopFollowing(const TokenCall& c) { return SetFollowing(c, false); }

Flow SendFollowers(const TokenCall& c) {
  if (IsRoom(c.game, c.p1)) MoveFollowers(c.game, c.game.world.currentRoom, c.p1);
  return Flow::kGoOn;
}

Flow ForgetRoom(const TokenCall& c) {
  RoomAt(c.game, c.game.world.currentRoom).seen = false;
  return Flow::kGoOn;
}

// Links the current room's exit P1 (1 north .. 12 exit) to room P2 and that
// room's opposite exit back; P2 of 0 unlinks both ends.
Flow LinkExit(const TokenCall& c) {
  Game& game = c.game;
  if (c.p1 < 1 || c.p1 > kExitCount) return Flow::kGoOn;
  if (c.p2 != 0 && !IsRoom(game, c.p2)) return Flow::kGoOn;
  const int d = c.p1 - 1;
  const int o = OppositeDirection(d);
  const int room = game.world.currentRoom;
  const int old = RoomAt(game, room).exits[d];
  if (c.trace) {
    WriteLine(game, "Direction   = " + std::to_string(d));
    WriteLine(game, "Opposite    = " + std::to_string(o));
    WriteLine(game, "Target Room = " + std::to_string(c.p2));
    WriteLine(game, "Linked Room = " + std::to_string(old));
  }
  if (c.p2 == 0) {
    RoomAt(game, room).exits[d] = 0;
    // An old exit that names no room has no far end to unlink.
    if (IsRoom(game, old)) RoomAt(game, old).exits[o] = 0;
  } else {
    RoomAt(game, room).exits[d] = c.p2;
    RoomAt(game, c.p2).exits[o] = static_cast<Int16>(room);
  }
  return Flow::kGoOn;
}

constexpr std::array<ActionEntry, 8> kEntries = {{
    {92, "DO_GOTO", Goto},
    {93, "DO_GOTO_RANDOM", GotoRandom},
    {97, "DO_GOTO_VAR", GotoVar},
    {124, "DO_START_FOLLOWING", StartFollowing},
    {125, "DO_STOP_FOLLOWING", StopFollowing},
    {126, "DO_SEND_FOLLOWERS", SendFollowers},
    {147, "DO_FORGET_ROOM", ForgetRoom},
    {153, "DO_LINK_EXIT", LinkExit},
}};

}  // namespace

std::span<const ActionEntry> MovementActions() { return kEntries; }

int OppositeDirection(int direction) {
  constexpr std::array<int, kExitCount> kOpposite = {1, 0, 3, 2, 7, 6, 5, 4, 9, 8, 11, 10};
  if (direction < 0 || direction >= kExitCount) return 0;
  return kOpposite[direction];
}

}  // namespace yol
