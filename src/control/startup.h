// From the launch of the program to the first prompt: the command line, the
// game's files, the title screen and credits, loading, the introduction, the
// instructions and the first room.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "world/game.h"

namespace yol {

// The program stops with this exit code before play begins: the usage text,
// a missing directory or game. Unwinds to PlayGame (control/play.h), the one
// place it is caught.
struct ProgramExit {
  int code = 0;
};

// The whole start-up; returns once the first room has been described (or,
// for a quiet start, once the game is loaded).
// `words` are the command-line words left after the options. Throws
// ProgramExit for the usage text and missing game files.
void StartUp(Game& game, const std::vector<std::string>& words);

// Reads the command-line words: the game's name and the /L and /B switches.
void ReadCommandLine(Game& game, const std::vector<std::string>& words);
// Splits off the directory and checks that the game's files are there.
void FindGameFiles(Game& game, std::string_view name);
void ShowTitle(Game& game);
void CentreLine(Game& game, std::string_view text);
void OfferInstructions(Game& game);

}  // namespace yol
