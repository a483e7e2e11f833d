// The full-screen console on a real terminal: the player runs inside tmux,
// keys are sent to it and the screen is read back.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/files.h"
#include "support/shell.h"
#include "support/test_game.h"
#include "support/tmux_pane.h"

namespace yol::testing {
namespace {

TEST(CursesConsole, PlaysWithStatusLineShortcutsAndGivesTheTerminalBack) {
  PlayedGame game;
  TmuxPane pane;
  if (!pane.Start(game.Command())) GTEST_SKIP() << "tmux cannot start here; the full-screen console is not tested";
  ASSERT_TRUE(pane.WaitFor("What Now?")) << pane.Screen();

  // The status line: room name from column 2, score at 58, moves at 72.
  const auto status_has = [&](std::size_t column, const std::string& text) {
    const std::string row = pane.Rows().at(0);
    return row.size() >= column - 1 + text.size() && row.substr(column - 1, text.size()) == text;
  };
  std::string row = pane.Rows().at(0);
  EXPECT_TRUE(status_has(2, "Hall ")) << row;
  EXPECT_TRUE(status_has(51, "SCORE: 0 ")) << row;
  EXPECT_TRUE(status_has(66, "MOVE: 0")) << row;
  // Red on light gray.
  const std::string coloured = pane.Rows(true).at(0);
  EXPECT_NE(coloured.find("\x1b[31m"), std::string::npos) << coloured;
  EXPECT_NE(coloured.find("47m"), std::string::npos) << coloured;

  pane.Keys("l o o k Enter");
  ASSERT_TRUE(pane.WaitFor("What Now? LOOK")) << pane.Screen();
  pane.Keys("F7");
  ASSERT_TRUE(pane.WaitFor("What Now? INVENTORY")) << pane.Screen();
  pane.Keys("Up");
  ASSERT_TRUE(pane.WaitFor("What Now? NORTH")) << pane.Screen();
  ASSERT_TRUE(pane.WaitUntil([&] { return status_has(72, "3"); })) << pane.Rows().at(0);
  // The answer to LOOK stands between its echo and the next prompt.
  const std::string screen = pane.Screen();
  const auto look = screen.find("What Now? LOOK\n");
  ASSERT_NE(look, std::string::npos) << screen;
  EXPECT_EQ(screen.substr(look, 40), "What Now? LOOK\n\nYou are in a hall.\n\nWhat") << screen;
  EXPECT_NE(screen.find("What Now? INVENTORY\n\nYou aren't carrying anything.\n\nWhat"), std::string::npos)
      << screen;
  EXPECT_NE(screen.find("What Now? NORTH\n\nYou can't go north from here!\n"), std::string::npos) << screen;

  // One Ctrl-C does not stop the game; it says how to leave.
  pane.Keys("C-c");
  ASSERT_TRUE(pane.WaitUntil([&] { return pane.Rows().at(0).find("Ctrl-C again") != std::string::npos; }));
  // Once the hint is gone, Ctrl-C counts as the first one again.
  std::this_thread::sleep_for(std::chrono::milliseconds(2300));
  ASSERT_TRUE(pane.WaitUntil([&] { return pane.Rows().at(0).find("Ctrl-C again") == std::string::npos; }));
  pane.Keys("e");
  ASSERT_TRUE(pane.WaitFor("What Now? E")) << pane.Screen();
  // A second one while the hint is shown ends the game with its score report.
  pane.Keys("C-c");
  ASSERT_TRUE(pane.WaitUntil([&] { return pane.Rows().at(0).find("Ctrl-C again") != std::string::npos; }));
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  pane.Keys("C-c");
  ASSERT_TRUE(pane.WaitFor("EXIT=0")) << pane.Screen();
  EXPECT_NE(pane.Screen().find("Your score is 0"), std::string::npos) << pane.Screen();
  ExpectTerminalRestored(pane, game);
}

// The terminal's own sequences for the function, cursor and keypad keys
// arrive as the shortcuts of the PC keys.
TEST(CursesConsole, TheTerminalsKeysAreTheShortcutKeys) {
  PlayedGame game;
  TmuxPane pane;
  if (!pane.Start(game.Command())) GTEST_SKIP() << "tmux cannot start here; the full-screen console is not tested";
  ASSERT_TRUE(pane.WaitFor("What Now?")) << pane.Screen();
  const std::vector<std::pair<std::string, std::string>> keys = {
      {"F1 x Enter", "GET X"},  {"F2 x Enter", "DROP X"},  {"F3 x Enter", "EXAMINE X"}, {"F4 x Enter", "READ X"},
      {"F6 x Enter", "CLOSE X"}, {"F9", "SCORE"},          {"F10", "HELP"},             {"Home", "NORTHWEST"},
      {"PageUp", "NORTHEAST"},  {"Left", "WEST"},          {"Right", "EAST"},           {"End", "SOUTHWEST"},
      {"Down", "SOUTH"},        {"PageDown", "SOUTHEAST"}, {"IC", "ENTER"},             {"DC", "EXIT"},
      {"KP-", "UP"},            {"KP+", "DOWN"},           {"Escape H", "NORTH"},
      {"F5 x Enter", "OPEN X"}, {"F8", "LOOK"},            {"a Escape h b Enter", "AB"},
      // Escape and a character that code page 437 lacks: no shortcut.
      {"Escape € x Enter", "X"},
  };
  for (const auto& [sent, echo] : keys) {
    SCOPED_TRACE(sent);
    pane.Keys(sent);
    const std::string prompt = "What Now? " + echo + "\n";
    EXPECT_TRUE(pane.WaitUntil([&] {
      const std::string screen = pane.Screen();
      return screen.find(prompt) != std::string::npos &&
             screen.rfind("What Now?") > screen.rfind(prompt.substr(0, prompt.size() - 1));
    })) << pane.Screen();
  }
  // Extended keys that are no shortcut (Ctrl or Alt with F1) empty the line
  // typed so far: the letters stay on the screen, the line holds only LOOK.
  pane.Keys("x C-F1 y M-F1 l o o k Enter");
  EXPECT_TRUE(pane.WaitFor("What Now? XYLOOK\n\nYou are in a hall.\n")) << pane.Screen();
}

TEST(CursesConsole, CtrlDAndTerminationGiveTheTerminalBack) {
  for (const bool terminate : {false, true}) {
    SCOPED_TRACE(terminate ? "SIGTERM" : "Ctrl-D, without colours");
    PlayedGame game;
    TmuxPane pane;
    if (!pane.Start(game.Command(!terminate))) {
      GTEST_SKIP() << "tmux cannot start here; the full-screen console is not tested";
    }
    ASSERT_TRUE(pane.WaitFor("What Now?")) << pane.Screen();
    if (!terminate) {
      // The monochrome attributes: the status line reversed.
      const std::string status = pane.Rows(true).at(0);
      EXPECT_EQ(status.substr(0, 4), "\x1b[7m") << status;
      EXPECT_EQ(status.find("\x1b[3"), std::string::npos) << status;
    }
    pane.Keys("w a i t");
    ASSERT_TRUE(pane.WaitFor("What Now? WAIT")) << pane.Screen();
    if (terminate) {
      const int pid = std::stoi(game.File("yol.pid"));
      ASSERT_EQ(::kill(pid, SIGTERM), 0);
      ASSERT_TRUE(pane.WaitFor("EXIT=143")) << pane.Screen();
    } else {
      // Ctrl-D on a line with text does nothing; on an empty line it ends
      // the input.
      pane.Keys("C-d x");
      ASSERT_TRUE(pane.WaitFor("What Now? WAITX")) << pane.Screen();
      pane.Keys("C-u C-d");
      ASSERT_TRUE(pane.WaitFor("EXIT=0")) << pane.Screen();
      EXPECT_NE(pane.Screen().find("Your score is 0"), std::string::npos) << pane.Screen();
    }
    ExpectTerminalRestored(pane, game);
  }
}

// The line editor: Ctrl-U erases the line, Ctrl-W the last word, Ctrl-P and
// Ctrl-N (and Alt with Up and Down, in xterm's and rxvt's forms) recall the command lines typed before, at
// the command prompt only. Erasing and recalling reach the printer copy as
// typed BACKSPACEs and characters.
TEST(CursesConsole, TheLineEditorErasesAndRecallsThroughTheOutputChannel) {
  PlayedGame game;
  TmuxPane pane;
  if (!pane.Start(game.Command(false, "--printer printed"), 100, 60)) GTEST_SKIP() << "tmux cannot start here";
  ASSERT_TRUE(pane.WaitFor("What Now?")) << pane.Screen();
  struct Step {
    std::string keys;
    std::string row;  // the row of the line as it was read
  };
  const std::vector<Step> steps = {
      {"s c r i p t Enter", "What Now? SCRIPT"},
      {"l o o k C-u w a i t Enter", "What Now? WAIT"},
      {"g e t Space o l d Space Space l a m p C-w C-w C-h C-h l o o k Enter", "What Now? GELOOK"},
      {"C-p C-p Enter", "What Now? WAIT"},
      {"x C-p C-p C-n C-n C-n Enter", "What Now? X"},
      {"M-Up M-Up M-Down Enter", "What Now? X"},
      // The same as rxvt sends them: Escape before Up or Down, in either
      // cursor key mode.
      {"-H 1b 1b 5b 41 1b 1b 4f 41 1b 1b 5b 42 0d", "What Now? X"},
      // At a question: Ctrl-U and Ctrl-W erase, Ctrl-P and Ctrl-N do nothing.
      {"q u i t Enter y e s C-w C-p C-n n o Enter", "Are you sure you want to quit now? (y/n) NO"},
      {"C-p Enter", "What Now? QUIT"},
  };
  std::size_t last_row = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.keys);
    pane.Keys(step.keys);
    EXPECT_TRUE(pane.WaitUntil([&] {
      const auto rows = pane.Rows();
      for (std::size_t i = last_row + 1; i + 1 < rows.size(); ++i) {
        if (rows[i] != step.row) continue;
        last_row = i;
        return true;
      }
      return false;
    })) << pane.Screen();
  }
  pane.Keys("n o Enter");
  ASSERT_TRUE(pane.WaitFor("(y/n) NO\n\nWhat Now?")) << pane.Screen();
  pane.Keys("u n s c r i p t Enter");
  ASSERT_TRUE(pane.WaitFor("What Now? UNSCRIPT\n")) << pane.Screen();
  const std::string printed = game.File("printed");
  EXPECT_NE(printed.find("What Now? LOOK\b \b\b \b\b \b\b \bWAIT\r \r\n"), std::string::npos) << printed;
  const auto erased = [](int n) {
    std::string bytes;
    for (int i = 0; i < n; ++i) bytes += "\b \b";
    return bytes;
  };
  EXPECT_NE(printed.find("What Now? X" + erased(1) + "WAIT" + erased(4) + "GELOOK" + erased(6) + "WAIT" + erased(4) +
                         "X\r \r\n"),
            std::string::npos)
      << printed;
  pane.Keys("C-d");
  ASSERT_TRUE(pane.WaitFor("EXIT=0")) << pane.Screen();
}

// Shift-PgUp and Shift-PgDn, and the mouse wheel, scroll back through the
// play window's earlier text with a marker on the status row; a click does
// nothing; any other key returns to the bottom and acts as usual. At exit the
// last screenful stays on the ordinary screen.
TEST(CursesConsole, TheScrollbackScrollsUpAndBack) {
  PlayedGame game;
  TmuxPane pane;
  if (!pane.Start(game.Command(), 80, 10)) GTEST_SKIP() << "tmux cannot start here";
  ASSERT_TRUE(pane.WaitForPrompt()) << pane.Screen();
  EXPECT_EQ(pane.Info("#{mouse_any_flag}"), "1") << "the wheel is not reported";
  pane.Keys("w a i t Enter");
  ASSERT_TRUE(pane.WaitFor("Time passes...")) << pane.Screen();
  for (int i = 0; i < 3; ++i) pane.Keys("l o o k Enter");
  ASSERT_TRUE(pane.WaitUntil([&] { return pane.Screen().find("Time passes...") == std::string::npos; }))
      << pane.Screen();
  const auto scrolled = [&](const std::string& marker) {
    return pane.WaitUntil([&] { return pane.Rows().at(0).find(marker) == 1; });
  };
  const auto at_bottom = [&] {
    return pane.WaitUntil([&] {
      return pane.Rows().at(0).find("Hall") == 1 && pane.Screen().find("Time passes...") == std::string::npos;
    });
  };
  pane.Keys("S-PageUp");
  EXPECT_TRUE(scrolled("SCROLLED BACK 8 LINES")) << pane.Screen();
  EXPECT_NE(pane.Screen().find("What Now? WAIT\n\nTime passes..."), std::string::npos) << pane.Screen();
  pane.Keys("S-PageDown");
  EXPECT_TRUE(at_bottom()) << pane.Screen();
  // The wheel up three rows (a mouse report, SGR form), a click, the wheel
  // down again.
  const std::string wheel_up = "-H 1b 5b 3c 36 34 3b 31 30 3b 35 4d";
  const std::string click = "-H 1b 5b 3c 30 3b 31 30 3b 35 4d";
  const std::string wheel_down = "-H 1b 5b 3c 36 35 3b 31 30 3b 35 4d";
  pane.Keys(wheel_up);
  pane.Keys(wheel_up);
  EXPECT_TRUE(scrolled("SCROLLED BACK 6 LINES")) << pane.Screen();
  pane.Keys(click);
  pane.Keys(wheel_down);
  EXPECT_TRUE(scrolled("SCROLLED BACK 3 LINES")) << pane.Screen();
  pane.Keys("x");
  EXPECT_TRUE(at_bottom()) << pane.Screen();
  EXPECT_EQ(pane.Rows().back(), "What Now? X");
  pane.Keys("C-u C-d");
  ASSERT_TRUE(pane.WaitFor("EXIT=0")) << pane.Screen();
  const std::string normal = pane.Screen();
  EXPECT_NE(normal.find("What Now? LOOK\n\nYou are in a hall.\n\nWhat Now?\nYou have seen 1 locations"),
            std::string::npos)
      << normal;
  EXPECT_EQ(pane.Info("#{mouse_any_flag}"), "0") << "mouse reports were left on";
  ExpectTerminalRestored(pane, game);
}

// A window smaller than the PC's screen still plays: the status line is cut,
// long lines wrap at the window's edge; a resize redraws the status line.
TEST(CursesConsole, ASmallWindowPlaysAndAResizeRedraws) {
  PlayedGame game;
  TmuxPane pane;
  if (!pane.Start(game.Command(), 40, 8)) GTEST_SKIP() << "tmux cannot start here; the full-screen console is not tested";
  ASSERT_TRUE(pane.WaitForPrompt()) << pane.Screen();
  EXPECT_EQ(pane.Rows().at(0), " Hall                 SCORE: 0  MOVE: 0");
  pane.Keys("-l " + Quote(std::string(45, 'a')));
  ASSERT_TRUE(pane.WaitFor("What Now? " + std::string(30, 'A') + "\n" + std::string(15, 'A') + "\n")) << pane.Screen();
  pane.Resize(100, 8);
  ASSERT_TRUE(pane.WaitUntil([&] { return pane.Rows().at(0).find("SCORE: 0       MOVE: 0") == 50; }))
      << pane.Rows().at(0);
  pane.Keys("C-u C-d");
  ASSERT_TRUE(pane.WaitFor("EXIT=0")) << pane.Screen();
  ExpectTerminalRestored(pane, game);
}

// Under 80 columns the status line keeps the score and the move count in
// view, beside as much of the room's name as fits.
TEST(CursesConsole, ANarrowWindowKeepsScoreAndMoves) {
  const std::vector<std::pair<int, std::string>> widths = {
      {60, " Hall                                     SCORE: 0  MOVE: 1"},
      {22, " Hall         S:0 M:1"},
      {9, " S:0 M:1"},  // one column more than the short form
  };
  for (const auto& row : widths) {
    const int width = row.first;
    const std::string& status = row.second;  // a plain reference, so the lambda below may capture it
    SCOPED_TRACE(width);
    PlayedGame game;
    TmuxPane pane;
    if (!pane.Start(game.Command(), width, 10)) GTEST_SKIP() << "tmux cannot start here";
    ASSERT_TRUE(pane.WaitForPrompt()) << pane.Screen();
    pane.Keys("w a i t Enter");
    EXPECT_TRUE(pane.WaitUntil([&] { return pane.Rows().at(0) == status; })) << pane.Rows().at(0);
    pane.Keys("C-d");
    ASSERT_TRUE(pane.WaitFor("EXIT=0")) << pane.Screen();
  }
}

// Nothing but a pressed key may act: the alternate-scroll mode (the wheel as
// cursor keys) is saved and switched off, flow control is off, and both are
// given back at exit; Ctrl-S and Ctrl-Q type nothing.
TEST(CursesConsole, AlternateScrollAndFlowControlAreOffWhilePlaying) {
  for (const bool terminate : {false, true}) {
    SCOPED_TRACE(terminate ? "SIGTERM" : "Ctrl-D");
    PlayedGame game;
    TmuxPane pane;
    if (!pane.Start(game.Command(false, "", "xterm-256color", true))) GTEST_SKIP() << "tmux cannot start here";
    pane.PipeOutputTo(game.directory() / "bytes");
    WriteBytes(game.directory() / "go", "");
    ASSERT_TRUE(pane.WaitFor("What Now?")) << pane.Screen();
    const ShellRun modes = RunShell("stty -a -F " + pane.Info("#{pane_tty}"));
    EXPECT_NE(modes.text.find(" -ixon"), std::string::npos) << modes.text;
    EXPECT_NE(game.File("modes.before.all").find(" ixon"), std::string::npos) << game.File("modes.before.all");
    const std::string bytes = game.File("bytes");
    EXPECT_NE(bytes.find("\x1b[?1007s\x1b[?1007l"), std::string::npos);
    EXPECT_EQ(bytes.find("\x1b[?1007r"), std::string::npos);

    pane.Keys("l C-s o C-q o k Enter");
    ASSERT_TRUE(pane.WaitFor("What Now? LOOK\n\nYou are in a hall.")) << pane.Screen();
    if (terminate) {
      ASSERT_EQ(::kill(std::stoi(game.File("yol.pid")), SIGTERM), 0);
      ASSERT_TRUE(pane.WaitFor("EXIT=143")) << pane.Screen();
    } else {
      pane.Keys("C-d");
      ASSERT_TRUE(pane.WaitFor("EXIT=0")) << pane.Screen();
    }
    ExpectTerminalRestored(pane, game);
    EXPECT_EQ(pane.Info("#{mouse_any_flag}"), "0") << "mouse reports were left on";
    EXPECT_NE(game.File("modes.after.all").find(" ixon"), std::string::npos) << game.File("modes.after.all");
    const std::string all = game.File("bytes");
    const auto given_back = all.rfind("\x1b[?1007r");
    ASSERT_NE(given_back, std::string::npos) << "alternate scroll was not given back";
    EXPECT_GT(given_back, all.rfind("\x1b[?1007l"));
  }
}

// A terminal description that does not match the terminal (TERM=vt100 or
// TERM=linux in tmux, which sends xterm's sequences): F1 to F10, PgUp,
// PgDn, Ins and Del still arrive as their keys.
TEST(CursesConsole, CommonKeySequencesWorkUnderAMismatchedTerm) {
  for (const std::string term : {"vt100", "linux"}) {
    SCOPED_TRACE(term);
    PlayedGame game;
    TmuxPane pane;
    if (!pane.Start(game.Command(false, "", term), 140, 24)) GTEST_SKIP() << "tmux cannot start here";
    ASSERT_TRUE(pane.WaitFor("What Now?")) << pane.Screen();
    const std::vector<std::pair<std::string, std::string>> keys = {
        {"F1 x Enter", "GET X"}, {"F5 x Enter", "OPEN X"}, {"F7", "INVENTORY"}, {"F10", "HELP"},
        {"PageUp", "NORTHEAST"}, {"PageDown", "SOUTHEAST"}, {"IC", "ENTER"}, {"DC", "EXIT"},
    };
    for (const auto& [sent, echo] : keys) {
      SCOPED_TRACE(sent);
      pane.Keys(sent);
      EXPECT_TRUE(pane.WaitFor("What Now? " + echo + "\n")) << pane.Screen();
    }
    pane.Keys("C-d");
    ASSERT_TRUE(pane.WaitFor("EXIT=0")) << pane.Screen();
    ExpectTerminalRestored(pane, game);
  }
}

// On a terminal the full-screen console cannot drive, the player says so in
// one line and plays in the plain console. A terminal's name with control
// characters in it is shown quoted: it sets no title.
TEST(CursesConsole, ADumbTerminalFallsBackToThePlainConsoleWithOneLine) {
  const std::pair<std::string, std::string> cases[] = {
      {"dumb", "dumb"},
      {"\"$(printf 'no\\033]2;PWNED\\007such')\"", "no\\x1B]2;PWNED\\x07such"},
  };
  for (const auto& [term, shown] : cases) {
    SCOPED_TRACE(shown);
    PlayedGame game;
    TmuxPane pane;
    if (!pane.Start(game.Command(false, "", term), 140, 24)) GTEST_SKIP() << "tmux cannot start here";
    ASSERT_TRUE(pane.WaitFor("What Now?")) << pane.Screen();
    const std::string screen = pane.Screen();
    EXPECT_EQ(screen.find("yol: the full-screen console cannot run on this terminal (TERM=" + shown +
                          "); playing in the plain console\n"),
              0u)
        << screen;
    EXPECT_EQ(pane.Info("#{alternate_on}"), "0");
    EXPECT_NE(pane.Info("#{pane_title}"), "PWNED");
    pane.Keys("C-d");
    ASSERT_TRUE(pane.WaitFor("EXIT=0")) << pane.Screen();
  }
}

// A terminal made smaller while a line is typed keeps the prompt and the
// typed text in view, with the lines that led up to it, and typing goes on.
TEST(CursesConsole, AShrunkenWindowKeepsThePromptInView) {
  PlayedGame game;
  TmuxPane pane;
  if (!pane.Start(game.Command(), 60, 24)) GTEST_SKIP() << "tmux cannot start here; the full-screen console is not tested";
  ASSERT_TRUE(pane.WaitFor("What Now?")) << pane.Screen();
  for (int i = 0; i < 7; ++i) pane.Keys("LOOK Enter");
  pane.Keys("-l 'WAI'");
  ASSERT_TRUE(pane.WaitUntil([&] { return pane.Rows().size() == 24 && pane.Rows().back() == "What Now? WAI"; }))
      << pane.Screen();
  pane.Resize(60, 6);
  ASSERT_TRUE(pane.WaitUntil([&] {
    const auto rows = pane.Rows();
    return rows.size() == 6 && rows.back() == "What Now? WAI" && rows.at(4).empty() && rows.at(3) == "You are in a hall.";
  })) << pane.Screen();
  pane.Keys("T Enter");
  ASSERT_TRUE(pane.WaitFor("Time passes...")) << pane.Screen();
  pane.Keys("C-d");
  ASSERT_TRUE(pane.WaitFor("EXIT=0")) << pane.Screen();
  ExpectTerminalRestored(pane, game);
}

// The plain console with a person typing at a terminal: the erase key
// erases, a function or cursor key's sequence is that key, a sequence with
// no PC key is dropped, the kill key erases the line, and Ctrl-D ends the
// input only on an empty line.
TEST(CursesConsole, ThePlainConsoleReadsATerminalsKeysAsMeant) {
  PlayedGame game;
  TmuxPane pane;
  if (!pane.Start(game.Command(false, "--plain"))) GTEST_SKIP() << "tmux cannot start here";
  ASSERT_TRUE(pane.WaitFor("What Now?")) << pane.Screen();
  const std::vector<std::pair<std::string, std::string>> keys = {
      {"l o o x BSpace k Enter", "What Now? LOOK\n\nYou are in a hall.\n"},
      {"F1 l a m p Enter", "What Now? GET LAMP\n"},
      {"Up", "What Now? NORTH\n\nYou can't go north from here!\n"},
      {"F8", "What Now? LOOK\n"},
      {"x S-Up y Enter", "What Now? XY\n"},
      {"n o r t h C-u w a i t Enter", "What Now? WAIT\n\nTime passes...\n"},
      {"Escape H", "What Now? NORTH\n"},
      {"l C-d Enter", "What Now? L\n"},
      {"C-p C-p C-p C-p C-n Space x Enter", "What Now? WAIT X\n"},
  };
  for (const auto& [sent, shown] : keys) {
    SCOPED_TRACE(sent);
    pane.Keys(sent);
    EXPECT_TRUE(pane.WaitFor(shown)) << pane.Screen();
  }
  pane.Keys("C-d");
  ASSERT_TRUE(pane.WaitFor("EXIT=0")) << pane.Screen();
  ExpectTerminalRestored(pane, game);
}

// Asked for the plain console, the player leaves the terminal's screen and
// modes alone even on a terminal.
TEST(CursesConsole, PlainWhenAskedEvenOnATerminal) {
  PlayedGame game;
  TmuxPane pane;
  if (!pane.Start(game.Command(false, "--plain"))) {
    GTEST_SKIP() << "tmux cannot start here; the full-screen console is not tested";
  }
  ASSERT_TRUE(pane.WaitFor("What Now?")) << pane.Screen();
  EXPECT_EQ(pane.Info("#{alternate_on}"), "0");
  EXPECT_EQ(pane.Screen().find("SCORE:"), std::string::npos) << pane.Screen();
  pane.Keys("C-d");
  ASSERT_TRUE(pane.WaitFor("EXIT=0")) << pane.Screen();
}

}  // namespace
}  // namespace yol::testing

namespace yol::testing {
namespace {

// The plain console on a terminal whose output goes to a reader that stops
// reading: the player dies of the broken pipe, and gives the terminal's
// line modes back first.
TEST(CursesConsole, PlainOutputIntoAClosedPipeGivesTheTerminalBack) {
  PlayedGame game;
  TmuxPane pane;
  const std::string d = game.directory().string();
  const std::string command = "cd " + Quote(d) + " && stty -g > modes.before; " + std::string(YOL_BINARY) +
                              " --plain --no-delay TEST | head -c 1 > /dev/null; echo PIPE=${PIPESTATUS[0]}; "
                              "stty -g > modes.after; sleep 60";
  if (!pane.Start("bash -c " + Quote(command))) {
    GTEST_SKIP() << "tmux cannot start here; the plain console on a terminal is not tested";
  }
  // Every prompt flushes the output; the second finds the pipe closed.
  for (int i = 0; i < 3 && game.File("modes.after").empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    pane.Keys("l o o k Enter");
  }
  ASSERT_TRUE(pane.WaitFor("PIPE=141")) << pane.Screen();
  ASSERT_TRUE(pane.WaitUntil([&] { return !game.File("modes.after").empty(); }));
  EXPECT_EQ(game.File("modes.after"), game.File("modes.before")) << "the terminal's line modes changed";
}

// --no-pause and UNDO on the full screen: a 40-line room shown without a
// pause, and UNDO taking the move there back, status line and all.
TEST(CursesConsole, NoPauseAndUndoPlayOnTheFullScreen) {
  PlayedGame game(PorchBeforeALongHall());
  TmuxPane pane;
  if (!pane.Start(game.Command(false, "--no-pause"))) {
    GTEST_SKIP() << "tmux cannot start here; the full-screen console is not tested";
  }
  ASSERT_TRUE(pane.WaitFor("What Now?")) << pane.Screen();
  const auto moves_are = [&](const std::string& moves) {
    const std::string row = pane.Rows().at(0);
    const std::size_t end = 71 + moves.size();
    return row.size() >= end && row.compare(71, moves.size(), moves) == 0 && (row.size() == end || row[end] == ' ');
  };
  pane.Keys("n Enter");
  ASSERT_TRUE(pane.WaitFor("Hall line 40.")) << pane.Screen();
  ASSERT_TRUE(pane.WaitUntil([&] { return moves_are("1"); })) << pane.Rows().at(0);
  EXPECT_EQ(pane.Screen().find("Hit <RETURN>"), std::string::npos) << pane.Screen();
  pane.Keys("u n d o Enter");
  ASSERT_TRUE(pane.WaitFor("Taken back: N\n\nA small porch.")) << pane.Screen();
  ASSERT_TRUE(pane.WaitUntil([&] { return moves_are("0"); })) << pane.Rows().at(0);
  pane.Keys("C-d");
  ASSERT_TRUE(pane.WaitFor("EXIT=0")) << pane.Screen();
}

}  // namespace
}  // namespace yol::testing
