#include <gtest/gtest.h>

#include <fstream>

#include "support/files.h"
#include "support/test_game.h"

namespace yol::testing {
namespace {

TestGame OneRoomGame() {
  TestGame game;
  game.AddRoom("Hall", {"You are in a hall."});
  return game;
}

const char kReport[] =
    "You have seen 1 locations (out of 1), in 0 turns.\n"
    "Your score is 0 out of a possible 0 points.\n"
    "(This game was saved 0 times and restored 0 times.)\n";

TEST(PlainConsole, EndOfInputAtThePromptClosesTheLineAndReports) {
  const RunResult run = GameSession(OneRoomGame()).Play("");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_FALSE(run.timedOut);
  const std::string ending = std::string("You are in a hall.\n\nWhat Now? \n") + kReport;
  ASSERT_GE(run.output.size(), ending.size());
  EXPECT_EQ(run.output.substr(run.output.size() - ending.size()), ending);
}

TEST(PlainConsole, EndOfInputInTheMiddleOfATypedLineEndsTheSameWay) {
  const RunResult run = GameSession(OneRoomGame()).Play("LOO");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_NE(run.output.find(std::string("What Now? LOO\n") + kReport), std::string::npos) << run.output;
}

TEST(PlainConsole, EveryKindOfLineEndIsOneReturn) {
  for (const char* input : {"BRIEF\nBRIEF\n", "BRIEF\rBRIEF\r", "BRIEF\r\nBRIEF\r\n"}) {
    const RunResult run = GameSession(OneRoomGame()).Play(input);
    const auto turns = SplitTurns(run.output);
    ASSERT_EQ(turns.size(), 4u) << run.output;
    EXPECT_EQ(turns[1], "BRIEF\n\n\n");
    EXPECT_EQ(turns[2], "BRIEF\n\n\n");
  }
}

}  // namespace
}  // namespace yol::testing

namespace yol::testing {
namespace {

TEST(Printer, ScriptAppendsTheCopyToThePrinterFileWithCarriageReturns) {
  TestGame game;
  game.AddRoom("Café", {"Steam rises from the cups."});
  GameSession session(game);
  const auto printed = session.directory() / "TEST.PRN";
  std::ofstream(printed, std::ios::binary) << "earlier\r\n";
  session.Play("SCRIPT\nLOOK\nUNSCRIPT\nLOOK\n");
  EXPECT_EQ(ReadBytes(printed),
            "earlier\r\n"
            " \r\nWhat Now? LOOK\r \r\n \r\n<< Café >>\r\nSteam rises from the cups.\r\n \r\n"
            "What Now? UNSCRIPT\r \r\n \r\n");
}

TEST(Printer, APrinterFileThatCannotBeOpenedIsNotReady) {
  GameSession session(OneRoomGame());
  const RunResult run = session.Play("SCRIPT\n", {"--printer", (session.directory() / "no/such/dir.prn").string()});
  EXPECT_NE(run.output.find("What Now? SCRIPT\n\n *** Printer is not ready to Print ***\n"), std::string::npos)
      << run.output;
}

}  // namespace
}  // namespace yol::testing
