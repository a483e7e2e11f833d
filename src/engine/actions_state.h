// Actions on the game's numbers and marks: DO_VAR_GETS_ROOM to
// DO_VAR_GETS_OBJECT, DO_ADD_POINTS, DO_SUB_POINTS, DO_FLAG_SET to
// DO_VAR_FROM_OBJECT_WORD, DO_WIN_HERE, DO_END_HERE.
#pragma once

#include <string_view>

#include "engine/token_call.h"

namespace yol {

std::span<const ActionEntry> StateActions();

// A word read as a whole as a 16-bit number: leading blanks, an optional
// sign, then decimal digits to its end ("$" before them: hexadecimal). An
// empty word or one holding anything else gives 0.
Int16 WordAsNumber(std::string_view word);

}  // namespace yol
