#include <gtest/gtest.h>

#include "console/output.h"
#include "platform/services.h"
#include "support/test_services.h"
#include "support/recording_services.h"
#include "support/scripted_terminal.h"

namespace yol {
namespace {

struct Channel {
  ScriptedTerminal terminal;
  testing::TestServices services;
  testing::RecordingPrinter& printer = services.printer;
  std::unique_ptr<Game> owned = services.NewGame(terminal);
  Game& game = *owned;
};

TEST(OutputChannel, AnEmptyLineLeavesNoBlankOnTheScreenButReachesThePrinter) {
  Channel c;
  StartScripting(c.game);
  WriteEmptyLine(c.game);
  WriteLine(c.game, "Hello");
  EXPECT_EQ(c.terminal.screen(), "\r\nHello\r\n");
  EXPECT_EQ(c.printer.All(), " \r\nHello\r\n");
}

TEST(OutputChannel, LongWritesAreHandedOverInPiecesOf128) {
  Channel c;
  StartScripting(c.game);
  const std::string text(200, 'x');
  Write(c.game, text);
  ASSERT_EQ(c.printer.pieces.size(), 2u);
  EXPECT_EQ(c.printer.pieces[0].size(), 128u);
  EXPECT_EQ(c.printer.pieces[1].size(), 72u);
  EXPECT_EQ(c.terminal.screen(), text);
}

TEST(OutputChannel, ScriptingNeedsAReadyPrinterAndConsoleOutputIsNeverPrinted) {
  Channel c;
  c.printer.ready = false;
  StartScripting(c.game);
  EXPECT_FALSE(c.game.console.scriptingOn);
  EXPECT_EQ(c.terminal.screen(), " *** Printer is not ready to Print ***\r\n");
  WriteLine(c.game, "not copied");
  c.printer.ready = true;
  StartScripting(c.game);
  EXPECT_TRUE(c.game.console.scriptingOn);
  ConsoleWriteLine(c.game, "status");
  WriteLine(c.game, "copied");
  StopScripting(c.game);
  StopScripting(c.game);
  WriteLine(c.game, "after");
  EXPECT_EQ(c.printer.All(), "copied\r\n");
}

TEST(OutputChannel, APrinterThatFailsTurnsScriptingOffWithOneLineAndPlayGoesOn) {
  Channel c;
  StartScripting(c.game);
  c.printer.fails = true;
  WriteLine(c.game, "lost on paper");
  EXPECT_FALSE(c.game.console.scriptingOn);
  WriteLine(c.game, "still on screen");
  EXPECT_EQ(c.terminal.screen(),
            "lost on paper\r\n *** The printer failed (No space left on device); scripting is off ***\r\n"
            "still on screen\r\n");
}

// The line about the failure stands on a line of its own, also when the
// write that failed left the cursor inside a line.
TEST(OutputChannel, ThePrinterFailureLineStandsOnItsOwnLine) {
  const std::string failed = " *** The printer failed (No space left on device); scripting is off ***\r\n";
  struct Case {
    std::string written;
    std::string screen;
  };
  const std::vector<Case> cases = {
      {"What Now? ", "What Now? \r\n" + failed},
      {"\r", "\r\r\n" + failed},
      {"done\r\n", "done\r\n" + failed},
  };
  for (const Case& k : cases) {
    Channel c;
    StartScripting(c.game);
    c.printer.fails = true;
    Write(c.game, k.written);
    EXPECT_EQ(c.terminal.screen(), k.screen) << k.written;
  }
}

TEST(OutputChannel, ThePauseLineIsPrintedButWhatIsTypedThereIsNot) {
  Channel c;
  c.terminal.AddKeys("abc\r");
  StartScripting(c.game);
  PauseForReturn(c.game);
  EXPECT_EQ(c.printer.All(), " \r\n                    -- Hit <RETURN> to continue -- \r\n");
  EXPECT_EQ(c.terminal.cursor(), CursorShape::kHidden);
}

}  // namespace
}  // namespace yol
