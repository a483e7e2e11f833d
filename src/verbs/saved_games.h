// Saved games: SAVE and RESTORE, the listing of the saved games in the game's
// directory, and its free space. A save is written whole or not at all; a
// restore takes nothing from a file until the whole file has been checked.
// Each operation works on the game's disk (Platform::disk).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "world/game.h"
#include "world/saved_game_file.h"

namespace yol {

class Disk;

void SaveGame(Game& game);
void RestoreGame(Game& game);

// Lists the saved games of the game's directory; true when there is one.
bool ListSavedGames(Game& game);

// The locations the game's noun and creature files give their things (a
// saved game may hold them even where they name no place); nothing when the
// files cannot be read again.
std::vector<Int16> GameFilePlaces(const Game& game);

// Puts a saved game's fields in place of the game's: the screen cleared and
// the room described as on arrival.
void PutInPlace(Game& game, const SavedFields& fields);
// The same as RESTORE does it, with one more restore counted.
void TakeOver(Game& game, SavedFields fields);

// Starting from a saved game (--restore NAME), in two steps: before the
// title, the file NAME names as RESTORE names it is read from the game's
// directory; once the game is loaded, it is checked against the game. Each
// step stops the program with a FormatError naming the file and what is
// wrong.
struct StartingSave {
  std::string file;
  std::string text;
};
StartingSave ReadStartingSave(const Game& game, std::string_view typed);
SavedFields CheckStartingSave(const Game& game, const StartingSave& save);

}  // namespace yol
