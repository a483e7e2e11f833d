#include <gtest/gtest.h>

#include <functional>

#include "control/ending.h"
#include "narration/score_report.h"
#include "support/loaded_test_game.h"
#include "support/player_process.h"
#include "verbs/quitting.h"
#include "world/score.h"

namespace yol::testing {
namespace {

std::string Report(int seen, int rooms, int turns, int score, int possible) {
  return "You have seen " + std::to_string(seen) + " locations (out of " + std::to_string(rooms) + "), in " +
         std::to_string(turns) + " turns.\nYour score is " + std::to_string(score) + " out of a possible " +
         std::to_string(possible) + " points.\n(This game was saved 0 times and restored 0 times.)\n";
}

// ---- Quitting ----

TEST(ConfirmQuit, OnlyYOrYesQuits) {
  struct Case {
    const char* typed;
    const char* echoed;
    bool quits;
  };
  const Case cases[] = {
      {"Y", "Y", true}, {"YES", "YES", true}, {"y", "Y", true},     {"yes", "YES", true},
      {"N", "N", false}, {"YEP", "YEP", false}, {"", "", false},
  };
  TestGame game = OneRoomGame({"A hall."});
  GameSession session(game);
  for (const auto& c : cases) {
    const RunResult run = session.Play(std::string("QUIT\n") + c.typed + "\nBRIEF\n");
    const auto turns = SplitTurns(run.output);
    const std::string asked = std::string("QUIT\n\nAre you sure you want to quit now? (y/n) ") + c.echoed + "\n";
    if (c.quits) {
      ASSERT_EQ(turns.size(), 2u) << c.typed << "\n" << run.output;
      EXPECT_EQ(turns[1], asked + "OK - quitting game.\n" + Report(1, 1, 1, 0, 0)) << c.typed;
    } else {
      ASSERT_EQ(turns.size(), 4u) << c.typed << "\n" << run.output;
      EXPECT_EQ(turns[1], asked + "\n") << c.typed;
      EXPECT_EQ(turns[2], "BRIEF\n\n\n") << c.typed;
    }
    EXPECT_EQ(run.exitCode, 0);
  }
}

// ---- Death and resurrection ----

constexpr int kPit = 2;
constexpr int kMeadow = 3;

// A pit that kills whoever is in it after any sentence, and a meadow.
TestGame PitGame(int max_lives, int resurrection_room) {
  TestGame game;
  game.AddRoom("Pit", {"You fall into a pit."});
  game.AddRoom("Meadow", {"A sunny meadow."});
  game.Room(kPit).killsPlayer = true;
  game.Header().maxLives = static_cast<Int16>(max_lives);
  game.Header().resurrectionRoom = static_cast<Int16>(resurrection_room);
  return game;
}

const char kAgainQuestion[] =
    "\nOh you clumsy oaf, you've gone and done it again!\n"
    "I don't know how long I can keep patching you up....\n"
    "Would you like me to try to get you resurrected again?.... ";
const char kOutOfSmoke[] =
    "\nI'm all out of orange smoke, and you've used all of\n"
    "your available lives. Better luck next time!\n";
const char kDead[] = "\n*** You are dead. ***\n\n";

struct DeathCase {
  const char* name;
  int maxLives;
  int resurrectionRoom;
  const char* input;
  std::vector<std::string> turns;  // after the start-up
};

TEST(Resurrect, DeathsInPlay) {
  const std::string fall = "LOOK\n\nYou fall into a pit.\n";
  const DeathCase cases[] = {
      {"no lives: the first death ends the game", 0, kPit, "LOOK\n", {fall + kDead + Report(1, 2, 1, 0, 0)}},
      {"one life: asked once, then out of orange smoke",
       1,
       kPit,
       "LOOK\nY\nLOOK\n",
       {fall + kResurrectQuestion + "Y\n\n" + kPoof + "You fall into a pit.\n\n",
        fall + kOutOfSmoke + kDead + Report(1, 2, 2, 0, 0)}},
      {"two lives: the second death asks again",
       2,
       kPit,
       "LOOK\nYES\nLOOK\nYUP\nLOOK\n",
       {fall + kResurrectQuestion + "YES\n\n" + kPoof + "You fall into a pit.\n\n",
        fall + kAgainQuestion + "YUP\n\n" + kPoof + "You fall into a pit.\n\n",
        fall + kOutOfSmoke + kDead + Report(1, 2, 3, 0, 0)}},
      {"no to the question ends the game",
       3,
       kPit,
       "LOOK\nN\n",
       {fall + kResurrectQuestion + "N\n\nOKay. If you're so smart, do it yourself! I'm leaving!\n" + kDead +
        Report(1, 2, 1, 0, 0)}},
      {"an empty answer is no",
       3,
       kPit,
       "LOOK\n\n",
       {fall + kResurrectQuestion + "\n\nOKay. If you're so smart, do it yourself! I'm leaving!\n" + kDead +
        Report(1, 2, 1, 0, 0)}},
      {"input ending at the question leaves the player dead",
       3,
       kPit,
       "LOOK\n",
       {fall + kResurrectQuestion + "\n" + kDead + Report(1, 2, 1, 0, 0)}},
      {"the rest of the line is dropped and the new room described",
       1,
       kMeadow,
       "LOOK AND SCORE AND SCORE\nY\nBRIEF\n",
       {"LOOK AND SCORE AND SCORE\n\nYou fall into a pit.\n" + std::string(kResurrectQuestion) + "Y\n\n" + kPoof +
            "A sunny meadow.\n\n",
        "BRIEF\n\nA sunny meadow.\n\n", "\n" + Report(2, 2, 2, 0, 0)}},
  };
  for (const auto& c : cases) {
    const RunResult run = GameSession(PitGame(c.maxLives, c.resurrectionRoom)).Play(c.input);
    EXPECT_EQ(run.exitCode, 0) << c.name;
    auto turns = SplitTurns(run.output);
    ASSERT_FALSE(turns.empty());
    turns.erase(turns.begin());
    EXPECT_EQ(turns, c.turns) << c.name;
  }
}

TEST(Resurrect, KeepsEverythingButThePlayersRoom) {
  TestGame test_game = PitGame(2, kMeadow);
  const int lamp = test_game.AddNoun("LAMP", "A lamp.", kCarried);
  const int hat = test_game.AddNoun("HAT", "A hat.", kWorn);
  const int rock = test_game.AddNoun("ROCK", "A rock.", kPit);
  LoadedTestGame scripted(test_game, "Y\r");
  Game& g = scripted.game();
  World& w = g.world;
  w.currentRoom = kPit;
  w.playerDead = true;
  w.newLifePending = false;
  w.flags[7] = true;
  w.counters[3] = 4;
  w.bonusScore = 12;
  g.turn.moreSentences = true;
  Resurrect(g);
  EXPECT_EQ(scripted.Shown(), std::string(kResurrectQuestion) + "Y\n\n" + kPoof + "A sunny meadow.\n");
  EXPECT_FALSE(w.playerDead);
  EXPECT_TRUE(w.newLifePending);
  EXPECT_FALSE(g.turn.moreSentences);
  EXPECT_EQ(w.lifeNumber, 2);
  EXPECT_EQ(w.currentRoom, kMeadow);
  EXPECT_EQ(NounAt(g, lamp).location, kCarried);
  EXPECT_EQ(NounAt(g, hat).location, kWorn);
  EXPECT_EQ(NounAt(g, rock).location, kPit);
  EXPECT_TRUE(w.flags[7]);
  EXPECT_EQ(w.counters[3], 4);
  EXPECT_EQ(w.bonusScore, 12);
  EXPECT_EQ(g.console.linesSincePause, 10);
}

TEST(Resurrect, ARefusalOrTheLastLifeChangesNothingButTheFlags) {
  for (const char* keys : {"NO\r", ""}) {
    LoadedTestGame scripted(PitGame(2, kMeadow), keys);
    World& w = scripted.game().world;
    w.currentRoom = kPit;
    w.playerDead = true;
    w.lifeNumber = *keys == 0 ? 3 : 1;  // out of lives: no question is read
    Resurrect(scripted.game());
    EXPECT_TRUE(w.playerDead) << keys;
    EXPECT_FALSE(w.newLifePending) << keys;
    EXPECT_EQ(w.currentRoom, kPit) << keys;
    EXPECT_EQ(w.lifeNumber, *keys == 0 ? 3 : 1) << keys;
  }
}

// ---- The score ----

constexpr int kHall = 2;
constexpr int kVault = 3;
constexpr int kAttic = 4;

// Points as powers of two, so that every sum tells what was counted.
TestGame TreasureGame() {
  TestGame game = OneRoomGame({});
  game.AddRoom("Vault");
  game.AddRoom("Attic");
  game.Room(kHall).points = 1;
  game.Room(kVault).points = 2;
  game.Room(kAttic).points = 4;
  game.Header().treasureRoom = kVault;
  const auto noun = [&](const char* name, int points, int location) {
    const int n = game.AddNoun(name, name, location);
    game.Noun(n).points = static_cast<Int16>(points);
    return n;
  };
  noun("GEM", 8, kVault);
  const int box = noun("BOX", 0, kVault);
  game.Noun(box).open = true;
  noun("RING", 16, box);
  const int chest = noun("CHEST", 0, kVault);
  noun("PEARL", 32, chest);
  noun("COIN", 64, kCarried);
  noun("CROWN", 128, kWorn);
  noun("STONE", 256, kNowhere);
  noun("KEY", 512, kAttic);
  game.Creature(game.AddCreature("CAT", "A cat.", kHall)).points = 1024;
  game.Creature(game.AddCreature("DOG", "A dog.", kAttic)).points = 2048;
  return game;
}

struct ScoreCase {
  const char* name;
  std::function<void(TestGame&)> change;
  std::function<void(World&)> play;
  int total;
};

TEST(TotalScore, CountsSeenRoomsTreasuresThingsHereAndTheBonus) {
  const ScoreCase cases[] = {
      {"in the hall", nullptr, nullptr, 1 + 8 + 16 + 64 + 128 + 1024},
      {"the vault seen too", nullptr, [](World& w) { w.rooms[kVault].seen = true; },
       1 + 2 + 8 + 16 + 64 + 128 + 1024},
      {"the bonus, negative", nullptr, [](World& w) { w.bonusScore = -3000; }, 1 + 8 + 16 + 64 + 128 + 1024 - 3000},
      {"standing in the attic", nullptr, [](World& w) { w.currentRoom = kAttic; },
       1 + 8 + 16 + 64 + 128 + 512 + 2048},
      {"no treasure room: things nowhere do not score", [](TestGame& g) { g.Header().treasureRoom = 0; }, nullptr,
       1 + 64 + 128 + 1024},
      {"the attic as treasure room", [](TestGame& g) { g.Header().treasureRoom = kAttic; }, nullptr,
       1 + 64 + 128 + 512 + 1024},
      {"the sum wraps at 16 bits", [](TestGame& g) { g.Room(kAttic).points = 32767; },
       [](World& w) { w.rooms[kAttic].seen = true; }, 1 + 8 + 16 + 64 + 128 + 1024 + 32767 - 65536},
  };
  for (const auto& c : cases) {
    TestGame test_game = TreasureGame();
    if (c.change) c.change(test_game);
    LoadedTestGame scripted(test_game);
    World& w = scripted.game().world;
    w.currentRoom = kHall;
    w.rooms[kHall].seen = true;
    if (c.play) c.play(w);
    EXPECT_EQ(TotalScore(scripted.game()), c.total) << c.name;
  }
}

TEST(PossibleScore, IsMaxScoreOrTheSumOfEverythingNamed) {
  const ScoreCase cases[] = {
      {"the sum of all points", nullptr, nullptr, 4095},
      {"a thing named none does not count", [](TestGame& g) { g.Noun(208).name = "none"; }, nullptr,
       4095 - 512},
      {"a room named none does not count", [](TestGame& g) { g.Room(kAttic).name = "none"; }, nullptr,
       4095 - 4},
      {"MaxScore when above 0", [](TestGame& g) { g.Header().maxScore = 100; }, nullptr, 100},
      {"no points anywhere", [](TestGame& g) { g = TestGame(); g.AddRoom("Hall"); }, nullptr, 0},
  };
  for (const auto& c : cases) {
    TestGame test_game = TreasureGame();
    if (c.change) c.change(test_game);
    LoadedTestGame scripted(test_game);
    EXPECT_EQ(PossibleScore(scripted.game()), c.total) << c.name;
  }
}

TEST(ScoreReport, ReportsDeathVictoryRoomsScoreAndSaves) {
  struct Case {
    const char* name;
    std::function<void(World&)> play;
    std::string shown;
  };
  const std::string plain =
      "You have seen 1 locations (out of 2), in 7 turns.\n"
      "Your score is 1 out of a possible 6 points.\n"
      "(This game was saved 2 times and restored 3 times.)\n";
  const std::string won = "\n*** Congratulations. You have won the game. ***\n\n";
  const Case cases[] = {
      {"playing", nullptr, plain},
      {"dead", [](World& w) { w.playerDead = true; }, kDead + plain},
      {"won", [](World& w) { w.gameWon = true; }, won + plain},
      {"dead and won",
       [](World& w) {
         w.playerDead = true;
         w.gameWon = true;
       },
       kDead + won + plain},
      {"negative numbers",
       [](World& w) {
         w.bonusScore = -8;
         w.turnCount = -2;
         w.saveCount = -1;
       },
       "You have seen 1 locations (out of 2), in -2 turns.\n"
       "Your score is -7 out of a possible 6 points.\n"
       "(This game was saved -1 times and restored 3 times.)\n"},
      {"all rooms seen",
       [](World& w) {
         w.rooms[3].seen = true;
         w.rooms[4].seen = true;
       },
       "You have seen 3 locations (out of 2), in 7 turns.\n"
       "Your score is 7 out of a possible 6 points.\n"
       "(This game was saved 2 times and restored 3 times.)\n"},
  };
  for (const auto& c : cases) {
    TestGame test_game = OneRoomGame({});
    test_game.AddRoom("Tower");
    test_game.AddRoom("none");  // an unused room: seen counts it, "out of" does not
    test_game.Room(2).points = 1;
    test_game.Room(3).points = 5;
    test_game.Room(4).points = 1;
    LoadedTestGame scripted(test_game);
    World& w = scripted.game().world;
    w.currentRoom = 2;
    w.rooms[2].seen = true;
    w.turnCount = 7;
    w.saveCount = 2;
    w.restoreCount = 3;
    if (c.play) c.play(w);
    ScoreReport(scripted.game());
    EXPECT_EQ(scripted.Shown(), c.shown) << c.name;
  }
}

TEST(ScoreReport, TheScoreVerbAndTheOrderFormBonus) {
  TestGame game = TreasureGame();
  const RunResult run = GameSession(game).Play("SCORE\nPRINT ORDER FORM\nSCORE\n");
  const auto turns = SplitTurns(run.output);
  ASSERT_EQ(turns.size(), 5u) << run.output;
  EXPECT_EQ(turns[1], "SCORE\n\n" + Report(1, 3, 1, 1241, 4095) + "\n");
  EXPECT_TRUE(turns[3].starts_with("SCORE\n\n" + Report(1, 3, 2, 1241 + 10, 4095))) << turns[3];
}

}  // namespace
}  // namespace yol::testing
