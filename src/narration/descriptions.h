// The game's long texts: read from the description file by range, with the
// "#VAR"/"#CTR" and "$NOUN$"-style markers replaced, written with paging.
#pragma once

#include <string_view>

#include "world/game.h"

namespace yol {

// Shows the text of the kind ("ROOM_DESCR", "MESSAGE", ...) for the number,
// or the short-description fallback; an open noun's contents follow. A
// description file that cannot be read throws FormatError.
void ShowDescription(Game& game, std::string_view kind, int number);

// The markers of one line replaced.
LineText SubstituteMarkers(Game& game, LineText line);

}  // namespace yol
