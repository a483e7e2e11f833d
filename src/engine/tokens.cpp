#include "engine/tokens.h"

#include <array>

#include "engine/actions_flow.h"
#include "engine/actions_movement.h"
#include "engine/actions_output.h"
#include "engine/actions_questions.h"
#include "engine/actions_state.h"
#include "engine/actions_things.h"
#include "engine/conditions_nouns.h"
#include "engine/conditions_places.h"
#include "engine/conditions_state.h"
#include "format/tokens.h"

namespace yol {
namespace {

using ConditionTable = std::array<ConditionTest, kTokenCount>;
using ActionTable = std::array<ActionRun, kTokenCount>;

ConditionTable BuildConditions() {
  // Starts with every slot null, so a token that no family lists stays nullptr. A token number
  // past the table makes at() throw, and for a token listed twice the later entry wins.
  ConditionTable t{};
  for (const auto& family : ConditionFamilies()) {
    for (const ConditionEntry& entry : family) t.at(entry.token) = entry.test;
  }
  return t;
}

ActionTable BuildActions() {
  ActionTable t{};
  for (const auto& family : ActionFamilies()) {
    for (const ActionEntry& entry : family) t.at(entry.token) = entry.run;
  }
  return t;
}

// Looked up for every token run, so they are built before play rather than
// on first use (which costs a guard check on every lookup). The family
// entries they are built from are constant tables.
const ConditionTable kConditions = BuildConditions();
const ActionTable kActions = BuildActions();

}  // namespace

std::span<const std::span<const ConditionEntry>> ConditionFamilies() {
  // A local static is set up on the first call, so the list is ready even though that call comes
  // from BuildConditions during static initialisation.
  static const std::array<std::span<const ConditionEntry>, 3> families = {PlaceConditions(), NounConditions(),
                                                                          StateConditions()};
  return families;
}

std::span<const std::span<const ActionEntry>> ActionFamilies() {
  static const std::array<std::span<const ActionEntry>, 6> families = {
      MovementActions(), ThingActions(), StateActions(), OutputActions(), QuestionActions(), FlowActions()};
  return families;
}

ConditionTest ConditionFor(int token) {
  if (token < 0 || token >= kTokenNot) return nullptr;
  return kConditions[static_cast<std::size_t>(token)];
}

ActionRun ActionFor(int token) {
  // A number inside the range still gives nullptr when no family lists it.
  if (token < kFirstAction || token >= kTokenCount) return nullptr;
  return kActions[static_cast<std::size_t>(token)];
}

}  // namespace yol
