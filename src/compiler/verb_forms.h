// The words a player may type for the built-in verbs besides their names:
// abbreviations, standard synonyms and two-word forms. The player turns them
// into the verb before any command is matched, so a command answers the
// verb, never the word typed.
#pragma once

#include <span>
#include <string_view>

namespace yol::compiler {

struct VerbForm {
  std::string_view typed;  // upper case; two words for a two-word form
  std::string_view verb;   // the verb of the vocabulary it stands for
};

std::span<const VerbForm> BuiltInVerbForms();

// The verb a one-word form stands for ("TAKE" -> "GET"), "" when none.
std::string_view BuiltInVerbFor(std::string_view upper_word);

}  // namespace yol::compiler
