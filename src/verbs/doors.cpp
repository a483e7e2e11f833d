#include "verbs/doors.h"

#include "console/output.h"

namespace yol {

void CheckNounsPresent(Game&, const WordText&, const WordText&) {}
void OpenObject(Game& game, const WordText&, const WordText&, const WordText&) { WriteLine(game, "[OpenObject is not built yet]"); }
void CloseObject(Game& game, const WordText&) { WriteLine(game, "[CloseObject is not built yet]"); }
void LockObject(Game& game, const WordText&, const WordText&, const WordText&) { WriteLine(game, "[LockObject is not built yet]"); }
void UnlockObject(Game& game, const WordText&, const WordText&, const WordText&) { WriteLine(game, "[UnlockObject is not built yet]"); }

}  // namespace yol
