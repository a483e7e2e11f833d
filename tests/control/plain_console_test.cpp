#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "support/files.h"
#include "support/player_process.h"
#include "support/test_game.h"

namespace yol::testing {
namespace {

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

// At the prompt, 27 and a byte are an extended key by that scan code; one
// that is not a shortcut empties the line and shows nothing.
TEST(PlainConsole, EscapeAndAByteAtThePromptIsAnExtendedKey) {
  struct Case {
    const char* typed;
    const char* turn;
  };
  const Case cases[] = {
      {"\x1b;BRIEF\n", "GET BRIEF\n"},
      {"\x1b\x85" "BRIEF\n", "BRIEF\n\n\n"},
      {"XY\x1b\xFF" "BRIEF\n", "XYBRIEF\n\n\n"},
  };
  for (const Case& k : cases) {
    const RunResult run = GameSession(OneRoomGame()).Play(std::string(k.typed) + "BRIEF\n");
    const auto turns = SplitTurns(run.output);
    ASSERT_EQ(turns.size(), 4u) << run.output;
    EXPECT_EQ(turns[1].substr(0, std::string(k.turn).size()), k.turn) << k.typed;
  }
}

// A typed character that code page 437 lacks becomes "?" in the line; it is
// not the "?" key, so it shows no key chart and the rest of the line stays.
TEST(PlainConsole, ACharacterOutsideCodePage437IsTextNotTheKeyChartKey) {
  const RunResult run = GameSession(OneRoomGame()).Play("LOOK \xE2\x82\xAC LAMP\n?\n");
  const auto turns = SplitTurns(run.output);
  ASSERT_EQ(turns.size(), 4u) << run.output;
  EXPECT_EQ(turns[1], "LOOK ? LAMP\n\nI don't understand ? as a noun.\n\n");
  EXPECT_EQ(turns[2].rfind("EXPLAIN KEYS\n", 0), 0u) << turns[2];
}

// A game's text cannot reach the player's terminal as escape sequences,
// while the erase echo still backs over what was typed.
TEST(PlainConsole, AGamesControlCharactersArriveAsPicturesAndTheEraseEchoAsItIs) {
  TestGame game = OneRoomGame({"\x1b]0;owned\x07\x1b[8mhidden"});
  const RunResult run = GameSession(game).Play("LOOX\bK\n");
  EXPECT_EQ(run.output.find('\x1b'), std::string::npos);
  EXPECT_EQ(run.output.find('\x07'), std::string::npos);
  EXPECT_NE(run.output.find("←]0;owned•←[8mhidden\n"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("What Now? LOOX\b \bK\n"), std::string::npos) << run.output;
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

namespace yol::testing {
namespace {

// --status-line: the room, score and moves as a line of their own before a
// prompt, whenever the room or the score changed since the last one written;
// a move alone does not count.
TEST(PlainConsole, TheStatusLineIsWrittenWhenTheRoomOrScoreChanges) {
  TestGame game = OneRoomGame();
  const int hall = kFirstRoom;
  const int yard = game.AddRoom("Yard", {"A muddy yard."});
  game.Room(hall).exits[0] = static_cast<Int16>(yard);
  const RunResult run = GameSession(game).Play("XYZZY\nWAIT\nN\n", {"--status-line"});
  const auto turns = SplitTurns(run.output);
  ASSERT_EQ(turns.size(), 5u) << run.output;
  EXPECT_NE(turns[0].find("You are in a hall.\nHall  SCORE: 0  MOVE: 0\n\n"), std::string::npos) << turns[0];
  // A line that did not parse counts no move; WAIT counts one, but the room
  // and the score are the same.
  EXPECT_EQ(turns[1].find("SCORE:"), std::string::npos) << turns[1];
  EXPECT_EQ(turns[2].find("SCORE:"), std::string::npos) << turns[2];
  EXPECT_NE(turns[3].find("A muddy yard.\nYard  SCORE: 0  MOVE: 2\n\n"), std::string::npos) << turns[3];
  // Without the option, no status line is written.
  EXPECT_EQ(GameSession(game).Play("N\n").output.find("SCORE:"), std::string::npos);
}

// The text written before a timed wait is shown during the wait: the
// credits are on standard output while their five-second pause lasts.
TEST(PlainConsole, TheTextBeforeATimedWaitIsShownDuringIt) {
  GameSession session(OneRoomGame());
  const std::string d = session.directory().string();
  const std::string command = "cd '" + d + "' && timeout -s KILL 2 " + std::string(YOL_BINARY) +
                              " --plain --seed 1 TEST < /dev/null > shown; true";
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_NE(ReadBytes(session.directory() / "shown").find("Marrowvale"), std::string::npos);
}

}  // namespace
}  // namespace yol::testing
