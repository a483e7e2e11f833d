// The actions that stop or turn the interpreter: DO_KILL_PLAYER,
// DO_REDIRECT, DO_NEXT_COMMAND, DO_STOP_COMMANDS, DO_END_TURN.
#pragma once

#include "engine/token_call.h"

namespace yol {

std::span<const ActionEntry> FlowActions();

}  // namespace yol
