// The question asked when a word of the sentence fits two or more things
// that are here: "Which ..., the ... or the ...?", and the player's answer.
#pragma once

#include "world/game.h"

namespace yol {

enum class WhichWord { kNoun, kObject };

// Asks about the sentence's noun or object word with the candidates of the
// last ResolveNoun; the answer sets NounNum or ObjectNum, or the sentence
// fails when the answer names none of them (or there were too many to ask).
void AskWhich(Game& game, WhichWord which);

}  // namespace yol
