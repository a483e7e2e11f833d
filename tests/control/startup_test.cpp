#include <gtest/gtest.h>

#include <fstream>

#include "support/player_process.h"
#include "support/test_game.h"

namespace yol::testing {
namespace {

// What follows the credits: the line that says the game is loading.
const char kReading[] = "            Reading data, please wait (should take 10 to 15 seconds)\n";

// One command line and its outcome. The arguments follow --plain and --no-delay; usage tells
// whether the whole output must be the usage text or the game must get as far as its prompt.
struct UsageCase {
  std::vector<std::string> args;
  bool usage;
  int exitCode;  // 0 for the usage text asked for, 2 for a wrong command line
};

// The cases fix the rules for the words after the name: at most two, in either case, with or
// without the slash, so "/b" and "l" pass while a third switch is refused. A request for help
// keeps exit code 0 beside a known switch such as /L, but an unknown one such as /X turns it into
// an error with code 2.
TEST(StartUp, CommandLinesThatAreNotAGameNameGiveTheUsageText) {
  const std::string usage =
      "\nCommand format: YOL filename\n"
      " (where \"filename\" is 1..8 characters; do not specify any file extension.)\n\n";
  const UsageCase cases[] = {
      {{}, true, 2},
      {{"?"}, true, 0},
      {{"help"}, true, 0},
      {{"?", "/L"}, true, 0},
      {{"HELP", "/X"}, true, 2},
      {{"TEST", "/X"}, true, 2},
      {{"/L", "TEST"}, true, 2},
      {{"TEST", "/L", "/B", "/L"}, true, 2},
      {{"TEST", "/L", "/B"}, false, 0},
      {{"TEST", "/b", "l"}, false, 0},
      {{"TEST"}, false, 0},
  };
  GameSession session(OneRoomGame());
  TempDir here;
  for (const auto& c : cases) {
    std::vector<std::string> args = {"--plain", "--no-delay"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    // With no input, a game that starts ends at its first prompt with code 0, the same code as a
    // request for help. Only the output tells the two apart, hence the check for the prompt below.
    const RunResult run = RunPlayer(args, "", session.directory());
    EXPECT_EQ(run.exitCode, c.exitCode) << ::testing::PrintToString(c.args);
    if (c.usage) {
      EXPECT_EQ(run.output, usage) << ::testing::PrintToString(c.args);
    } else {
      EXPECT_NE(run.output.find("What Now? "), std::string::npos) << ::testing::PrintToString(c.args);
    }
  }
}

// Both messages are on standard output, not on standard error. The typed path is split at its last
// slash: "nowhere/at/all/GAME" reports the directory "nowhere/at/all", and a missing directory has
// its own message instead of the one for a missing game.
TEST(StartUp, AMissingGameOrDirectoryStopsWithItsMessage) {
  TempDir dir;
  RunResult run = RunPlayer({"--plain", "--no-delay", "NOGAME"}, "", dir.path());
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.output,
            "\nFinal version data file not present on default drive.\n"
            "You need to compile your adventure, before playing it.\n"
            "(i.e., First \"QLNMAKE MIRETON\")\n"
            "YOL program terminated.\n");
  run = RunPlayer({"--plain", "--no-delay", "nowhere/at/all/GAME"}, "", dir.path());
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.output, "Cannot find directory: nowhere/at/all\n");
  // The directory is shown as it was typed, whatever its characters.
  run = RunPlayer({"--plain", "--no-delay", "caf\u00e9/GAME"}, "", dir.path());
  EXPECT_EQ(run.output, "Cannot find directory: caf\u00e9\n");
}

// The program's own one-line reports quote what they were given: a control
// character in a typed option or name shows as \xHH and never reaches the
// terminal raw.
TEST(StartUp, TheProgramsOwnReportsQuoteControlCharacters) {
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    std::string firstLine;
  };
  const Case cases[] = {
      {{"--\x1b]0;PWNED\x07"}, 2, "yol: unknown option --\\x1B]0;PWNED\\x07"},
      {{"--restore", "\x1b[31mRED", "TEST"},
       1,
       "yol: --restore \\x1B[31mRED: a saved game's name holds only letters, digits and ! # $ % & ' ( ) @ ^ _ ` { } "
       "~"},
      {{"--restore", "A\xc2\x9b" "31m\xff", "TEST"},
       1,
       "yol: --restore A\\xC2\\x9B31m\\xFF: a saved game's name holds only letters, digits and ! # $ % & ' ( ) @ ^ _ "
       "` { } ~"},
  };
  GameSession session(OneRoomGame());
  for (const Case& c : cases) {
    std::vector<std::string> args = {"--plain", "--no-delay"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const RunResult run = RunPlayer(args, "", session.directory());
    EXPECT_EQ(run.exitCode, c.exitCode) << c.firstLine;
    EXPECT_EQ(run.errors.substr(0, run.errors.find('\n')), c.firstLine);
  }
}

// The files become "test.*" while "Test" is typed, so neither the typed spelling nor an upper-case
// one names them exactly. Running from another directory shows that the files are looked for where
// the path points.
TEST(StartUp, TheGameIsFoundThroughItsDirectoryWhateverTheCaseOfItsFiles) {
  GameSession session(OneRoomGame());
  for (const char* ext : {".DA1", ".DA2", ".DA3", ".D$$"}) {
    std::filesystem::rename(session.directory() / ("TEST" + std::string(ext)),
                            session.directory() / ("test" + std::string(ext)));
  }
  TempDir elsewhere;
  const std::string typed = (session.directory() / "Test").string();
  const RunResult run = RunPlayer({"--plain", "--no-delay", typed}, "", elsewhere.path());
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_NE(run.output.find("You are in a hall.\n"), std::string::npos) << run.output;
}

TEST(StartUp, TitleLinesAreCentredAndAColourLineIsNotShown) {
  TestGame game = OneRoomGame();
  game.title = {"color white blue", "THE CASTLE", "", "   by A. Author", "      ", "END OF FILE", "never shown"};
  const RunResult run = GameSession(game).Play("");
  // Blanks at the ends are dropped before a line is centred on 80 columns: "THE CASTLE" has 10
  // characters, so (80 - 10) / 2 = 35 blanks, and "by A. Author" has 12, so 34. The line of six
  // blanks has nothing left and gets 40, while the empty line stays empty. END OF FILE ends the
  // title and is not shown.
  const std::string expected_title = "\n" + std::string(35, ' ') + "THE CASTLE\n" + "\n" + std::string(34, ' ') +
                                     "by A. Author\n" + std::string(40, ' ') + "\n" + "\n";
  ASSERT_GE(run.output.size(), expected_title.size());
  EXPECT_EQ(run.output.substr(0, expected_title.size()), expected_title);
  EXPECT_EQ(run.output.find("color"), std::string::npos);
  EXPECT_EQ(run.output.find("never shown"), std::string::npos);
}

TEST(StartUp, TheIntroductionPausesAndEndOfInputThereEndsTheGame) {
  TestGame game = OneRoomGame();
  game.Header().intro = game.AddText({"Long ago, in a land far away..."});
  GameSession session(game);
  const RunResult paused = session.Play("");
  EXPECT_EQ(paused.exitCode, 0);
  // The input ends at the pause, before the room was ever described, so the report counts 0
  // locations seen.
  const std::string intro_and_pause = std::string(kReading) + " Long ago, in a land far away...\n\n" +
                                      std::string(20, ' ') + "-- Hit <RETURN> to continue --\n" +
                                      "You have seen 0 locations (out of 1), in 0 turns.\n";
  EXPECT_NE(paused.output.find(intro_and_pause), std::string::npos) << paused.output;

  const RunResult played = session.Play("\n");
  EXPECT_NE(played.output.find("-- Hit <RETURN> to continue --\n\n\n\nYou are in a hall.\n\nWhat Now? "),
            std::string::npos)
      << played.output;
}

// Only the "no" run can do with a single line of input; after the instructions comes a pause that
// needs a RETURN of its own. The answer is echoed in upper case, and an empty answer counts as a
// yes.
TEST(StartUp, InstructionsAreShownUnlessTheAnswerBeginsWithN) {
  TestGame game = OneRoomGame();
  game.instructions = {"Type commands.", "Have fun.", "END OF FILE", "not shown"};
  GameSession session(game);
  const std::string question = "Would you like to read the instructions ? ";
  const RunResult no = session.Play("no\n");
  EXPECT_NE(no.output.find(question + "NO\n\n\nYou are in a hall."), std::string::npos) << no.output;
  EXPECT_EQ(no.output.find("Type commands."), std::string::npos);

  for (const char* answer : {"yes\n", "\n"}) {
    const RunResult yes = session.Play(std::string(answer) + "\n");
    // Unlike in a title, the END OF FILE line is itself shown here; only what follows it is left
    // out.
    EXPECT_NE(yes.output.find("\nType commands.\nHave fun.\nEND OF FILE\n\n" + std::string(20, ' ') +
                              "-- Hit <RETURN> to continue --\n\n\n\nYou are in a hall."),
              std::string::npos)
        << answer << yes.output;
    EXPECT_EQ(yes.output.find("not shown"), std::string::npos);
  }
}

TEST(StartUp, LongInstructionsPauseBeforeLines22And44AndAtTheEnd) {
  TestGame game = OneRoomGame();
  std::vector<std::string> lines;
  for (int i = 1; i <= 50; ++i) lines.push_back("Line " + std::to_string(i));
  game.instructions = lines;
  // Y answers the question and the three RETURNs serve the three pauses: after 21 lines, after 22
  // more (22 to 43) and after the last 7. A fourth pause would find no input, and the prompt
  // checked at the end would not be reached.
  const RunResult run = GameSession(game).Play("Y\n\n\n\n");
  const std::string pause = "-- Hit <RETURN> to continue --";
  EXPECT_NE(run.output.find("Line 21\n\n" + std::string(20, ' ') + pause + "\n\nLine 22\n"), std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("Line 43\n\n" + std::string(20, ' ') + pause + "\n\nLine 44\n"), std::string::npos);
  EXPECT_NE(run.output.find("Line 50\n\n" + std::string(20, ' ') + pause), std::string::npos);
  EXPECT_NE(run.output.find("What Now? "), std::string::npos);
}

TEST(StartUp, ProgramOptions) {
  TempDir dir;
  RunResult run = RunPlayer({"--help"}, "", dir.path());
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_NE(run.output.find("--no-delay"), std::string::npos);
  run = RunPlayer({"--version"}, "", dir.path());
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.output.rfind("yol ", 0), 0u);
  // An unknown option, a seed that is no number, a seed one above the largest 32-bit value
  // (4294967295), a seed left out, a value for an option that takes none, and an option standing
  // where a path is due. Each is answered on standard error, with the list of options after the
  // message.
  for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
           {"--fast", "GAME"}, {"--seed", "x", "GAME"}, {"--seed", "4294967296", "GAME"}, {"--seed"},
           {"--plain=yes", "GAME"}, {"--printer", "--plain", "GAME"}}) {
    run = RunPlayer(bad, "", dir.path());
    EXPECT_EQ(run.exitCode, 2) << bad[0];
    EXPECT_EQ(run.errors.rfind("yol: ", 0), 0u) << run.errors;
    EXPECT_NE(run.errors.find("--printer PATH"), std::string::npos);
  }
}

}  // namespace
}  // namespace yol::testing

namespace yol::testing {
namespace {

TEST(StartUp, ALongTitlePausesOnceTwentyTwoLinesHaveBeenCounted) {
  TestGame game = OneRoomGame();
  std::vector<std::string> lines;
  for (int i = 1; i <= 30; ++i) lines.push_back("T" + std::to_string(i));
  game.title = lines;
  const RunResult run = GameSession(game).Play("\n");
  // The empty line before the title counts one, so the 23rd line waits.
  const std::string pause = std::string(20, ' ') + "-- Hit <RETURN> to continue --\n\n";
  EXPECT_NE(run.output.find(std::string(38, ' ') + "T22\n\n" + pause + std::string(38, ' ') + "T23\n"),
            std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("What Now? "), std::string::npos);
}

}  // namespace
}  // namespace yol::testing

namespace yol::testing {
namespace {

TEST(StartUp, ATitleFileOfOneEndlessLineIsReadNoFurtherThanNeeded) {
  TestGame game = OneRoomGame();
  GameSession session(game);
  std::ofstream(session.directory() / "TEST.TTL", std::ios::binary) << std::string(3 << 20, 'A');
  const RunResult run = session.Play("");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_NE(run.output.find(std::string(80, 'A') + "\n"), std::string::npos);
  EXPECT_NE(run.output.find("You are in a hall."), std::string::npos);
}

}  // namespace
}  // namespace yol::testing
