// The player started with some of its standard descriptors closed: no game
// file may take their place.
#include <gtest/gtest.h>

#include "support/player_process.h"
#include "support/test_game.h"

namespace yol::testing {
namespace {

TEST(StandardDescriptors, AClosedStandardInputIsAnInputThatHasEnded) {
  TestGame game = OneRoomGame({"You are in a hall.", "GET LAMP THEN QUIT"});
  GameSession session(game);
  const RunResult run =
      RunPlayer({"--plain", "--no-delay", "--seed", "1", "TEST"}, "", session.directory(), {0});
  EXPECT_FALSE(run.timedOut);
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  // Nothing of the game's texts is read as typed keys.
  EXPECT_NE(run.output.find("GET LAMP THEN QUIT\n\nWhat Now? \nYou have seen 1 locations"), std::string::npos)
      << run.output;
}

}  // namespace
}  // namespace yol::testing
