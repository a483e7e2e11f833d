// Actions that move the player, the creatures that follow him, and the exits
// of rooms: DO_GOTO, DO_GOTO_RANDOM, DO_GOTO_VAR, DO_START_FOLLOWING,
// DO_STOP_FOLLOWING, DO_SEND_FOLLOWERS, DO_FORGET_ROOM, DO_LINK_EXIT.
#pragma once

#include "engine/token_call.h"

namespace yol {

std::span<const ActionEntry> MovementActions();

// The exit index (0..11, in the record order of the exits) in the opposite
// direction; 0 for any other value.
int OppositeDirection(int direction);

}  // namespace yol
