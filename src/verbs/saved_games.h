// Saved games: SAVE and RESTORE, the listing of the saved games in the game's
// directory, and its free space. A save is written whole or not at all; a
// restore takes nothing from a file until the whole file has been checked.
// Each operation works on the game's disk (Platform::disk), or on the one a
// test gives it.
#pragma once

#include <vector>

#include "world/game.h"

namespace yol {

class Disk;

void SaveGame(Game& game);
void SaveGame(Game& game, Disk& disk);
void RestoreGame(Game& game);
void RestoreGame(Game& game, Disk& disk);

// Lists the saved games of the game's directory; true when there is one.
bool ListSavedGames(Game& game);
bool ListSavedGames(Game& game, Disk& disk);

// The locations the game's noun and creature files give their things (a
// saved game may hold them even where they name no place); nothing when the
// files cannot be read again.
std::vector<Int16> GameFilePlaces(const Game& game);

// The free bytes of the file system that holds the game's directory; without
// limit when that cannot be told.
double FreeDiskSpace(const Game& game);
double FreeDiskSpace(const Game& game, Disk& disk);

}  // namespace yol
