// The full-screen console as a player at a terminal meets it: resizing, the
// pauses, the scrollback's keys, signals, the line editor and its history,
// a locale that is not UTF-8; and the plain console's Ctrl-C at a terminal.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "support/files.h"
#include "support/test_game.h"
#include "support/tmux_pane.h"

namespace yol::testing {
namespace {

// The causeway's paragraph, filled to the game's own width: the line ends
// after its first two lines are soft.
const std::string kLine1 = "The old causeway ends here in a heap of stones that the sea has thrown up";
const std::string kLine2 = "against the cliff, and the path goes on to the north beside the water's";
const std::string kLine3 = "edge.";

TestGame CausewayGame() {
  TestGame game;
  game.AddRoom("Causeway", {kLine1, kLine2, kLine3});
  return game;
}

// The rows of the screen joined by blanks, from the one that begins with
// the text to the next empty one: what they show as one paragraph.
std::string Joined(const std::vector<std::string>& rows, const std::string& from) {
  std::string text;
  bool in = false;
  for (const std::string& row : rows) {
    in = in || row.find(from) == 0;
    if (!in) continue;
    if (row.empty()) break;
    text += (text.empty() ? "" : " ") + row;
  }
  return text;
}

// Narrowing the window wraps the rows for display, the paragraph joined at
// its soft line ends and broken between words; widening it again shows the
// rows as they were, on the screen and in the scrollback.
TEST(TerminalPlay, ResizingLosesNoText) {
  PlayedGame game(CausewayGame());
  TmuxPane pane;
  if (!pane.Start(game.Command(), 80, 25)) GTEST_SKIP() << "tmux cannot start here";
  ASSERT_TRUE(pane.WaitForPrompt()) << pane.Screen();
  pane.Keys("l o o k Enter");
  const std::string whole = kLine1 + "\n" + kLine2 + "\n" + kLine3 + "\n";
  ASSERT_TRUE(pane.WaitFor("What Now? LOOK\n\n" + whole)) << pane.Screen();

  pane.Resize(40, 25);
  ASSERT_TRUE(pane.WaitUntil([&] { return pane.Rows().size() == 25 && pane.Rows().at(1).size() <= 40; }));
  const auto narrow = pane.Rows();
  for (const std::string& row : narrow) EXPECT_LE(row.size(), 40u) << row;
  // The paragraph joined at its soft line ends and wrapped between words.
  EXPECT_NE(pane.Screen().find("What Now? LOOK\n\n"
                               "The old causeway ends here in a heap of\n"
                               "stones that the sea has thrown up\n"
                               "against the cliff, and the path goes on\n"
                               "to the north beside the water's edge.\n\nWhat Now?"),
            std::string::npos)
      << pane.Screen();
  // The scrollback at 40 columns: the credits whole, the marker short.
  pane.Keys("S-PageUp S-PageUp S-PageUp S-PageUp");
  ASSERT_TRUE(pane.WaitUntil([&] { return pane.Rows().at(0).find(" SCROLLED BACK ") == 0; })) << pane.Screen();
  EXPECT_LE(pane.Rows().at(0).size(), 40u);
  EXPECT_NE(Joined(pane.Rows(), " Quillorn and its games").find("all rights reserved."), std::string::npos)
      << pane.Screen();
  pane.Keys("S-PageDown S-PageDown S-PageDown S-PageDown");

  pane.Resize(80, 25);
  ASSERT_TRUE(pane.WaitFor("What Now? LOOK\n\n" + whole)) << pane.Screen();
  pane.Keys("S-PageUp");
  ASSERT_TRUE(pane.WaitUntil([&] { return pane.Rows().at(0).find(" SCROLLED BACK ") == 0; })) << pane.Screen();
  EXPECT_NE(pane.Screen().find(" Quillorn and its games are the property of their authors; all rights reserved.\n"),
            std::string::npos)
      << pane.Screen();
  pane.Keys("S-PageDown C-d");
  ASSERT_TRUE(pane.WaitFor("EXIT=0")) << pane.Screen();
  ExpectTerminalRestored(pane, game);
}

// --no-pause keeps the pause before the clear at the end of the
// instructions and the pause after the key chart.
TEST(TerminalPlay, NoPauseKeepsThePausesBeforeAClearAndAfterTheChart) {
  TestGame instructed = OneRoomGame();
  std::vector<std::string> instructions;
  for (int k = 1; k <= 30; ++k) instructions.push_back("Instruction " + std::to_string(k) + ".");
  instructed.instructions = instructions;
  PlayedGame game(instructed);
  TmuxPane pane;
  if (!pane.Start(game.Command(false, "--no-pause"), 80, 40)) GTEST_SKIP() << "tmux cannot start here";
  ASSERT_TRUE(pane.WaitFor("instructions ?")) << pane.Screen();
  pane.Keys("y Enter");
  ASSERT_TRUE(pane.WaitFor("Instruction 30.\n\n                    -- Hit <RETURN> to continue --")) << pane.Screen();
  pane.Keys("Enter");
  ASSERT_TRUE(pane.WaitFor("What Now?")) << pane.Screen();
  pane.Keys("?");
  ASSERT_TRUE(pane.WaitFor("EXPLAIN KEYS")) << pane.Screen();
  ASSERT_TRUE(pane.WaitFor("-- Hit <RETURN> to continue --")) << pane.Screen();
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(pane.Screen().find("You are in a hall.", pane.Screen().find("EXPLAIN KEYS")), std::string::npos)
      << "LOOK was played before the chart was read";
  pane.Keys("Enter");
  ASSERT_TRUE(pane.WaitUntil([&] {
    const std::string screen = pane.Screen();
    return screen.find("You are in a hall.", screen.find("EXPLAIN KEYS")) != std::string::npos;
  })) << pane.Screen();
  pane.Keys("C-d");
  ASSERT_TRUE(pane.WaitFor("EXIT=0")) << pane.Screen();
}

// Alt-PgUp and Alt-PgDn scroll back as Shift-PgUp and Shift-PgDn do, also
// on terminals without mouse reports.
TEST(TerminalPlay, AltPageUpScrollsBack) {
  for (const std::string term : {"xterm-256color", "linux", "vt100"}) {
    SCOPED_TRACE(term);
    PlayedGame game;
    TmuxPane pane;
    if (!pane.Start(game.Command(false, "", term), 80, 10)) GTEST_SKIP() << "tmux cannot start here";
    ASSERT_TRUE(pane.WaitForPrompt()) << pane.Screen();
    for (int i = 0; i < 3; ++i) pane.Keys("l o o k Enter");
    pane.Keys("M-PageUp");
    EXPECT_TRUE(pane.WaitUntil([&] { return pane.Rows().at(0).find(" SCROLLED BACK 8 LINES") == 0; })) << pane.Screen();
    pane.Keys("M-PageDown");
    EXPECT_TRUE(pane.WaitUntil([&] { return pane.Rows().at(0).find("Hall") == 1; })) << pane.Screen();
    pane.Keys("C-d");
    ASSERT_TRUE(pane.WaitFor("EXIT=0")) << pane.Screen();
  }
}

// A signal that ends the program (not only INT, TERM, HUP and QUIT) gives
// the terminal back, mouse reports off and the cursor shown, and leaves
// the last screenful of play.
TEST(TerminalPlay, AnyFatalSignalGivesTheTerminalBackAndLeavesThePlay) {
  const std::pair<int, std::string> signals[] = {{SIGUSR1, "EXIT=138"}, {SIGALRM, "EXIT=142"}, {SIGHUP, "EXIT=129"}};
  for (const auto& [signal_number, exit] : signals) {
    SCOPED_TRACE(exit);
    PlayedGame game;
    TmuxPane pane;
    if (!pane.Start(game.Command())) GTEST_SKIP() << "tmux cannot start here";
    ASSERT_TRUE(pane.WaitForPrompt()) << pane.Screen();
    pane.Keys("l o o k Enter w a");
    ASSERT_TRUE(pane.WaitFor("What Now? WA")) << pane.Screen();
    ASSERT_EQ(::kill(std::stoi(game.File("yol.pid")), signal_number), 0);
    ASSERT_TRUE(pane.WaitFor(exit)) << pane.Screen();
    ExpectTerminalRestored(pane, game);
    EXPECT_EQ(pane.Info("#{mouse_any_flag}"), "0") << "mouse reports were left on";
    EXPECT_NE(pane.Screen().find("What Now? LOOK\n\nYou are in a hall.\n\nWhat Now? WA\n"), std::string::npos)
        << pane.Screen();
  }
  // The plain console at a terminal gives its line modes back too.
  PlayedGame game;
  TmuxPane pane;
  if (!pane.Start(game.Command(false, "--plain"))) GTEST_SKIP() << "tmux cannot start here";
  ASSERT_TRUE(pane.WaitFor("What Now?")) << pane.Screen();
  ASSERT_EQ(::kill(std::stoi(game.File("yol.pid")), SIGUSR1), 0);
  ASSERT_TRUE(pane.WaitFor("EXIT=138")) << pane.Screen();
  ExpectTerminalRestored(pane, game);
}

// The line being typed, as the screen shows it and as the game reads it
// (its echo row and the game's answer to it).
struct EditCase {
  std::string keys;
  std::string row;               // the echo row
  std::string answer;            // the first line of the answer
  std::string transcribed = {};  // the line in the transcript, when it is not the row
};

// The line editor: moving in the line and typing there, Ctrl-K, Ctrl-L; a
// Ctrl-G rings and keeps a cell, so that erasing it leaves the line shown
// the line held; the 81st key of a full line is refused with the bell.
TEST(TerminalPlay, TheLineEditorMovesInTheLineAndShowsTheLineHeld) {
  PlayedGame game;
  TmuxPane pane;
  if (!pane.Start(game.Command(false, "--transcript shown", "xterm-256color", true), 100, 60)) {
    GTEST_SKIP() << "tmux cannot start here";
  }
  pane.PipeOutputTo(game.directory() / "bytes");
  WriteBytes(game.directory() / "go", "");
  ASSERT_TRUE(pane.WaitForPrompt()) << pane.Screen();
  const std::string eighty(80, 'X');
  const std::vector<EditCase> cases = {
      {"o o k C-a l Enter", "What Now? LOOK", "You are in a hall."},
      {"l o k C-b o Enter", "What Now? LOOK", "You are in a hall."},
      {"x l o o k C-a C-f BSpace C-e Enter", "What Now? LOOK", "You are in a hall."},
      {"l o o k Space l a m p C-a C-f C-f C-f C-f C-k Enter", "What Now? LOOK", "You are in a hall."},
      {"w a l k C-b C-b BSpace BSpace C-l w a Enter", "What Now? WALK", "I don't understand WALK as a verb."},
      {"a b C-g c d BSpace BSpace BSpace Enter", "What Now? AB", "I don't understand AB as a verb."},
      // The bell between A and X takes no cell: moving over it moves nothing.
      {"a C-g b C-b C-b C-f x Enter", "What Now? AXB", "I don't understand XB as a verb.", "What Now? A•XB"},
      {"-l " + eighty + " \\; send-keys -l Z \\; send-keys Enter", "What Now? " + eighty.substr(0, 70),
       "I don't understand XXXXXXXXXXXXXXXXXXXXXX as a verb.", "What Now? " + eighty},
  };
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.keys);
    pane.Keys(c.keys);
    EXPECT_TRUE(pane.WaitUntil([&] {
      const std::string screen = pane.Screen();
      const auto at = screen.rfind(c.row + "\n");
      return at != std::string::npos && screen.find(c.answer, at) != std::string::npos &&
             screen.rfind("What Now?") > at;
    })) << pane.Screen();
  }
  // The full line: its last ten on the next row, and no Z.
  EXPECT_NE(pane.Screen().find("What Now? " + eighty.substr(0, 70) + "\n" + eighty.substr(0, 10) + "\n"),
            std::string::npos)
      << pane.Screen();
  EXPECT_EQ(pane.Screen().find('Z'), std::string::npos) << pane.Screen();
  EXPECT_NE(game.File("bytes").find('\a'), std::string::npos) << "no bell for the full line";
  pane.Keys("C-d");
  ASSERT_TRUE(pane.WaitFor("EXIT=0")) << pane.Screen();
  // The transcript has each line as it was entered, none of the editing.
  const std::string shown = game.File("shown");
  for (const EditCase& c : cases) {
    const std::string line = c.transcribed.empty() ? c.row : c.transcribed;
    EXPECT_NE(shown.find(line + "\n\n" + c.answer), std::string::npos) << c.keys;
  }
  for (const char c : {'\b', '\x1b', '\a'}) EXPECT_EQ(shown.find(c), std::string::npos) << shown;
}

// A window of 15 rows pauses a 40-line room after a screenful of its own,
// with the command that led to it still in view.
TEST(TerminalPlay, AShortWindowPausesAfterItsOwnScreenful) {
  PlayedGame game(PorchBeforeALongHall());
  TmuxPane pane;
  if (!pane.Start(game.Command(), 80, 15)) GTEST_SKIP() << "tmux cannot start here";
  ASSERT_TRUE(pane.WaitForPrompt()) << pane.Screen();
  pane.Keys("n Enter");
  ASSERT_TRUE(pane.WaitFor("Hit <RETURN>")) << pane.Screen();
  EXPECT_NE(pane.Screen().find("What Now? N\n\nHall line 1.\n"), std::string::npos) << pane.Screen();
  int pauses = 0;
  while (pane.Screen().find("Hall line 40.") == std::string::npos && pauses < 10) {
    ++pauses;
    const std::string before = pane.Screen();
    pane.Keys("Enter");
    ASSERT_TRUE(pane.WaitUntil([&] { return pane.Screen() != before; }));
    ASSERT_TRUE(pane.WaitUntil([&] {
      const std::string screen = pane.Screen();
      return screen.find("Hit <RETURN>") != std::string::npos || screen.find("Hall line 40.") != std::string::npos;
    })) << pane.Screen();
  }
  EXPECT_GE(pauses, 3);
  // The key chart too: its top is in view at its first pause.
  ASSERT_TRUE(pane.WaitFor("What Now?")) << pane.Screen();
  pane.Keys("?");
  ASSERT_TRUE(pane.WaitFor("Hit <RETURN>")) << pane.Screen();
  EXPECT_NE(pane.Screen().find("EXPLAIN KEYS"), std::string::npos) << pane.Screen();
  pane.Keys("Enter");
  ASSERT_TRUE(pane.WaitFor("SCORE  │  HELP   │")) << pane.Screen();
  pane.Keys("Enter C-d");
}

// The command history lasts: kept in $XDG_STATE_HOME/yol/history without
// repeats and recalled in the next session; --no-history keeps none.
TEST(TerminalPlay, TheHistoryOutlivesTheSession) {
  PlayedGame game;
  const auto history = game.directory() / "state" / "yol" / "history";
  {
    TmuxPane pane;
    if (!pane.Start(game.Command())) GTEST_SKIP() << "tmux cannot start here";
    ASSERT_TRUE(pane.WaitForPrompt()) << pane.Screen();
    pane.Keys("l o o k Enter w a i t Enter w a i t Enter C-d");
    ASSERT_TRUE(pane.WaitFor("EXIT=0")) << pane.Screen();
  }
  EXPECT_EQ(ReadBytes(history), "look\nwait\n");
  for (const bool kept : {true, false}) {
    SCOPED_TRACE(kept ? "kept" : "--no-history");
    TmuxPane pane;
    if (!pane.Start(game.Command(false, kept ? "" : "--no-history"))) GTEST_SKIP() << "tmux cannot start here";
    ASSERT_TRUE(pane.WaitForPrompt()) << pane.Screen();
    pane.Keys("C-p C-p Enter");
    ASSERT_TRUE(pane.WaitFor(kept ? "What Now? LOOK\n" : "What Now?\n\nEh?")) << pane.Screen();
    pane.Keys("s c o r e Enter C-d");
    ASSERT_TRUE(pane.WaitFor("EXIT=0")) << pane.Screen();
  }
  EXPECT_EQ(ReadBytes(history), "look\nwait\nlook\nscore\n");

  // Two games at once lose none of each other's lines.
  TmuxPane first, second;
  if (!first.Start(game.Command()) || !second.Start(game.Command())) GTEST_SKIP() << "tmux cannot start here";
  ASSERT_TRUE(first.WaitForPrompt() && second.WaitForPrompt());
  first.Keys("n o r t h Enter");
  ASSERT_TRUE(first.WaitFor("What Now? NORTH\n"));
  second.Keys("s o u t h Enter");
  ASSERT_TRUE(second.WaitFor("What Now? SOUTH\n"));
  first.Keys("e a s t Enter C-d");
  second.Keys("C-d");
  ASSERT_TRUE(first.WaitFor("EXIT=0") && second.WaitFor("EXIT=0"));
  EXPECT_EQ(ReadBytes(history), "look\nwait\nlook\nscore\nnorth\nsouth\neast\n");
}

// Ctrl-D at a question other than the command prompt does nothing: at the
// name of a save it would have ended the game with nothing saved.
TEST(TerminalPlay, CtrlDEndsTheInputOnlyAtTheCommandPrompt) {
  PlayedGame game;
  TmuxPane pane;
  if (!pane.Start(game.Command())) GTEST_SKIP() << "tmux cannot start here";
  ASSERT_TRUE(pane.WaitForPrompt()) << pane.Screen();
  pane.Keys("s a v e Enter");
  ASSERT_TRUE(pane.WaitFor("Name to save under")) << pane.Screen();
  pane.Keys("C-d");
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(pane.Screen().find("EXIT="), std::string::npos) << pane.Screen();
  pane.Keys("k e p t Enter");
  ASSERT_TRUE(pane.WaitUntil([&] { return pane.Screen().rfind("What Now?") > pane.Screen().find("Name to save"); }))
      << pane.Screen();
  pane.Keys("C-d");
  ASSERT_TRUE(pane.WaitFor("EXIT=0")) << pane.Screen();
  EXPECT_FALSE(game.File("KEPT.$AV").empty()) << "nothing was saved";
}

// A locale that is not UTF-8: the key chart's boxes in the terminal's line
// drawing, and not one byte of UTF-8 sent.
TEST(TerminalPlay, ANonUtf8LocaleGetsLineDrawingNotMojibake) {
  PlayedGame game;
  TmuxPane pane;
  if (!pane.Start(game.Command(false, "", "xterm-256color", true, "LC_ALL=C"), 100, 40)) {
    GTEST_SKIP() << "tmux cannot start here";
  }
  pane.PipeOutputTo(game.directory() / "bytes");
  WriteBytes(game.directory() / "go", "");
  ASSERT_TRUE(pane.WaitForPrompt()) << pane.Screen();
  pane.Keys("?");
  ASSERT_TRUE(pane.WaitFor("INVENTORY")) << pane.Screen();
  const std::string screen = pane.Screen();
  EXPECT_EQ(screen.find("\xC3\xA2"), std::string::npos) << screen;  // "â"
  EXPECT_NE(screen.find("F1"), std::string::npos) << screen;
  const std::string bytes = game.File("bytes");
  EXPECT_TRUE(std::none_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
      << "UTF-8 sent to a terminal whose locale is not";
  EXPECT_NE(bytes.find("\x1b(0"), std::string::npos) << "no line drawing";
  pane.Keys("Enter C-d");
  ASSERT_TRUE(pane.WaitFor("EXIT=0")) << pane.Screen();
}

// The plain console at a terminal: one Ctrl-C shows a hint and plays on; a
// second within two seconds ends the game with its score report.
TEST(TerminalPlay, ThePlainConsoleTakesTwoCtrlCs) {
  PlayedGame game;
  TmuxPane pane;
  if (!pane.Start(game.Command(false, "--plain"))) GTEST_SKIP() << "tmux cannot start here";
  ASSERT_TRUE(pane.WaitFor("What Now?")) << pane.Screen();
  const std::string hint = "(Ctrl-C again ends the game)\n";
  pane.Keys("C-c");
  ASSERT_TRUE(pane.WaitFor(hint)) << pane.Screen();
  // Once two seconds have passed, a Ctrl-C is the first again.
  std::this_thread::sleep_for(std::chrono::milliseconds(2300));
  pane.Keys("l o o k Enter");
  ASSERT_TRUE(pane.WaitFor(hint + "LOOK\n\nYou are in a hall.")) << pane.Screen();
  pane.Keys("C-c");
  ASSERT_TRUE(pane.WaitUntil([&] {
    const std::string screen = pane.Screen();
    return screen.find(hint, screen.find("LOOK\n")) != std::string::npos;
  })) << pane.Screen();
  EXPECT_EQ(pane.Screen().find("EXIT="), std::string::npos) << pane.Screen();
  pane.Keys("C-c");
  ASSERT_TRUE(pane.WaitFor("EXIT=0")) << pane.Screen();
  EXPECT_NE(pane.Screen().find("Your score is 0"), std::string::npos) << pane.Screen();
  ExpectTerminalRestored(pane, game);
}

}  // namespace
}  // namespace yol::testing
