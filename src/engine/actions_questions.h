// Actions that ask the player: DO_ASK_NUMBER and DO_ASK_QUESTION. Both read
// through the one line reader, so at the end of the input the game ends as
// at every other prompt.
#pragma once

#include "engine/token_call.h"

namespace yol {

std::span<const ActionEntry> QuestionActions();

}  // namespace yol
