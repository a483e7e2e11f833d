// The room description after every sentence: full, brief or nothing, the
// darkness lines, and the listings of the nouns and creatures here.
#pragma once

#include "world/game.h"

namespace yol {

void DescribeRoom(Game& game);
// The room described as LOOK describes it (in full, whatever was seen).
void DescribeAsLook(Game& game);
// Whether the current room can be seen now.
bool RoomIsLit(const Game& game);
// Lists the nouns whose Location is the place, and inside open ones.
void ListContents(Game& game, int location, int level);
// Lists the creatures in the room.
void ListCreatures(Game& game, int room);

}  // namespace yol
