// qlnmake as an author meets it: its help and tables, the summary line, its
// warnings and -Werror, and game tests with --test, all through the binary.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "compiler/folder_files.h"
#include "support/test_game.h"

namespace yol::compiler {
namespace {

using testing::TempDir;

// The exit code stays -1 unless the shell that ran the command ended normally.
struct ToolRun {
  int exitCode = -1;
  std::string out, err;
};

// Runs qlnmake with the arguments (shell words) in the directory.
ToolRun Qlnmake(const std::string& args, const std::filesystem::path& dir) {
  const std::string qlnmake = (std::filesystem::path(YOL_BINARY).parent_path() / "qlnmake").string();
  const std::string yol = YOL_BINARY;
  // The cd happens in the shell that std::system starts, so the test's own directory stays as it
  // was, while file names in the arguments and both output files are taken from the given
  // directory. The arguments are left unquoted so that the shell splits them into words.
  const std::string command = "cd '" + dir.string() + "' && '" + qlnmake + "' " + args + " --player '" + yol +
                              "' >out.txt 2>err.txt";
  const int status = std::system(command.c_str());
  ToolRun run;
  // std::system returns a wait status and not the exit code, so the code has to be unpacked before
  // a test can compare it with 1 or 2.
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.out = ReadWholeFile(dir / "out.txt");
  run.err = ReadWholeFile(dir / "err.txt");
  return run;
}

// Without --player, which only --test takes.
ToolRun QlnmakeAlone(const std::string& args, const std::filesystem::path& dir) {
  const std::string qlnmake = (std::filesystem::path(YOL_BINARY).parent_path() / "qlnmake").string();
  // Both runners write to the same out.txt and err.txt, so a second run in a directory replaces
  // the first one's files; the earlier ToolRun keeps its own copy of the text.
  const int status = std::system(("cd '" + dir.string() + "' && '" + qlnmake + "' " + args + " >out.txt 2>err.txt").c_str());
  ToolRun run;
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.out = ReadWholeFile(dir / "out.txt");
  run.err = ReadWholeFile(dir / "err.txt");
  return run;
}

// Replaces a file that is already there, which lets one test rewrite bad.test for case after case.
// The stream closes on return, so the whole text is on disk before the tool is run.
void Write(const std::filesystem::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

// The README's tiny game.
const std::string kLantern =
    "game LANTERN\ntreasure yard\n"
    "room yard \"Mill Yard\"\n  north mill\n  description {\n    A muddy yard. The mill's door stands open to the "
    "north.\n  }\nend\n"
    "room mill \"Inside the Mill\"\n  south yard\n  description {\n    Flour dust hangs in the air. The yard is "
    "south.\n  }\nend\n"
    "noun lantern\n  adjective old\n  short \"An old lantern hangs from a hook.\"\n  in mill\n  light_source\n  "
    "points 10\nend\n"
    "message done \"You carry the lantern out into the rain. Well done!\"\n"
    "command DROP lantern\n  IF_ROOM_EQ yard\n  IF_CARRIED lantern\n  DO_MESSAGE done\n  DO_WIN_HERE\nend\n";

TEST(Qlnmake, PrintsItsHelpAndTheLanguagesTables) {
  TempDir dir;
  const ToolRun help = QlnmakeAlone("--help", dir.path());
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_EQ(help.out.rfind("usage: qlnmake GAME.qln", 0), 0u) << help.out;
  EXPECT_NE(help.out.find("--test FILE"), std::string::npos);
  EXPECT_EQ(help.err, "");
  const ToolRun none = QlnmakeAlone("", dir.path());
  EXPECT_EQ(none.exitCode, 2);
  EXPECT_EQ(none.err.rfind("usage: qlnmake GAME.qln", 0), 0u) << none.err;
  const std::vector<std::pair<std::string, std::string>> rows = {
      {"--tokens", "| 15 | IF_CARRIED | thing | 2 | the thing is carried |\n"},
      {"--tokens", "| 70 | IF_COUNTER_EQ | counter, number | 3 | the counter equals the value |\n"},
      {"--tokens", "| 171 | DO_END_TURN | - | 1 |"},
      {"--verbs", "| 31 | TELL | TALK TO, TALK WITH |\n"},
      {"--verbs", "| 26 | ATTACK | KILL, HIT, FIGHT |\n"},
      {"--fields", "| special_to | room | none |"},
      {"--warnings", "| `unused-flag` | a flag no command tests or changes |\n"},
  };
  for (const auto& [option, row] : rows) {
    const ToolRun run = QlnmakeAlone(option, dir.path());
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.out.find(row), std::string::npos) << option << " lacks " << row << "\n" << run.out;
  }
}

TEST(Qlnmake, SumsUpAGameAndWarnsWithoutStoppingUnlessTold) {
  TempDir dir;
  Write(dir.path() / "lantern.qln", kLantern);
  const ToolRun ok = QlnmakeAlone("lantern.qln", dir.path());
  EXPECT_EQ(ok.exitCode, 0) << ok.err;
  EXPECT_EQ(ok.out, "LANTERN: 2 rooms, 1 noun, 0 creatures, 1 metacommand, a possible score of 10\n");
  EXPECT_EQ(ok.err, "");
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "LANTERN.DA1"));

  // The map straight from the source, with nothing written.
  TempDir mapped;
  Write(mapped.path() / "lantern.qln", kLantern);
  const ToolRun map = QlnmakeAlone("lantern.qln --map", mapped.path());
  EXPECT_EQ(map.exitCode, 0) << map.err;
  EXPECT_EQ(map.out.rfind("digraph \"LANTERN\" {\n", 0), 0u) << map.out;
  // The yard, where the command wins, is marked; its exit and the way back are one edge.
  EXPECT_NE(map.out.find("  r2 [label=\"Mill Yard\", penwidth=3, style=filled, fillcolor=gold, color=darkgreen];\n"),
            std::string::npos)
      << map.out;
  EXPECT_NE(map.out.find("  r2 -> r3 [dir=both, label=\"n/s\"];\n"), std::string::npos) << map.out;
  EXPECT_FALSE(std::filesystem::exists(mapped.path() / "LANTERN.DA1"));

  // A command wins where it can be typed: beside a fixed noun, or where the
  // commands of its verb before it leave it; nowhere known beside a noun the
  // player carries about.
  Write(mapped.path() / "wins.qln",
        "room chapel\n  description \"A chapel.\"\n  north crypt\n  east yard\nend\n"
        "room crypt\n  description \"A crypt.\"\n  south chapel\nend\n"
        "room yard\n  description \"A yard.\"\n  west chapel\nend\n"
        "noun altar\n  short \"An altar.\"\n  in crypt\n  fixed\nend\n"
        "noun coin\n  short \"A coin.\"\n  in chapel\nend\n"
        "verb pray\nverb sing\nverb dance\n"
        "command pray\n  IF_LYING_HERE altar\n  DO_WIN_HERE\nend\n"
        "command sing\n  IF_LYING_HERE coin\n  DO_WIN_HERE\nend\n"
        "command dance\n  NOT IF_ROOM_EQ yard\n  DO_END_TURN\nend\ncommand dance\n  DO_WIN_HERE\nend\n");
  const ToolRun wins = QlnmakeAlone("wins.qln --map", mapped.path());
  EXPECT_EQ(wins.exitCode, 0) << wins.err;
  for (const char* room :
       {"  r2 [label=\"chapel\\nCOIN\", penwidth=3];\n", "  r3 [label=\"crypt\\nALTAR\", color=darkgreen];\n",
        "  r4 [label=\"yard\", color=darkgreen];\n"}) {
    EXPECT_NE(wins.out.find(room), std::string::npos) << room << wins.out;
  }

  TempDir other;
  Write(other.path() / "warn.qln", "game WARN\nroom hall\n  description \"A hall.\"\n  points -3\n  wins_game\nend\n");
  const ToolRun warned = QlnmakeAlone("warn.qln", other.path());
  const std::string warning =
      "warn.qln:4:10: warning: a negative points, -3, takes points away from the score [-Wnegative-value]\n"
      "    4 |   points -3\n"
      "      |          ^\n";
  EXPECT_EQ(warned.exitCode, 0);
  EXPECT_EQ(warned.err, warning);
  EXPECT_TRUE(std::filesystem::exists(other.path() / "WARN.DA1"));
  std::filesystem::remove(other.path() / "WARN.DA1");
  const std::string as_error =
      "warn.qln:4:10: error: a negative points, -3, takes points away from the score [-Werror=negative-value]\n"
      "    4 |   points -3\n"
      "      |          ^\n";
  const ToolRun refused = QlnmakeAlone("warn.qln -Werror", other.path());
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_EQ(refused.err, as_error + "qlnmake: warnings are errors (-Werror): nothing was written\n");
  const ToolRun named = QlnmakeAlone("warn.qln -Werror=negative-value", other.path());
  EXPECT_EQ(named.exitCode, 1);
  EXPECT_EQ(named.err, as_error + "qlnmake: warnings made errors (-Werror=NAME): nothing was written\n");
  EXPECT_FALSE(std::filesystem::exists(other.path() / "WARN.DA1"));
  // A warning turned off is neither shown nor made an error.
  const ToolRun off = QlnmakeAlone("warn.qln -Werror -Wno-negative-value", other.path());
  EXPECT_EQ(off.exitCode, 0);
  EXPECT_EQ(off.err, "");
  const ToolRun unknown = QlnmakeAlone("warn.qln -Wno-negative-values", other.path());
  EXPECT_EQ(unknown.exitCode, 2);
  EXPECT_EQ(unknown.err,
            "qlnmake: there is no warning \"negative-values\" (did you mean negative-value?); qlnmake --warnings "
            "lists them\n");
}

// A shared source must not act on the terminal that shows its mistakes: the
// control characters of its words, its lines and its file's name are quoted.
TEST(Qlnmake, QuotesTheControlCharactersOfAHostileSource) {
  TempDir dir;
  const std::string title = "\x1B]0;PWNED\x07\x1B[31m";
  Write(dir.path() / ("evil" + title + ".qln"), "room hall\n  description \"A hall.\"\nend\n" + title + "\n");
  const ToolRun run = QlnmakeAlone("'evil" + title + ".qln'", dir.path());
  EXPECT_EQ(run.exitCode, 1);
  const std::string quoted = "\\x1B]0;PWNED\\x07\\x1B[31m";
  EXPECT_EQ(run.err, "evil" + quoted + ".qln:4:1: error: unknown statement \"" + quoted + "\"\n    4 | " + quoted +
                         "\n      | ^\n");
  // qlndump's one-line reports too: a game's name it cannot open.
  const std::string qlndump = (std::filesystem::path(YOL_BINARY).parent_path() / "qlndump").string();
  ASSERT_NE(
      std::system(("cd '" + dir.path().string() + "' && '" + qlndump + "' 'evil" + title + "' 2>dump.txt").c_str()), 0);
  EXPECT_EQ(ReadWholeFile(dir.path() / "dump.txt"),
            "qlndump: EVIL" + std::string("\\x1B]0;PWNED\\x07\\x1B[31M") + ".DA1: cannot be opened\n");
  // A word of the source in a message is shown as written, though the
  // compiler holds it in code page 437.
  Write(dir.path() / "cafe.qln", "room hall\n  north caf\xC3\xA9\nend\n");
  EXPECT_EQ(QlnmakeAlone("cafe.qln", dir.path()).err.rfind("cafe.qln:2:9: error: unknown name \"caf\xC3\xA9\"\n", 0),
            0u);
  // The game's answers and the walkthrough's lines quoted in a report, too.
  Write(dir.path() / "hall.qln", "room hall\n  description \"A hall.\"\nend\n");
  Write(dir.path() / "w.test", "> LOOK\nA " + title + "\n");
  const ToolRun test = Qlnmake("hall.qln --test w.test", dir.path());
  EXPECT_EQ(test.exitCode, 1);
  EXPECT_EQ(test.out.find('\x1B'), std::string::npos) << test.out;
  EXPECT_NE(test.out.find("expected \"A " + quoted + "\""), std::string::npos) << test.out;
}

TEST(Qlnmake, PlaysAWalkthroughAndReportsTheFirstAnswerThatDiffers) {
  TempDir dir;
  Write(dir.path() / "lantern.qln", kLantern);
  const std::string good =
      "# LANTERN won (no introduction, no instructions: no answers to them).\n> N\nFlour dust hangs\n"
      "> GET LANTERN\nYou are now carrying the old lantern.\n"
      "> S\n> DROP LANTERN\nWell done!\n# won\n# score 10\n";
  Write(dir.path() / "good.test", good);
  const ToolRun passed = Qlnmake("lantern.qln --test good.test", dir.path());
  EXPECT_EQ(passed.exitCode, 0) << passed.out << passed.err;
  EXPECT_EQ(passed.out, "good.test: passed: 4 lines typed, 5 expectations met\n");
  // The test compiles into a place of its own: the source's directory is untouched.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "LANTERN.DA1"));

  const std::vector<std::pair<std::string, std::string>> failures = {
      {"> N\n> GET LANTERN\nYou take the lantern.\n",
       "bad.test:3: expected \"You take the lantern.\" in the answer to \"GET LANTERN\" (line 2); the game wrote:\n"},
      {"> DROP LANTERN\n# won\n", "bad.test:2: the game was not won; it ended with:\n"},
      {"> N\n> GET LANTERN\n> S\n> DROP LANTERN\n# score 20\n",
       "bad.test:5: expected a final score of 20; it ended with:\n"},
      {"> N\n> GET LANTERN\n> S\n> DROP LANTERN\n> LOOK\n",
       "bad.test:5: the game took no more input: the last line it read was line 4, \"DROP LANTERN\", before "
       "\"LOOK\"; it ended with:\n"},
      {"Lost words\n> N\n", "bad.test:1: an expected answer comes after a \">\" line\n"},
      {"> N\n# score -\n", "bad.test:2: \"# score\" is followed by a number\n"},
      {"# score 1-2\n> N\n", "bad.test:1: \"# score\" is followed by a number\n"},
  };
  for (const auto& [walkthrough, report] : failures) {
    SCOPED_TRACE(walkthrough);
    Write(dir.path() / "bad.test", walkthrough);
    const ToolRun failed = Qlnmake("lantern.qln --test bad.test", dir.path());
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_EQ(failed.out.substr(0, report.size()), report) << failed.out;
  }
  // The transcript around the difference comes with it.
  Write(dir.path() / "bad.test", "> N\n> GET LANTERN\nYou take the lantern.\n");
  EXPECT_NE(Qlnmake("lantern.qln --test bad.test", dir.path()).out.find("  | You are now carrying the old lantern.\n"),
            std::string::npos);
  // A misspelt check is an error, never a comment that lets a failing game pass.
  for (const std::string check : {"# Won", "# won!", "# Score 10", "# score: 10", "# WIN", "# scored 10"}) {
    SCOPED_TRACE(check);
    Write(dir.path() / "bad.test", "> N\n" + check + "\n");
    const ToolRun failed = Qlnmake("lantern.qln --test bad.test", dir.path());
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_EQ(failed.out, "bad.test:2: \"" + check +
                              "\" reads like a check but is none: the checks are \"# won\" and \"# score N\"\n");
  }
  // The first expectation that fails is the one reported, though the game
  // took no more input after it.
  Write(dir.path() / "bad.test", "> N\n> GET LANTERN\nYou take it.\n> S\n> DROP LANTERN\n> LOOK\n");
  EXPECT_EQ(Qlnmake("lantern.qln --test bad.test", dir.path()).out.rfind("bad.test:3: expected \"You take it.\"", 0),
            0u);
  // A line typed after a question that ends with no blank is read too.
  Write(dir.path() / "quiz.qln",
        "room hall\n  description \"A hall.\"\n  wins_game\nend\nquestion why \"Why?\" because\nverb quiz\n"
        "command quiz\n  DO_ASK_QUESTION why\n  DO_END_TURN\nend\n");
  Write(dir.path() / "quiz.test", "> QUIZ\n> BECAUSE\nCongratulations\n");
  EXPECT_EQ(Qlnmake("quiz.qln --test quiz.test", dir.path()).out,
            "quiz.test: passed: 2 lines typed, 1 expectations met\n");
  // Lines typed in lower case, which the player echoes in capitals, are read.
  Write(dir.path() / "lower.test",
        "> n\n> get lantern\nYou are now carrying the old lantern.\n> s\n> drop lantern\n# won\n");
  EXPECT_EQ(Qlnmake("lantern.qln --test lower.test", dir.path()).out,
            "lower.test: passed: 4 lines typed, 2 expectations met\n");
  // A plain list of typed lines plays too.
  Write(dir.path() / "plain.test", "N\nGET LANTERN\nS\nDROP LANTERN\n# won\n");
  EXPECT_EQ(Qlnmake("lantern.qln --test plain.test", dir.path()).exitCode, 0);
}

// Matching across the lines the game wrapped, writing the game where -o
// says, and a hint for a walkthrough that forgets what the game asks first.
TEST(Qlnmake, TestsWrappedAnswersIntoTheDirectoryAskedAndHintsAtTheFirstLines) {
  TempDir dir;
  const std::filesystem::path beacon = std::filesystem::path(YOL_SOURCE_DIR) / "tests" / "compiler" / "games";
  const ToolRun won =
      Qlnmake("'" + (beacon / "BEACON.qln").string() + "' --test '" + (beacon / "BEACON.test").string() + "' -o games",
              dir.path());
  EXPECT_EQ(won.exitCode, 0) << won.out << won.err;
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "games" / "BEACON.DA1"));
  // "... to the lighthouse; wet" and "rocks lie east." on the screen.
  Write(dir.path() / "wrapped.test", "> LOOK\nthe lighthouse; wet rocks lie east.\n");
  const ToolRun wrapped = Qlnmake("'" + (beacon / "BEACON.qln").string() + "' --test wrapped.test", dir.path());
  EXPECT_EQ(wrapped.exitCode, 0) << wrapped.out;
  // Across two ends of lines: the line ends read as blanks, the paragraph's end not.
  Write(dir.path() / "long.qln", "room hall\n  description {\n    " + std::string(60, 'a') + " one two three " +
                                     std::string(60, 'b') + " four five six " + std::string(60, 'c') +
                                     "\n\n    seven\n  }\nend\n");
  Write(dir.path() / "long.test",
        "> LOOK\nthree " + std::string(60, 'b') + " four five six " + std::string(10, 'c') + "\n");
  EXPECT_EQ(Qlnmake("long.qln --test long.test", dir.path()).exitCode, 0);
  Write(dir.path() / "long.test", "> LOOK\n" + std::string(60, 'c') + " seven\n");
  EXPECT_EQ(Qlnmake("long.qln --test long.test", dir.path()).exitCode, 1);
  // The lines the parser refused, listed on request before the verdict.
  Write(dir.path() / "refused.test", "> XYZZY LAMP\n> OPEN CHEST\n> ,\n");
  const ToolRun refused =
      Qlnmake("'" + (beacon / "BEACON.qln").string() + "' --test refused.test --report-refusals", dir.path());
  EXPECT_EQ(refused.exitCode, 0);
  EXPECT_EQ(refused.out,
            "refused.test:1: the parser refused \"XYZZY LAMP\": I don't understand XYZZY as a verb.\n"
            "refused.test:3: the parser refused \",\": Eh?\n"
            "refused.test: passed: 3 lines typed, 0 expectations met\n");
  Write(dir.path() / "rain.qln", "intro \"Rain.\"\n" + kLantern);
  Write(dir.path() / "rain.test", "> N\nFlour dust hangs\n");
  const ToolRun hinted = Qlnmake("rain.qln --test rain.test", dir.path());
  EXPECT_EQ(hinted.exitCode, 1);
  // The N went to the pause: the report names what it was then missed.
  EXPECT_EQ(hinted.out.rfind("rain.test:2: expected \"Flour dust hangs\" in the answer to \"N\" (line 1)", 0), 0u)
      << hinted.out;
  EXPECT_NE(hinted.out.find("\nqlnmake: hint: before its first room the game asks for a RETURN after its "
                            "introduction, so its walkthrough begins with \">\"\n"),
            std::string::npos)
      << hinted.out;
}

// A test stopped by a signal stops its player and leaves no directory behind.
TEST(Qlnmake, ATestStoppedBySignalEndsItsPlayerAndCleansUp) {
  TempDir dir;
  Write(dir.path() / "lantern.qln", kLantern);
  Write(dir.path() / "w.test", "> N\n");
  // A player that hangs, saying where it is.
  Write(dir.path() / "hang.sh", "#!/bin/sh\necho $$ > \"$TMPDIR/../player.pid\"\nexec sleep 60\n");
  std::filesystem::create_directory(dir.path() / "tmp");
  const std::string qlnmake = (std::filesystem::path(YOL_BINARY).parent_path() / "qlnmake").string();
  for (const char* signal : {"TERM", "INT", "HUP"}) {
    SCOPED_TRACE(signal);
    std::filesystem::remove(dir.path() / "player.pid");
    const std::string script = "cd '" + dir.path().string() + "' || exit 1; chmod +x hang.sh; TMPDIR='" +
                               (dir.path() / "tmp").string() + "' '" + qlnmake +
                               "' lantern.qln --test w.test --player ./hang.sh >out.txt 2>err.txt & q=$!; "
                               "for i in $(seq 100); do [ -s player.pid ] && break; sleep 0.05; done; "
                               "kill -" +
                               signal + " $q; wait $q; echo $? >status.txt";
    ASSERT_EQ(std::system(script.c_str()), 0);
    const int player = std::stoi(ReadWholeFile(dir.path() / "player.pid"));
    EXPECT_GT(std::stoi(ReadWholeFile(dir.path() / "status.txt")), 128);  // ended by the signal
    bool gone = false;
    for (int k = 0; k < 100 && !gone; ++k) {
      gone = kill(player, 0) != 0;
      if (!gone) usleep(20000);
    }
    EXPECT_TRUE(gone) << "the player " << player << " still runs";
    EXPECT_TRUE(std::filesystem::is_empty(dir.path() / "tmp"));
    EXPECT_EQ(ReadWholeFile(dir.path() / "err.txt"), "qlnmake: the test was stopped\n");
  }
}

}  // namespace
}  // namespace yol::compiler
