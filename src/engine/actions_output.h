// Actions that show something or take time: DO_MESSAGE_VAR,
// DO_RANDOM_MESSAGE, DO_LIST_CONTENTS, DO_FINAL_REPORT, DO_INVENTORY to
// DO_DESCRIBE, DO_MESSAGE, DO_BLANK_LINE, DO_TONE.
#pragma once

#include "engine/token_call.h"

namespace yol {

std::span<const ActionEntry> OutputActions();

}  // namespace yol
