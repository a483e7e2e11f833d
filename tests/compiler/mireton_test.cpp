// MIRETON, the sample game: its source compiles, it decompiles back to the
// same bytes, and its walkthrough wins it with the full score.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "compiler/compiler.h"
#include "compiler/decompiler.h"
#include "compiler/folder_files.h"
#include "support/player_process.h"
#include "support/test_game.h"

namespace yol::compiler {
namespace {

using testing::TempDir;

// The path is built from the YOL_SOURCE_DIR macro, so the tests find the game's source whatever
// directory they are started from.
const std::filesystem::path kGameDir = std::filesystem::path(YOL_SOURCE_DIR) / "games" / "mireton";

// The checks here are EXPECT and not ASSERT, because an ASSERT returns without a value and this
// function has to return one. After a failed compile it therefore still hands back its result, and
// tests that write files or draw the map assert Ok() again before they go on.
CompileResult CompileMireton() {
  const CompileResult result = CompileSource(ReadWholeFile(kGameDir / "MIRETON.qln"), "MIRETON");
  EXPECT_TRUE(result.Ok()) << result.diagnostics.Format("MIRETON.qln");
  // The sample game is what authors copy from: it gives no warning either.
  EXPECT_EQ(result.diagnostics.FormatWarnings("MIRETON.qln"), "");
  return result;
}

// Splits at each newline and keeps empty lines, but a final newline adds none: "a\n\nb\n" gives
// "a", "" and "b". The score report is counted from the end of this list, so that matters there.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The sizes are lower bounds, so the game can gain rooms, nouns, creatures and commands without a
// change here.
TEST(Mireton, IsTheGameItPromisesToBe) {
  const CompileResult result = CompileMireton();
  const CompiledGame& g = result.game;
  EXPECT_GE(g.rooms.size(), 12u);
  EXPECT_GE(g.nouns.size(), 15u);
  EXPECT_GE(g.creatures.size(), 3u);
  EXPECT_GE(g.commands.size(), 20u);
  EXPECT_NE(g.header.treasureRoom, 0);
  EXPECT_GT(g.header.maxLives, 0);
  ASSERT_TRUE(result.title && result.instructions);
}

TEST(Mireton, DecompilesToASourceThatGivesTheSameFiles) {
  const CompileResult first = CompileMireton();
  ASSERT_TRUE(first.Ok());
  TempDir original, again;
  WriteGameFiles(first, original.path());
  const CompiledGame read = ReadCompiledGame(original.path(), "MIRETON");
  DecompileInput input;
  input.game = &read;
  input.baseName = "MIRETON";
  input.title = first.title;
  input.instructions = first.instructions;
  const std::string source = DecompileSource(input);
  // Laid out as qlnmake lays games out, so nothing needs to be spelt out.
  EXPECT_EQ(source.find("lines {"), std::string::npos);
  EXPECT_EQ(source.find("\nindex "), std::string::npos);
  // Written as its author wrote it: the game's verbs by their words, dark
  // rooms dark, adjectives in the author's case.
  EXPECT_EQ(source.find("DUMMY_VERB"), std::string::npos) << source;
  for (const char* line : {"\nverb give feed offer\n", "\nverb dig\n", "\ncommand give BONE DOG\n", "\n  dark\n",
                           "\n  adjective rusty\n"}) {
    EXPECT_NE(source.find(line), std::string::npos) << line;
  }
  const CompileResult second = CompileSource(source, "OTHER");
  ASSERT_TRUE(second.Ok()) << second.diagnostics.Format("dump.qln");
  WriteGameFiles(second, again.path());
  for (const char* ext : {"DA1", "DA2", "DA3", "DA4", "DA5", "D$$", "TTL", "INS"}) {
    const std::string file = std::string("MIRETON.") + ext;
    EXPECT_EQ(ReadWholeFile(original.path() / file), ReadWholeFile(again.path() / file)) << file;
  }
}

TEST(Mireton, MapsItsRoomsExitsAndThings) {
  const CompileResult result = CompileMireton();
  ASSERT_TRUE(result.Ok());
  const std::string map = RoomMap(result.game, "MIRETON");
  EXPECT_EQ(map.rfind("digraph \"MIRETON\" {\n", 0), 0u) << map;
  EXPECT_NE(map.find("  r2 [label=\"Causeway End\\nSIGN\\nSACK\", penwidth=3];\n"), std::string::npos) << map;
  // BOARD wins there: the commands before it end the turn in every other room.
  EXPECT_NE(
      map.find("  r5 [label=\"Ferry Landing\\nBOAT\\n*FERRYMAN\", style=filled, fillcolor=gold, color=darkgreen];\n"),
      std::string::npos)
      << map;
  // An exit and its way back are one edge; a way without its way back is one arrow.
  EXPECT_NE(map.find("  r2 -> r3 [dir=both, label=\"n/s\"];\n"), std::string::npos) << map;
  EXPECT_NE(map.find("  r7 -> r8 [dir=both, label=\"down/up\"];\n"), std::string::npos) << map;
  EXPECT_EQ(map.find("r8 -> r7"), std::string::npos) << map;
  EXPECT_NE(map.find("  r12 -> r14 [label=\"s\"];\n"), std::string::npos) << map;
  // The legend says what bold, gold, red, grey and "*" mean.
  for (const char* line : {"bold border: the start room\\l", "gold: the treasure room\\l", "red border: kills",
                           "grey name: dark", "*NAME: a creature"}) {
    EXPECT_NE(map.find(line), std::string::npos) << line;
  }
  EXPECT_EQ(map.substr(map.size() - 2), "}\n");
}

TEST(Mireton, TheWalkthroughWinsWithTheFullScore) {
  const CompileResult result = CompileMireton();
  ASSERT_TRUE(result.Ok());
  TempDir dir;
  WriteGameFiles(result, dir.path());
  // RETURN after the introduction, no instructions, then the walkthrough.
  const std::string input = "\nN\n" + ReadWholeFile(kGameDir / "walkthrough.txt");
  // A fixed seed makes chance fall the same way each time, which the exact turn count below relies
  // on.
  const auto run = testing::RunPlayer({"--plain", "--no-delay", "--seed", "1", "MIRETON"}, input, dir.path());
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_NE(run.output.find("pushes off, and the drowned village slips away into the mist behind you."),
            std::string::npos)
      << run.output;
  const std::vector<std::string> lines = Lines(run.output);
  // Stepping back six lines from the end is valid only if there are that many, so this has to stop
  // the test first.
  ASSERT_GE(lines.size(), 6u) << run.output;
  const std::vector<std::string> report(lines.end() - 6, lines.end());
  // The comparison covers the blank lines too, and nothing may be printed after the report. A
  // change to the walkthrough's length or to the rooms changes the numbers here.
  EXPECT_EQ(report, (std::vector<std::string>{
                        "",
                        "*** Congratulations. You have won the game. ***",
                        "",
                        "You have seen 12 locations (out of 13), in 43 turns.",
                        "Your score is 100 out of a possible 100 points.",
                        "(This game was saved 0 times and restored 0 times.)",
                    }))
      << run.output;
}

// The game test authors write, run as they run it.
TEST(Mireton, PassesItsGameTest) {
  TempDir dir;
  const std::string qlnmake = (std::filesystem::path(YOL_BINARY).parent_path() / "qlnmake").string();
  const std::string out = (dir.path() / "out").string();
  // YOL_BINARY is a string literal, which the compiler joins to the literals on either side of it.
  // Only standard output goes to the file.
  const int status = std::system(("'" + qlnmake + "' '" + (kGameDir / "MIRETON.qln").string() + "' --test '" +
                                  (kGameDir / "walkthrough.test").string() + "' --player '" YOL_BINARY "' >" + out)
                                     .c_str());
  EXPECT_EQ(status, 0) << ReadWholeFile(out);
  // Both counts belong to walkthrough.test, so adding a typed line or an expectation there means
  // changing them here.
  EXPECT_NE(ReadWholeFile(out).find("walkthrough.test: passed: 46 lines typed, 20 expectations met"), std::string::npos)
      << ReadWholeFile(out);
}

// The bell, the anvil and the ferryman answer only where they are, the fixed
// things of the village do not vanish into the sack, X examines and the dog
// can be told to follow, and ENTER BOAT boards.
TEST(Mireton, ItsThingsAnswerOnlyWhereTheyAre) {
  const CompileResult result = CompileMireton();
  ASSERT_TRUE(result.Ok());
  TempDir dir;
  WriteGameFiles(result, dir.path());
  // The commands up to SCORE are typed before the first move, so the four things asked for first
  // are elsewhere. E then leads to the dog, and W, N, W to the ferryman and his boat. The input
  // ends without quitting, and the player is still expected to exit with 0.
  const std::string input =
      "\nN\nPULL ROPE\nGET ANVIL\nTALK TO FERRYMAN\nKILL DOG\nPUT SIGN IN SACK\nX SIGN\nSCORE\nE\nDOG, FOLLOW ME\nW\nN\nW\nENTER BOAT\n";
  const auto run = testing::RunPlayer({"--plain", "--no-delay", "--seed", "1", "MIRETON"}, input, dir.path());
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  const std::vector<std::string> lines = Lines(run.output);
  for (const char* answer : {"What rope?  There is no rope here.", "What anvil?  There is no anvil here.",
                             "What ferryman?  There is no ferryman here.", "What dog?  There is no dog here.",
                             "The sign won't fit in the sack!",
                             "A weathered sign stands by the causeway.",
                             "Your score is 0 out of a possible 100 points.",
                             "The dog eyes your sack hopefully, but it stays where it is.",
                             "The ferryman bars the way with his pole. \"Answer my riddle first.\""}) {
    // An answer has to equal a whole line of output, but the order of the answers is not checked.
    EXPECT_NE(std::find(lines.begin(), lines.end(), answer), lines.end()) << answer << "\n" << run.output;
  }
}

}  // namespace
}  // namespace yol::compiler
