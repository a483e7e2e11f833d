// UNDO: a command line of that one word takes back the last command line
// that changed the game, as far back as the last 100 such lines. It never
// reaches the parser and counts no move; a game whose own words use UNDO
// keeps its meaning.
#pragma once

#include "world/game.h"

namespace yol {

// True when the cleaned command line is UNDO for this game (after
// NoteLineStarts).
bool IsUndoLine(const Game& game, const LineText& cleaned);

// The UNDO command: "Taken back: " and the line, or that there is nothing
// to take back; then the room as LOOK shows it. (After NoteLineStarts.)
void TakeBackLastLine(Game& game);

// Before and after every other command line, so that UNDO can take it back:
// NoteLineStarts before every command line, NoteLinePlayed after it.
void NoteLineStarts(Game& game);
void NoteLinePlayed(Game& game, const LineText& typed);

}  // namespace yol
