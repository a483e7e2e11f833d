// Small games of the features MIRETON leaves out, compiled from their
// sources and played: their transcripts show that what an author writes is
// what the player meets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compiler/compiler.h"
#include "compiler/folder_files.h"
#include "support/player_process.h"
#include "support/test_game.h"

namespace yol::compiler {
namespace {

using testing::TempDir;

const std::filesystem::path kGames =
    std::filesystem::path(YOL_SOURCE_DIR) / "tests" / "compiler" / "games";

struct Turn {
  std::string typed;
  std::vector<std::string>
      answer; // the lines after the typed line, up to the next prompt
};

// Plays the game with the typed lines (each turn's line and the answers to
// its questions) and compares every turn's lines exactly.
void ExpectPlay(const std::string &name, const std::string &input,
                const std::vector<Turn> &turns) {
  const CompileResult result =
      CompileSource(ReadWholeFile(kGames / (name + ".qln")), name);
  ASSERT_TRUE(result.Ok()) << result.diagnostics.Format(name + ".qln");
  EXPECT_EQ(result.diagnostics.FormatWarnings(name + ".qln"), "");
  TempDir dir;
  WriteGameFiles(result, dir.path());
  const auto run = testing::RunPlayer(
      {"--plain", "--no-delay", "--seed", "1", name}, input, dir.path());
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  const std::vector<std::string> played = testing::SplitTurns(run.output);
  ASSERT_GT(played.size(), turns.size()) << run.output;
  for (std::size_t k = 0; k < turns.size(); ++k) {
    std::string expected = turns[k].typed + "\n";
    for (const auto &line : turns[k].answer)
      expected += line + "\n";
    EXPECT_EQ(played[k + 1], expected) << "turn " << k + 1;
  }
}

TEST(SampleGames, VaultAsksForNumbersAndYesCountsDownAndHidesThingsInThings) {
  const std::string hall = "A hall with a steel vault door to the north and a "
                           "maze to the east. A button is";
  ExpectPlay(
      "VAULT",
      "NAB BAND\nPUT RING IN CASE\nCLOSE CASE\nI\nGET CHEST\nOPEN CASE\nI\n"
      "N\nABC\n100\n7\nN\n42\nN\nASK TROLL\nASK TROLL\nS\n"
      "PROD BUTTON\nNO\nPOKE BUTTON\ny\nWAIT\nWAIT\nWAIT\nN\n",
      {
          // A synonym of the verb and of the noun; the noun keeps its own word.
          {"NAB BAND", {"", "You are now carrying the gold ring.", ""}},
          {"PUT RING IN CASE", {"", "You have put the ring in the case.", ""}},
          {"CLOSE CASE", {"", "The small case is now closed.", ""}},
          {"I", {"", "You aren't carrying anything.", ""}},
          {"GET CHEST", {"", "You are now carrying the big chest.", ""}},
          {"OPEN CASE", {"", "The small case is now open.", ""}},
          {"I",
           {"", "You are carrying the following:", "  big chest",
            "    A small case. (in the chest) ",
            "      A gold ring. (in the case) ", ""}},
          // The number is asked again until it is in range.
          {"N",
           {"", "The door has a dial.", "What number (from 1 to 99) ? ABC",
            "What number (from 1 to 99) ? 100",
            "What number (from 1 to 99) ? 7", "Nothing happens.", hall,
            "set in the wall.", "  A brass button. ", ""}},
          {"N",
           {"", "The door has a dial.", "What number (from 1 to 99) ? 42",
            "Click! The vault door swings open.", hall, "set in the wall.",
            "  A brass button. ", ""}},
          {"N",
           {"", "The vault. Shelves, empty but for dust.",
            "  A troll grins at you.", ""}},
          // Redirected to TELL; the troll gives what it holds, once.
          {"ASK TROLL", {"", "The troll hands you something shiny.", ""}},
          {"ASK TROLL",
           {"",
            "You spend a few minutes in pleasant conversation with the troll.",
            "However, you don't learn anything that you didn't already know.",
            ""}},
          {"S", {"", hall, "set in the wall.", "  A brass button. ", ""}},
          // The room's key words stand for PUSH.
          {"PROD BUTTON",
           {"", "Please answer Yes or No: NO", "You leave the button alone.",
            ""}},
          {"POKE BUTTON",
           {"", "Please answer Yes or No: Y",
            "You press it. Somewhere a fuse starts to fizz.", ""}},
          {"WAIT", {"", "The fuse fizzes. (2)", "Time passes...", ""}},
          {"WAIT", {"", "The fuse fizzes. (3)", "Time passes...", ""}},
          {"WAIT",
           {"", "The fuse burns down and the hall fills with smoke. You choke.",
            "", "Oh dear, you seem to have gotten yourself killed.", "",
            "Would you like me to try to get you resurrected?.... N", "",
            "OKay. If you're so smart, do it yourself! I'm leaving!", "",
            "*** You are dead. ***", "",
            "You have seen 2 locations (out of 4), in 18 turns.",
            "Your score is 20 out of a possible 20 points.",
            "(This game was saved 0 times and restored 0 times.)"}},
      });
}

} // namespace
} // namespace yol::compiler
