#include "verbs/quitting.h"

#include "console/input.h"
#include "console/output.h"

namespace yol {

void ConfirmQuit(Game& game) {
  Write(game, "Are you sure you want to quit now? (y/n) ");
  const LineText answer = ReadInputLine(game, InputKind::kYesNo);
  if (answer == "Y" || answer == "YES") {
    WriteLine(game, "OK - quitting game.");
  } else {
    game.parser.command.verb = "qwerty";  // no longer QUIT: the turn loop goes on
  }
}

}  // namespace yol
