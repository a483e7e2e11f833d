// The three colour pairs of the screen (normal text, typed text, status line)
// and the COLORS command that sets them.
#pragma once

#include <string_view>

#include "platform/terminal.h"
#include "world/game.h"

namespace yol {

// The colour number of a colour name ("BLACK" .. "WHITE"), -1 for any other word.
int ColourNumber(std::string_view word);

// Interprets a COLORS command line or a title-file colour line, then clears
// the current text window.
void ApplyColours(Game& game, std::string_view line);

void UseTextColours(Game& game);
void UseInputColours(Game& game);
// The colours of each pair as the screen shows them (the fixed monochrome
// attributes on a display without colours).
TextColours TextPair(const Game& game);
TextColours InputPair(const Game& game);
TextColours StatusPair(const Game& game);

}  // namespace yol
