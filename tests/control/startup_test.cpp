#include <gtest/gtest.h>

#include "support/test_game.h"

namespace yol::testing {
namespace {

TEST(StartUp, ReachesTheFirstPrompt) {
  TestGame game;
  game.AddRoom("Hall", {"You are in a hall."});
  GameSession session(game);
  const RunResult run = session.Play("");
  EXPECT_EQ(run.exitCode, 0);
  std::cout << run.output << "|END\n" << run.errors;
}

}  // namespace
}  // namespace yol::testing
