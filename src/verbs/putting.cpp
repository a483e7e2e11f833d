#include "verbs/putting.h"

#include "console/output.h"

namespace yol {

void PutObject(Game& game, const WordText&, const WordText&, const WordText&) { WriteLine(game, "[PutObject is not built yet]"); }

}  // namespace yol
