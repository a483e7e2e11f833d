// --no-pause: play without the pauses for a full screen, through the binary.
#include <gtest/gtest.h>

#include "engine/engine_fixture.h"
#include "support/player_process.h"

namespace yol::testing {
namespace {

const std::string kPause = "-- Hit <RETURN> to continue --";

int Pauses(const std::string& text) {
  int n = 0;
  for (auto at = text.find(kPause); at != std::string::npos; at = text.find(kPause, at + 1)) ++n;
  return n;
}

// A hall with a 40-line description, a store north of it holding 30 things,
// 50 lines of instructions, an introduction (whose pause is the game's own)
// and WAIT answered by the game's own pause.
TestGame LongTextsGame() {
  std::vector<std::string> description;
  for (int k = 1; k <= 40; ++k) description.push_back("Hall line " + std::to_string(k) + ".");
  TestGame game = OneRoomGame(description);
  const int hall = kFirstRoom;
  const int store = game.AddRoom("Store", {"A store room."});
  game.Room(hall).exits[0] = static_cast<Int16>(store);
  for (int k = 1; k <= 30; ++k) game.AddNoun("BOX" + std::to_string(k), "Box " + std::to_string(k) + ".", store);
  std::vector<std::string> instructions;
  for (int k = 1; k <= 50; ++k) instructions.push_back("Instruction " + std::to_string(k) + ".");
  game.instructions = instructions;
  game.Header().intro = game.AddText({"Once upon a time."});
  game.AddCommand(VerbEntry("WAIT"), Command("WAIT", "ANY", "ANY", {metacommands::T("DO_PAUSE")}));
  return game;
}

TEST(NoPause, OnlyThePausesTheGameAsksForAreLeft) {
  struct Case {
    std::vector<std::string> args;
    std::string input;        // a RETURN for every pause that takes a line
    std::vector<int> pauses;  // before the first prompt, then in each turn
  };
  const Case cases[] = {
      // Paged: the instructions thrice, the 40 lines (at the start and at
      // LOOK), the 30 things (after N, and again after the key chart).
      {{}, "\nY\n\n\n\n\nLOOK\n\nN\n\nWAIT\n\n?\n\nBRIEF\n", {5, 1, 1, 1, 2, 0, 0}},
      // The introduction's pause, the pause before the clear at the end of the
      // instructions, the one after the key chart and DO_PAUSE stay; nothing
      // else pauses and no typed line is taken by a pause that is not there.
      {{"--no-pause"}, "\nY\n\nLOOK\nN\nWAIT\n\n?\nBRIEF\n", {2, 0, 0, 1, 1, 0, 0}},
  };
  GameSession session(LongTextsGame());
  for (const Case& c : cases) {
    const RunResult run = session.Play(c.input, c.args);
    EXPECT_EQ(run.exitCode, 0);
    const auto turns = SplitTurns(run.output);
    ASSERT_EQ(turns.size(), c.pauses.size()) << run.output;
    for (std::size_t k = 0; k < turns.size(); ++k) EXPECT_EQ(Pauses(turns[k]), c.pauses[k]) << k << turns[k];
    EXPECT_NE(turns[0].find("Instruction 50."), std::string::npos);
    EXPECT_EQ(turns[1].rfind("LOOK\n", 0), 0u) << turns[1];
    EXPECT_NE(turns[1].find("Hall line 40."), std::string::npos);
    EXPECT_EQ(turns[2].rfind("N\n", 0), 0u) << turns[2];
    EXPECT_NE(turns[2].find("Box 30."), std::string::npos);
    EXPECT_NE(turns[4].find("EXPLAIN KEYS"), std::string::npos);
    EXPECT_NE(turns[4].find("Box 30."), std::string::npos);
    EXPECT_EQ(turns[5].rfind("BRIEF\n\n", 0), 0u) << turns[5];
  }
}

}  // namespace
}  // namespace yol::testing
