// The two steps every typed command line goes through before it is split
// into sentences: punctuation and word pairs rewritten, and the creature the
// line speaks to taken off its front.
#pragma once

#include "world/game.h"

namespace yol {

// "," and ";" become " AND ", runs of blanks one blank, and a few word pairs
// are joined ("IN TO", "NEAR BY", "NEXT TO").
LineText CleanUpLine(const LineText& line);

// Sets AddressedCreature and AddressedName from the line's first word (a
// creature's name, or ANYONE, ANYBODY, EVERYONE, EVERYBODY) and removes it.
LineText TakeAddressee(Game& game, const LineText& line);

}  // namespace yol
