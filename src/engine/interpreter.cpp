#include "engine/interpreter.h"

namespace yol {

void RunMetacommands(Game&, WordText&, WordText&, WordText&) {}

}  // namespace yol
