// The metacommand interpreter: finds the game's commands filed under the
// sentence's verb (or under the creature spoken to), keeps those whose verb,
// noun and object words fit, and runs their token streams: conditions
// combined with NOT and OR, then actions, which may stop the commands, end
// the turn or redirect the sentence to another verb's commands. With flag 0
// set it traces everything it considers on GameOutput.
#pragma once

#include "world/game.h"

namespace yol {

// One call for one sentence. The three words are read for matching and
// rewritten by a redirection.
void RunMetacommands(Game& game, WordText& verb, WordText& noun, WordText& object);

}  // namespace yol
