// Where the game's commands can win it: the rooms a command that does
// DO_WIN_HERE can be typed in, worked out from the compiled game alone.
#pragma once

#include <set>

#include "format/compiled_game.h"

namespace yol::compiler {

// The rooms where a winning command can run, each for sure: one that tests
// for the room (IF_ROOM_EQ), for a fixed noun that lies in one room and that
// no action moves, or that only runs once earlier commands of its verb have
// ended the turn in every other room. A command whose room cannot be told
// adds none.
std::set<int> RoomsWhereCommandsWin(const CompiledGame& game);

}  // namespace yol::compiler
