// --restore NAME: starting from a saved game, through the binary.
#include <gtest/gtest.h>

#include "support/files.h"
#include "support/player_process.h"
#include "support/test_game.h"

namespace yol::testing {
namespace {

// A hall with a cellar north of it, and an introduction before play.
TestGame HallGame() {
  TestGame game = OneRoomGame();
  game.AddRoom("Cellar", {"It is damp."});
  game.Room(2).exits[0] = 3;  // north
  game.Room(3).exits[1] = 2;  // south
  game.Header().intro = game.AddText({"Once upon a time."});
  return game;
}

TEST(RestoreOption, PlayGoesOnFromTheSavedGame) {
  GameSession session(HallGame());
  ASSERT_EQ(session.Play("\nN\nSAVE\nPLACE\n").exitCode, 0);
  // The name as RESTORE takes it: upper case, cut before the ".".
  const RunResult run = session.Play("\nSCORE\nS\n", {"--restore", "place.sav"});
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(run.errors, "");
  const auto turns = SplitTurns(run.output);
  ASSERT_EQ(turns.size(), 4u) << run.output;
  // The introduction and its pause come first; the start room is not shown.
  EXPECT_NE(
      turns[0].find("Once upon a time.\n\n                    -- Hit <RETURN> to continue --\n\n\n\nIt is damp.\n\n"),
      std::string::npos)
      << turns[0];
  EXPECT_EQ(turns[0].find("You are in a hall."), std::string::npos) << turns[0];
  EXPECT_EQ(turns[1],
            "SCORE\n\nYou have seen 2 locations (out of 2), in 3 turns.\n"
            "Your score is 0 out of a possible 0 points.\n(This game was saved 1 times and restored 1 times.)\n\n");
  EXPECT_EQ(turns[2], "S\n\nYou are in a hall.\n\n");
}

TEST(RestoreOption, ASavedGameThatCannotBeRestoredStopsBeforePlay) {
  // The rule SAVE's prompt gives too.
  const std::string kNameRule = "a saved game's name holds only letters, digits and ! # $ % & ' ( ) @ ^ _ ` { } ~\n";
  struct Case {
    const char* name;
    std::string restore;
    int line;  // the line of the saved file spoilt, 0 for none
    std::string replacement;
    std::string error;
  };
  const Case cases[] = {
      {"missing", "NOSUCH", 0, "", "yol: NOSUCH.$AV: no such saved game in the game's directory\n"},
      {"not a name", "../PLACE", 0, "", "yol: --restore ../PLACE: " + kNameRule},
      // "-" is the key for UP at SAVE's prompt: no save can be named with it.
      {"a dash", "-", 0, "", "yol: --restore -: " + kNameRule},
      {"a dash inside", "PL-ACE", 0, "", "yol: --restore PL-ACE: " + kNameRule},
      {"another game's", "PLACE", 1, "OTHER.DAT", "yol: PLACE.$AV: Saved from game \"OTHER.DAT\" - can't restore\n"},
      {"damaged", "PLACE", 3, "three",
       "yol: PLACE.$AV: Saved game PLACE.$AV is damaged (line 3 is not a number) - can't restore\n"},
  };
  for (const Case& c : cases) {
    GameSession session(HallGame());
    ASSERT_EQ(session.Play("\nSAVE\nPLACE\n").exitCode, 0);
    if (c.line > 0) ReplaceLine(session.directory() / "PLACE.$AV", c.line, c.replacement);
    const RunResult run = session.Play("\nLOOK\n", {"--restore", c.restore});
    EXPECT_EQ(run.exitCode, 1) << c.name;
    EXPECT_EQ(run.errors, c.error) << c.name;
    EXPECT_EQ(run.output.find("What Now?"), std::string::npos) << c.name << run.output;
  }
}

}  // namespace
}  // namespace yol::testing
