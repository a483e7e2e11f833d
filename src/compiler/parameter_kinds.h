// What each parameter of a token names, so that the compiler can refuse a
// name of the wrong kind and the decompiler can show names again.
#pragma once

#include <array>

#include "format/tokens.h"

namespace yol::compiler {

enum class ParameterKind : char {
  kNumber,    // a plain number: points, a weight, a value, a direction
  kThing,     // a room, noun or creature, or carried, worn, nowhere
  kMessage,
  kQuestion,
  kFlag,
  kCounter,
  kVariable,
};

using ParameterKinds = std::array<std::array<ParameterKind, 2>, kTokenCount>;

// Built once; indexed by token number, then parameter 0 or 1.
const ParameterKinds& TokenParameterKinds();

}  // namespace yol::compiler
