#include <gtest/gtest.h>


#include "engine/engine_fixture.h"
#include "support/files.h"
#include "support/player_process.h"

namespace yol::testing::metacommands {
namespace {

// NAME.DA1 holds the index after the 25 questions and answers: for each
// entry k the first command on line 65 + 2k and the last on line 66 + 2k.
void SetHeaderLine(const std::filesystem::path& path, int line, int value) {
  ReplaceLine(path, line, std::to_string(value));
}

TestGame GameWithCommands() {
  TestGame game = OneRoomGame({"A bare hall."});
  game.SetMessage(1, {"Taken in hand."});
  const int get = VerbEntry("GET");
  game.AddCommand(get, Command("GET", "ANY", "ANY", {T("DO_MESSAGE"), 1, T("DO_END_TURN")}));
  game.AddCommand(get, Command("GET", "BOX", "ANY", {T("DO_MESSAGE"), 1}));
  game.AddCommand(0, Command("ANY", "ANY", "ANY", {}));
  return game;
}

TEST(CommandIndex, EntriesOutsideTheCommandsAreRefusedAtLoading) {
  struct Case {
    const char* what;
    int entry;
    int start;
    int end;
    const char* refusal;  // empty: the game is played
  };
  const int get = VerbEntry("GET");
  const Case cases[] = {
      {"first command 0", get, 0, 2, "metacommand index entry 33 (0 to 2) lies outside the metacommands 1 to 3"},
      {"last command past the file", get, 1, 4, "metacommand index entry 33 (1 to 4)"},
      {"a negative first command", get, -5, 2, "metacommand index entry 33 (-5 to 2)"},
      {"an entry no verb reaches", 200, 9, 9, "metacommand index entry 200 (9 to 9)"},
      {"the last creature entry", 399, 1, 400, "metacommand index entry 399 (1 to 400)"},
      {"an empty entry may hold any first command", 200, 999, -1, ""},
      {"first after last, both among the commands", get, 2, 1, ""},
  };
  for (const Case& c : cases) {
    GameSession session(GameWithCommands());
    const auto da1 = session.directory() / "TEST.DA1";
    SetHeaderLine(da1, 65 + 2 * c.entry, c.start);
    SetHeaderLine(da1, 66 + 2 * c.entry, c.end);
    const RunResult run = session.Play("GET LAMP\n");
    // Ranges whose last command comes before the first, such as 2 to 1, hold no command and load
    // normally.
    if (*c.refusal == '\0') {
      EXPECT_EQ(run.exitCode, 0) << c.what << ": " << run.errors;
      EXPECT_NE(run.output.find("What Now? GET LAMP"), std::string::npos) << c.what;
      continue;
    }
    EXPECT_EQ(run.exitCode, 1) << c.what;
    EXPECT_EQ(run.errors.find("yol: TEST.DA1"), 0u) << c.what << ": " << run.errors;
    EXPECT_NE(run.errors.find(c.refusal), std::string::npos) << c.what << ": " << run.errors;
    EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << c.what;
    EXPECT_EQ(run.output.find("What Now?"), std::string::npos) << c.what;
  }
}

}  // namespace
}  // namespace yol::testing::metacommands
