#include <gtest/gtest.h>

#include "control/creature_counters.h"
#include "support/player_process.h"
#include "verbs/verb_bench.h"

namespace yol::testing {
namespace {

constexpr int kHall = 2, kYard = 3;
constexpr int kLamp = 200;
constexpr int kTroll = 300, kWitch = 301;

const Lines kWarning = {"  The troll seems to be getting angrier!"};
const Lines kBeastKills = {"",
                           "The troll seems to calm down for a moment,",
                           "but suddenly attacks.",
                           "Its mouth opens to reveal",
                           "teeth grotesquely out of proportion to the rest",
                           "of its body, a fact you notice as those same",
                           "teeth tear your flesh into tiny pieces."};

// A hall with a hostile troll that never strikes back unless told to.
TestGame TrollHall(int time_threshold, int attack_threshold = 100) {
  TestGame g = OneRoomGame({"A hall."});
  g.AddRoom("Yard", {"A yard."});
  g.AddNoun("LAMP", "A lamp.", kHall);
  g.AddCreature("TROLL", "A troll.", kHall);
  g.Creature(kTroll).hostile = true;
  g.Creature(kTroll).timeThreshold = static_cast<Int16>(time_threshold);
  g.Creature(kTroll).attackThreshold = static_cast<Int16>(attack_threshold);
  return g;
}

// What each turn in the troll's company writes, from the first turn on.
std::vector<Lines> Turns(VerbBench& bench, int turns) {
  std::vector<Lines> shown;
  for (int t = 0; t < turns; ++t) {
    bench.game().world.playerDead = false;
    RunCountersAndCreatures(bench.game());
    shown.push_back(bench.Shown());
  }
  return shown;
}

TEST(Hostility, WarnsOnTheTwoTurnsBeforeTheThresholdAndKillsOnIt) {
  const struct {
    int threshold;
    std::vector<Lines> turns;
  } cases[] = {
      {5, {{}, {}, kWarning, kWarning, kBeastKills, {}}},
      {3, {kWarning, kWarning, kBeastKills, kWarning}},
      {2, {kWarning, kBeastKills, kWarning, kBeastKills}},
      {1, {kBeastKills, kBeastKills}},
      {0, {{}, {}, {}}},
      {-4, {{}, {}}},
  };
  for (const auto& c : cases) {
    VerbBench bench(TrollHall(c.threshold));
    EXPECT_EQ(Turns(bench, static_cast<int>(c.turns.size())), c.turns) << "TimeThreshold " << c.threshold;
  }
}

TEST(Hostility, TheKillSetsPlayerDeadAndRestartsTheCount) {
  VerbBench bench(TrollHall(2));
  Game& game = bench.game();
  RunCountersAndCreatures(game);
  EXPECT_FALSE(game.world.playerDead);
  EXPECT_EQ(CreatureAt(game, kTroll).timeCounter, 1);
  RunCountersAndCreatures(game);
  EXPECT_TRUE(game.world.playerDead);
  EXPECT_EQ(CreatureAt(game, kTroll).timeCounter, 0);
}

TEST(Hostility, LeavingDarknessOrFriendlinessRestartsTheCount) {
  const struct {
    const char* name;
    void (*interrupt)(Game&);
  } cases[] = {
      {"the player leaves", [](Game& g) { g.world.currentRoom = kYard; }},
      {"the troll leaves", [](Game& g) { CreatureAt(g, kTroll).location = kYard; }},
      {"the room goes dark",
       [](Game& g) {
         RoomAt(g, kHall).light = kLamp;
         NounAt(g, kLamp).location = kYard;
       }},
      {"the troll calms down", [](Game& g) { CreatureAt(g, kTroll).hostile = false; }},
  };
  for (const auto& c : cases) {
    VerbBench bench(TrollHall(3));
    Game& game = bench.game();
    RunCountersAndCreatures(game);
    RunCountersAndCreatures(game);  // one turn before the kill
    EXPECT_EQ(CreatureAt(game, kTroll).timeCounter, 2) << c.name;
    const World before = game.world;
    c.interrupt(game);
    RunCountersAndCreatures(game);
    EXPECT_EQ(CreatureAt(game, kTroll).timeCounter, 0) << c.name;
    EXPECT_FALSE(game.world.playerDead) << c.name;
    // Back as it was: the count starts again from the beginning.
    game.world.currentRoom = before.currentRoom;
    game.world.rooms = before.rooms;
    game.world.nouns = before.nouns;
    CreatureAt(game, kTroll).location = kHall;
    CreatureAt(game, kTroll).hostile = true;
    bench.Shown();
    EXPECT_EQ(Turns(bench, 3), (std::vector<Lines>{kWarning, kWarning, kBeastKills})) << c.name;
  }
}

TEST(Hostility, AnAttackedCreatureStrikesAtOnceWhenItsThresholdIsReached) {
  VerbBench bench(TrollHall(0, 2));
  Game& game = bench.game();
  CreatureAt(game, kTroll).attackCount = 1;
  EXPECT_EQ(Turns(bench, 1), std::vector<Lines>{{}});
  CreatureAt(game, kTroll).attackCount = 2;
  EXPECT_EQ(Turns(bench, 1), std::vector<Lines>{kBeastKills});
  EXPECT_TRUE(game.world.playerDead);
  EXPECT_EQ(CreatureAt(game, kTroll).attackCount, 0);
}

TEST(Hostility, AThresholdOfNoAttacksKillsOnTheFirstTurnTogether) {
  VerbBench bench(TrollHall(0, 0));
  EXPECT_EQ(Turns(bench, 1), std::vector<Lines>{kBeastKills});
}

TEST(Hostility, NoAttackInTheDarkOrFromAFriend) {
  TestGame dark = TrollHall(1, 0);
  dark.Room(kHall).light = 1;  // no light source is lit
  VerbBench in_dark(dark);
  EXPECT_EQ(Turns(in_dark, 3), (std::vector<Lines>{{}, {}, {}}));
  TestGame friendly = TrollHall(1, 0);
  friendly.Creature(kTroll).hostile = false;
  VerbBench with_friend(friendly);
  EXPECT_EQ(Turns(with_friend, 3), (std::vector<Lines>{{}, {}, {}}));
  EXPECT_EQ(CreatureAt(with_friend.game(), kTroll).timeCounter, 0);
}

TEST(Hostility, EveryCreatureHasItsTurnAfterAKill) {
  TestGame g = TrollHall(1);
  g.AddCreature("WITCH", "A witch.", kHall);
  g.Creature(kWitch).hostile = true;
  g.Creature(kWitch).gender = 1;
  g.Creature(kWitch).timeThreshold = 1;
  g.Creature(kWitch).attackThreshold = 100;
  VerbBench bench(g);
  Lines both = kBeastKills;
  for (const char* line : {"", "The witch seems to calm down for a moment,", "but suddenly attacks.",
                           "Hands suddenly grasp our throat and begin to", "squeeze and squeeze and squeeze!!",
                           "You fight for breath, but the struggle is in vain."}) {
    both.push_back(line);
  }
  EXPECT_EQ(Turns(bench, 1), std::vector<Lines>{both});
}

TEST(Hostility, ActiveCountersAdvance) {
  VerbBench bench(TrollHall(0));
  auto& counters = bench.game().world.counters;
  counters[0] = 1;
  counters[1] = 0;
  counters[2] = -3;
  counters[25] = 40;
  counters[3] = 32767;  // wraps, and is inactive from then on
  RunCountersAndCreatures(bench.game());
  RunCountersAndCreatures(bench.game());
  EXPECT_EQ(counters[0], 3);
  EXPECT_EQ(counters[1], 0);
  EXPECT_EQ(counters[2], -3);
  EXPECT_EQ(counters[25], 42);
  EXPECT_EQ(counters[3], -32768);
}

// Through the turn loop: every parsed sentence is a turn of the troll's.
TEST(Hostility, ATrollKillsOnTheExactTurnInPlay) {
  const RunResult run = GameSession(TrollHall(4)).Play("WAIT\nWAIT\nWAIT\nWAIT\nWAIT\n");
  const auto turns = SplitTurns(run.output);
  ASSERT_EQ(turns.size(), 5u) << run.output;
  EXPECT_EQ(turns[1], "WAIT\n\nTime passes...\n\n");
  EXPECT_EQ(turns[2], "WAIT\n\nTime passes...\n  The troll seems to be getting angrier!\n\n");
  EXPECT_EQ(turns[3], "WAIT\n\nTime passes...\n  The troll seems to be getting angrier!\n\n");
  EXPECT_EQ(turns[4],
            "WAIT\n\nTime passes...\n\n"
            "The troll seems to calm down for a moment,\n"
            "but suddenly attacks.\n"
            "Its mouth opens to reveal\n"
            "teeth grotesquely out of proportion to the rest\n"
            "of its body, a fact you notice as those same\n"
            "teeth tear your flesh into tiny pieces.\n\n"
            "*** You are dead. ***\n\n"
            "You have seen 1 locations (out of 2), in 4 turns.\n"
            "Your score is 0 out of a possible 0 points.\n"
            "(This game was saved 0 times and restored 0 times.)\n");
}

}  // namespace
}  // namespace yol::testing

namespace yol::testing {
namespace {

// A hostile troll that follows the player cannot block the way out of a
// dark hall; it walks along into the lit yard and starts counting there.
TEST(Hostility, AFollowerWalksAlongAndAttacksWhereItIsLight) {
  TestGame g = TrollHall(2);
  g.Room(kHall).light = 1;
  g.Room(kHall).exits[0] = kYard;
  g.Room(kYard).exits[1] = kHall;
  g.Creature(kTroll).follows = true;
  const RunResult run = GameSession(g).Play("WAIT\nNORTH\nWAIT\n");
  const auto turns = SplitTurns(run.output);
  ASSERT_EQ(turns.size(), 4u) << run.output;
  EXPECT_EQ(turns[1], "WAIT\n\nTime passes...\nIt is pitch black. You can see nothing, not even your hands.\n\n");
  EXPECT_EQ(turns[2], "NORTH\n\nA yard.\n  A troll.\n  The troll seems to be getting angrier!\n\n");
  EXPECT_TRUE(turns[3].starts_with("WAIT\n\nTime passes...\n\nThe troll seems to calm down for a moment,\n"))
      << turns[3];
}

}  // namespace
}  // namespace yol::testing
