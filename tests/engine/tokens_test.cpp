#include <gtest/gtest.h>

#include <map>

#include "engine/engine_fixture.h"
#include "engine/tokens.h"
#include "format/tokens.h"

namespace yol::testing::metacommands {
namespace {

TEST(TokenTable, ParameterCounts) {
  const std::pair<int, int> cases[] = {
      {0, 1},   {3, 0},   {8, 1},   {19, 2},  {20, 2},  {21, 1},  {38, 1},  {48, 0},  {49, 1},   {65, 0},
      {70, 2},  {77, 2},  {78, 0},  {79, 1},  {84, 0},  {90, 0},  {91, 0},  {92, 1},  {93, 2},   {98, 2},
      {105, 0}, {111, 0}, {113, 2}, {127, 0}, {128, 2}, {143, 0}, {144, 1}, {150, 2}, {151, 2},  {152, 1},
      {153, 2}, {154, 1}, {164, 2}, {165, 1}, {167, 0}, {171, 0}, {172, 0}, {255, 0}, {-1, 0},
  };
  for (const auto& [token, count] : cases) EXPECT_EQ(TokenParameterCount(token), count) << token;
}

// Every condition and action has exactly one entry in its family's table,
// under its own name; NOT and OR are the interpreter's and have none.
TEST(TokenTable, OneEntryForEveryToken) {
  // A token missing from the families reads as 0 here and one listed twice as 2, so the sweep
  // below catches both.
  std::map<int, int> entries;
  for (const auto& family : ConditionFamilies()) {
    for (const ConditionEntry& e : family) {
      ++entries[e.token];
      EXPECT_EQ(e.name, kTokenNames.at(e.token)) << e.token;
      EXPECT_LT(e.token, kTokenNot);
    }
  }
  for (const auto& family : ActionFamilies()) {
    for (const ActionEntry& e : family) {
      ++entries[e.token];
      EXPECT_EQ(e.name, kTokenNames.at(e.token)) << e.token;
      EXPECT_GE(e.token, kFirstAction);
    }
  }
  for (int t = 0; t < kTokenCount; ++t) {
    const bool connective = t == kTokenNot || t == kTokenOr;
    EXPECT_EQ(entries[t], connective ? 0 : 1) << kTokenNames[t];
    EXPECT_EQ(ConditionFor(t) != nullptr, t < kTokenNot) << t;
    EXPECT_EQ(ActionFor(t) != nullptr, t >= kFirstAction) << t;
  }
  EXPECT_EQ(ConditionFor(-1), nullptr);
  EXPECT_EQ(ActionFor(172), nullptr);
  EXPECT_EQ(ActionFor(255), nullptr);
}

}  // namespace
}  // namespace yol::testing::metacommands
