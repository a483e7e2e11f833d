// Moving through the exits of rooms, and listing them.
#pragma once

#include "world/game.h"

namespace yol {

// Moves the player through the exit of the movement verb (NORTH ... EXIT,
// SPECIAL), or says why not. The room is described afterwards by the turn.
void GoDirection(Game& game, const WordText& verb);
// "Obvious directions: " and the ways out of the room that lead somewhere.
void ListExits(Game& game, int room);
// Moves the player to the room after a special action, showing the room's
// special text when it has one; its followers come along.
void EnterRoomSpecially(Game& game, int room);

}  // namespace yol
