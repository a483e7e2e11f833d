// The turn loop: the status line, the "What Now? " prompt, one command line
// a turn, each of its sentences played in turn, until the game ends.
#pragma once

#include "world/game.h"

namespace yol {

// Cuts the next sentence off RemainingLine at the first " THEN " or " AND "
// and leaves the rest there; sets SeveralSentences and MoreSentences.
LineText CutSentence(Game& game);

// The "PRINT ORDER FORM" command.
void PrintOrderForm(Game& game);

// Plays one typed command line (after the prompt): the line commands, or
// every sentence of it.
void PlayCommandLine(Game& game, const LineText& typed, int score);

// True once the player quit, won, ended the game or died for good.
bool GameIsOver(const Game& game);

// Plays until the game ends; the caller writes the final report.
void RunGame(Game& game);

}  // namespace yol
