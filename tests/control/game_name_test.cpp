// A game of any name qlnmake takes can be played, saved and restored: its
// files' names (NAME.D$$ and the others) run past a word's 22 characters once
// the name is longer than 18, and are never cut.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "support/files.h"
#include "support/player_process.h"
#include "support/test_game.h"

namespace yol::testing {
namespace {

TEST(GameName, GamesNamedUpToTheLongestNameTheCompilerTakesPlaySaveAndRestore) {
  for (const std::string name : {"LANTERN", "NINETEEN_CHARACTERS", "TWENTY_TWO_CHARACTERS_"}) {
    TempDir dir;
    {
      std::ofstream source(dir.path() / "game.qln", std::ios::binary);
      source << "game " << name << "\n"
             << "room yard \"Mill Yard\"\n  description {\n    A muddy yard.\n  }\nend\n"
             << "noun lantern\n  short \"An old lantern.\"\n  in yard\nend\n";
    }
    const std::string qlnmake = (std::filesystem::path(YOL_BINARY).parent_path() / "qlnmake").string();
    const int status = std::system(("cd '" + dir.path().string() + "' && '" + qlnmake + "' game.qln >/dev/null").c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << name;

    const RunResult run = RunPlayer({"--plain", "--no-delay", name},
                                    "SAVE\nMINE\nGET LANTERN\nRESTORE\nMINE\nINVENTORY\n", dir.path());
    EXPECT_EQ(run.exitCode, 0) << name << ": " << run.errors;
    const auto turns = SplitTurns(run.output);
    ASSERT_EQ(turns.size(), 6u) << name << ": " << run.output;
    EXPECT_NE(turns[0].find("A muddy yard."), std::string::npos) << name;
    EXPECT_TRUE(ReadBytes(dir.path() / "MINE.$AV").starts_with(name + ".DAT\r\n")) << name;
    EXPECT_NE(turns[3].find("A muddy yard."), std::string::npos) << name << ": " << turns[3];
    EXPECT_NE(turns[4].find("You aren't carrying anything."), std::string::npos) << name << ": " << turns[4];
    EXPECT_NE(run.output.find("saved 1 times and restored 1 times"), std::string::npos) << name;
  }
}

}  // namespace
}  // namespace yol::testing
