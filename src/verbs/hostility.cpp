#include "verbs/hostility.h"

namespace yol {

void HostilityTurn(Game&) {}

}  // namespace yol
