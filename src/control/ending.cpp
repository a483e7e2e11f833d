#include "control/ending.h"

#include "console/input.h"
#include "console/output.h"
#include "narration/descriptions.h"

namespace yol {

void Resurrect(Game& game) {
  World& w = game.world;
  w.newLifePending = false;
  WriteEmptyLine(game);
  game.turn.moreSentences = false;  // the rest of the typed line is dropped
  // The player stays dead until the answer is yes, so that input ending at
  // the question still reports a dead player.
  if (w.lifeNumber > w.header.maxLives) {
    WriteLine(game, "I'm all out of orange smoke, and you've used all of");
    WriteLine(game, "your available lives. Better luck next time!");
    return;
  }
  if (w.lifeNumber == 1) {
    WriteLine(game, "Oh dear, you seem to have gotten yourself killed.");
    WriteEmptyLine(game);
    Write(game, "Would you like me to try to get you resurrected?.... ");
  } else if (w.lifeNumber > 1) {
    WriteLine(game, "Oh you clumsy oaf, you've gone and done it again!");
    WriteLine(game, "I don't know how long I can keep patching you up....");
    Write(game, "Would you like me to try to get you resurrected again?.... ");
  }
  const LineText answer = ReadInputLine(game, InputKind::kYesNo);
  WriteEmptyLine(game);
  if (answer.empty() || (answer[0] != 'Y' && answer[0] != 'y')) {
    WriteLine(game, "OKay. If you're so smart, do it yourself! I'm leaving!");
    return;
  }
  w.playerDead = false;
  w.newLifePending = true;
  w.lifeNumber = Wrap16(w.lifeNumber + 1);
  if (IsRoom(game, w.header.resurrectionRoom)) w.currentRoom = w.header.resurrectionRoom;
  WriteLine(game, "I'll try...but don't blame me if something goes wr@#%&&");
  WriteEmptyLine(game);
  WriteLine(game, "                 ---- POOF----");
  WriteEmptyLine(game);
  WriteLine(game, "You are engulfed in a cloud of thick orange smoke, and");
  WriteLine(game, "you emerge coughing and gasping, and find that");
  WriteLine(game, "you must start all over ...");
  WriteEmptyLine(game);
  game.console.linesSincePause = 9;
  ShowDescription(game, "ROOM_DESCR", w.currentRoom);
}

}  // namespace yol
