// The words a player may type for the built-in verbs besides their names,
// as the player's own table has them (format/verb_forms.h).
#pragma once

#include <span>
#include <string_view>

#include "format/verb_forms.h"

namespace yol::compiler {

using yol::VerbForm;

inline std::span<const VerbForm> BuiltInVerbForms() { return VerbForms(); }

// The verb a one-word form stands for ("TAKE" -> "GET"), "" when none.
std::string_view BuiltInVerbFor(std::string_view upper_word);

}  // namespace yol::compiler
