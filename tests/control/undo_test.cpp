// UNDO through the binary: what it takes back, what it says, and the games
// that keep the word for themselves.
#include <gtest/gtest.h>

#include "engine/engine_fixture.h"
#include "support/player_process.h"

namespace yol::testing {
namespace {

using metacommands::T;

constexpr int kHall = 2;
constexpr int kCellar = 3;
constexpr int kPit = 4;
constexpr int kNorth = 0, kDown = 9;

// A hall with a lamp, a cellar north of it, a deadly pit below it (one life
// to give back, in the hall), and WAIT answered by one of nine messages
// drawn at random.
TestGame HallGame() {
  TestGame game = OneRoomGame();
  game.AddRoom("Cellar", {"It is damp."});
  game.AddRoom("Pit", {"You fall into a pit."});
  game.Room(kHall).exits[kNorth] = kCellar;
  game.Room(kHall).exits[kDown] = kPit;
  game.Room(kPit).killsPlayer = true;
  game.Header().maxLives = 1;
  game.Header().resurrectionRoom = kHall;
  game.AddNoun("LAMP", "A brass lamp.", kHall);
  for (int m = 1; m <= 9; ++m) game.SetMessage(m, {"Message " + std::to_string(m) + "."});
  game.AddCommand(VerbEntry("WAIT"), Command("WAIT", "ANY", "ANY", {T("DO_RANDOM_MESSAGE"), 1, 9, T("DO_END_TURN")}));
  return game;
}

const std::string kHallLook = "You are in a hall.\n  A brass lamp. \n";

// The answer to UNDO: its line, then the room as LOOK shows it.
std::string Undone(const std::string& line, const std::string& room = kHallLook) {
  return "UNDO\n\n" + (line.empty() ? std::string("There is nothing to take back.") : "Taken back: " + line) + "\n\n" +
         room + "\n";
}

std::string Score(int seen, int turns, int saves = 0) {
  return "SCORE\n\nYou have seen " + std::to_string(seen) + " locations (out of 3), in " + std::to_string(turns) +
         " turns.\nYour score is 0 out of a possible 0 points.\n(This game was saved " + std::to_string(saves) +
         " times and restored 0 times.)\n\n";
}

struct Expected {
  std::size_t turn;
  std::string text;
};

TEST(Undo, TakesBackTheLastLineThatChangedTheGame) {
  struct Case {
    const char* name;
    std::string input;
    std::vector<Expected> turns;
  };
  const Case cases[] = {
      {"at the start", "UNDO\nSCORE\n", {{1, Undone("")}, {2, Score(1, 1)}}},
      {"a move", "N\nUNDO\nSCORE\n", {{2, Undone("N")}, {3, Score(1, 1)}}},
      {"a GET", "GET LAMP\nundo\nSCORE\n", {{2, Undone("GET LAMP")}, {3, Score(1, 1)}}},
      {"two lines in a row",
       "GET LAMP\nN\nUNDO\nUNDO\nUNDO\n",
       {{3, Undone("N", "You are in a hall.\n")}, {4, Undone("GET LAMP")}, {5, Undone("")}}},
      {"every sentence of a line", "GET LAMP AND N\nUNDO\nSCORE\n", {{2, Undone("GET LAMP AND N")}, {3, Score(1, 1)}}},
      // Refused sentences, empty lines and COLORS change nothing; LOOK counts
      // a move like any sentence.
      {"lines that changed nothing are passed over",
       "GET LAMP\nLOOK\nGET XYZZY\n\nCOLORS\nUNDO\nUNDO\n",
       {{6, Undone("LOOK", "You are in a hall.\n")}, {7, Undone("GET LAMP")}}},
      // The line AGAIN repeats is the one before the line taken back.
      {"the memory of AGAIN", "GET LAMP\nN\nUNDO\nAGAIN\n", {{4, "AGAIN\n\nYou already have the  lamp!\n\n"}}},
      // The life used comes back: the next death asks the first question
      // again, where one more death would have been the last.
      {"a death and a resurrection",
       "D\nY\nUNDO\nD\nY\nSCORE\n",
       {{2, Undone("D")},
        {3,
         "D\n\nYou fall into a pit.\n" + std::string(kResurrectQuestion) + "Y\n\n" + kPoof + "You are in a hall.\n\n"},
        {4, Score(2, 2).substr(0, Score(2, 2).size() - 1) + kHallLook + "\n"}}},  // the hall after the new life
      // The random draws come back too: the same line draws the same, where
      // the line after it draws anew.
      {"a random event",
       "WAIT\nUNDO\nWAIT\nWAIT\n",
       {{1, "WAIT\n\nMessage 4.\n\n"}, {3, "WAIT\n\nMessage 4.\n\n"}, {4, "WAIT\n\nMessage 9.\n\n"}}},
      // A save written stays written, and so does its count.
      {"a SAVE", "SAVE\nS1\nUNDO\nSCORE\n", {{2, Undone("SAVE")}, {3, Score(1, 1, 1)}}},
  };
  for (const Case& c : cases) {
    const RunResult run = GameSession(HallGame()).Play(c.input);
    EXPECT_EQ(run.exitCode, 0) << c.name;
    const auto turns = SplitTurns(run.output);
    for (const Expected& e : c.turns) {
      ASSERT_LT(e.turn, turns.size()) << c.name << "\n" << run.output;
      EXPECT_EQ(turns[e.turn], e.text) << c.name << ", turn " << e.turn;
    }
  }
}

TEST(Undo, GoesBackAHundredLines) {
  std::string input;
  for (int k = 0; k < 101; ++k) input += "WAIT\n";
  for (int k = 0; k < 101; ++k) input += "UNDO\n";
  input += "SCORE\n";
  const RunResult run = GameSession(HallGame()).Play(input);
  const auto turns = SplitTurns(run.output);
  ASSERT_EQ(turns.size(), 205u) << run.output;
  for (std::size_t k = 102; k < 202; ++k) EXPECT_EQ(turns[k], Undone("WAIT")) << k;
  EXPECT_EQ(turns[202], Undone(""));
  EXPECT_EQ(turns[203], Score(1, 2));  // the first WAIT stays
}

// A game whose own words hold UNDO keeps it: the line goes to the parser.
TEST(Undo, AGameThatUsesTheWordKeepsIt) {
  struct Case {
    const char* name;
    void (*use)(TestGame&);
  };
  const Case cases[] = {
      {"a verb of the game's own",
       [](TestGame& g) {
         g.Header().verbSynonyms[56] = " UNDO ";
         g.AddCommand(56, Command("DUMMY_VERB1", "ANY", "ANY", {T("DO_MESSAGE"), 1, T("DO_END_TURN")}));
       }},
      {"a synonym of a standard verb",
       [](TestGame& g) { g.Header().verbSynonyms[static_cast<std::size_t>(VerbEntry("SCORE"))] = " TALLY UNDO "; }},
      {"a room's key words",
       [](TestGame& g) {
         g.Room(kCellar).keyVerb = "SCORE";
         g.Room(kCellar).keyWords = " RECKON UNDO ";
       }},
  };
  for (const Case& c : cases) {
    TestGame game = HallGame();
    c.use(game);
    const RunResult run = GameSession(game).Play("GET LAMP\nUNDO\n");
    const auto turns = SplitTurns(run.output);
    ASSERT_EQ(turns.size(), 4u) << c.name << run.output;
    EXPECT_EQ(turns[2].find("Taken back"), std::string::npos) << c.name << turns[2];
    EXPECT_EQ(turns[2].rfind("UNDO\n\n", 0), 0u) << c.name << turns[2];
  }
}

}  // namespace
}  // namespace yol::testing
