#include "compiler/parameter_kinds.h"

#include <initializer_list>

namespace yol::compiler {
namespace {

ParameterKinds Build() {
  using K = ParameterKind;
  ParameterKinds kinds{};
  for (auto& k : kinds) k = {K::kNumber, K::kNumber};
  const auto set = [&](std::initializer_list<int> tokens, K p1, K p2) {
    for (int t : tokens) kinds[t] = {p1, p2};
  };
  // Conditions.
  set({0, 1, 2, 13, 14, 15, 16, 17, 18, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 38, 79, 80, 81, 82}, K::kThing,
      K::kNumber);
  set({19, 20}, K::kThing, K::kThing);
  set({57, 58}, K::kFlag, K::kNumber);
  set({70, 71, 72}, K::kCounter, K::kNumber);
  set({73, 74, 75, 77}, K::kVariable, K::kNumber);
  set({76}, K::kVariable, K::kVariable);
  // Actions.
  set({92, 101, 102, 103, 104, 112, 115, 116, 117, 119, 123, 124, 125, 126, 129, 130, 131, 132, 133, 146}, K::kThing,
      K::kNumber);
  set({93, 113, 118, 121, 122}, K::kThing, K::kThing);
  set({98}, K::kThing, K::kVariable);
  set({94, 95, 96, 97, 99, 100, 165, 166}, K::kVariable, K::kNumber);
  set({159, 160, 161, 164}, K::kVariable, K::kNumber);
  set({162, 163}, K::kVariable, K::kVariable);
  set({154, 155, 156}, K::kFlag, K::kNumber);
  set({157, 158}, K::kCounter, K::kNumber);
  set({128}, K::kMessage, K::kMessage);
  set({148}, K::kMessage, K::kNumber);
  set({152}, K::kQuestion, K::kNumber);
  set({153}, K::kNumber, K::kThing);
  return kinds;
}

}  // namespace

const ParameterKinds& TokenParameterKinds() {
  static const ParameterKinds kinds = Build();
  return kinds;
}

}  // namespace yol::compiler
