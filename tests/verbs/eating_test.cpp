#include <gtest/gtest.h>

#include "support/player_process.h"
#include "verbs/eating.h"
#include "verbs/transcript.h"
#include "verbs/verb_bench.h"
#include "world/placement.h"

namespace yol::testing {
namespace {

constexpr int kKitchen = 2, kLarder = 3;
// These numbers follow the order of the AddNoun calls in Kitchen(), starting at 200. A noun added
// in the middle shifts the later ones, so add new ones at the end or renumber here.
constexpr int kApple = 200, kBread = 201, kWater = 202, kPotion = 203, kRock = 204, kCake = 205, kGrapes = 206;

const Lines kPoisoned = {"After only a moment, you begin to sense a bitter taste,",
                         "and your vision blurs. In only seconds, you slip to your",
                         "knees and your throat closes. You gasp unsuccessfully", "for air."};

TestGame Kitchen() {
  TestGame g;
  g.AddRoom("Kitchen", {"A warm kitchen."});
  g.AddRoom("Larder", {"A cold larder."});
  g.AddNoun("APPLE", "An apple.", kKitchen);
  g.Noun(kApple).edible = true;
  g.AddNoun("BREAD", "Some bread.", kCarried);
  g.Noun(kBread).edible = true;
  g.AddNoun("WATER", "A pool of water.", kKitchen);
  g.Noun(kWater).drinkable = true;
  // Drinking does not use up what cannot be moved, so the pool can be drunk from repeatedly.
  g.Noun(kWater).movable = false;
  g.AddNoun("POTION", "A potion.", kCarried);
  g.Noun(kPotion).drinkable = true;
  g.Noun(kPotion).poisonous = true;
  // Neither edible nor drinkable, which leaves the rock free for tests that turn it into something
  // else.
  g.AddNoun("ROCK", "A rock.", kKitchen);
  g.AddNoun("CAKE", "A cake.", kLarder);
  g.Noun(kCake).edible = true;
  g.AddNoun("GRAPES", "Some grapes.", kLarder);
  // The flag makes the EAT refusal say "are" where the cake gets "is".
  g.Noun(kGrapes).plural = true;
  g.Noun(kGrapes).edible = true;
  g.AddCreature("CAT", "A cat.", kKitchen);
  return g;
}

// Eating and drinking share this sentence. The word is passed in lower case, as the game prints
// it.
std::string Swallowed(const std::string& word) {
  return "The " + word + " slides down your throat, and your stomach quickly is full.";
}

TEST(EatAndDrink, Answers) {
  // Five lines in all: the swallowing sentence and the four of kPoisoned.
  Lines poison = {Swallowed("potion")};
  poison.insert(poison.end(), kPoisoned.begin(), kPoisoned.end());
  // ALL takes things lying here as well as carried ones, in number order: apple 200, then bread
  // 201. The cake and the grapes are edible too but lie in the larder, so they are left out.
  const SentenceCase cases[] = {
      {"EAT", "APPLE", "", "", {Swallowed("apple")}},
      {"EAT", "BREAD", "", "", {Swallowed("bread")}},
      {"EAT", "WATER", "", "", {"Eat the water?  You must be kidding!"}},
      {"EAT", "CAT", "", "", {"Eat the cat?  You must be kidding!"}},
      {"EAT", "CAKE", "", "", {"The cake is not here to eat!"}},
      {"EAT", "GRAPES", "", "", {"The grapes are not here to eat!"}},
      {"EAT", "DOOR", "", "", {"The door is not here to eat!"}},
      {"DRINK", "WATER", "", "", {Swallowed("water")}},
      {"DRINK", "POTION", "", "", poison},
      {"DRINK", "APPLE", "", "", {"You must be joking about drinking the apple!"}},
      {"DRINK", "GRAPES", "", "", {"The grapes is not here to drink."}},
      {"DRINK", "DOOR", "", "", {"The door is not here to drink."}},
      {"EAT", "ALL", "", "", {Swallowed("apple"), Swallowed("bread")}},
      {"DRINK", "ALL", "", "", {Swallowed("water"), poison[0], poison[1], poison[2], poison[3], poison[4]}},
  };
  for (const SentenceCase& c : cases) {
    // A new game for each case, because a meal uses things up and the potion kills.
    VerbBench bench(Kitchen());
    EXPECT_EQ(bench.Play(c.verb, c.noun, c.preposition, c.object), c.expected) << c.verb << " " << c.noun;
    // The number of lines tells who died: poison gives 5 lines, or 6 after the water in DRINK ALL,
    // while the other answers have at most 2.
    EXPECT_EQ(bench.game().world.playerDead, c.expected.size() > 4) << c.verb << " " << c.noun;
  }
}

TEST(EatAndDrink, NothingToEatOrDrink) {
  TestGame g = Kitchen();
  g.Header().startRoom = kLarder;
  g.Noun(kBread).location = kKitchen;
  g.Noun(kPotion).location = kKitchen;
  // The grapes stay in the larder with the player, so ALL must look at the flag and not just at
  // what is present.
  g.Noun(kGrapes).edible = false;
  g.Noun(kCake).location = kKitchen;
  VerbBench bench(g);
  EXPECT_EQ(bench.Play("EAT", "ALL"), Lines({"There's nothing here to eat!"}));
  EXPECT_EQ(bench.Play("DRINK", "ALL"), Lines({"There's nothing here to drink!"}));
}

TEST(EatAndDrink, ATakeableThingIsUsedUpAndCounted) {
  VerbBench bench(Kitchen());
  const Game& game = bench.game();
  // Read before the first meal, so that the checks below compare differences and do not depend on
  // how many things Kitchen() adds.
  const Int16 in_kitchen = ItemCountAt(game, kKitchen), carried = game.world.carriedCount;
  bench.Play("EAT", "APPLE");
  bench.Play("EAT", "BREAD");
  EXPECT_EQ(NounAt(game, kApple).location, kNowhere);
  EXPECT_EQ(NounAt(game, kBread).location, kNowhere);
  EXPECT_EQ(ItemCountAt(game, kKitchen), in_kitchen - 1);
  // The bread was carried and the apple lay in the room, so each meal lowers a different count by
  // one.
  EXPECT_EQ(game.world.carriedCount, carried - 1);
  // What cannot be taken stays, and can be had again.
  EXPECT_EQ(bench.Play("DRINK", "WATER"), Lines({Swallowed("water")}));
  EXPECT_EQ(bench.Play("DRINK", "WATER"), Lines({Swallowed("water")}));
  EXPECT_EQ(NounAt(game, kWater).location, kKitchen);
}

TEST(EatAndDrink, AllEatsEachOfSeveralThingsOfOneName) {
  TestGame g = Kitchen();
  // The rock, number 204, becomes a second apple. ALL must go by the thing and not by its name, or
  // one apple could be eaten in place of the other.
  g.Noun(kRock).name = "APPLE";
  g.Noun(kRock).adjective = "GREEN";
  g.Noun(kRock).edible = true;
  VerbBench bench(g);
  EXPECT_EQ(bench.Play("EAT", "ALL"), Lines({Swallowed("apple"), Swallowed("bread"), Swallowed("apple")}));
  EXPECT_EQ(NounAt(bench.game(), kApple).location, kNowhere);
  EXPECT_EQ(NounAt(bench.game(), kRock).location, kNowhere);
  // A thing named ALL is eaten once, not asked for again and again.
  TestGame named_all = Kitchen();
  named_all.Noun(kRock).name = "ALL";
  named_all.Noun(kRock).edible = true;
  VerbBench all(named_all);
  EXPECT_EQ(all.Play("EAT", "ALL"), Lines({Swallowed("apple"), Swallowed("bread"), Swallowed("all")}));
}

// In play: poison kills, and with no lives the game ends at once.
TEST(EatAndDrink, PoisonWithoutLivesEndsTheGame) {
  const RunResult run = GameSession(Kitchen()).Play("DRINK POTION AND EAT APPLE\nWAIT\n");
  const auto turns = SplitTurns(run.output);
  // The opening text is turns[0] and the DRINK line is turns[1]. A third turn would mean that WAIT
  // was still read after the death.
  ASSERT_EQ(turns.size(), 2u) << run.output;
  std::string expected = "DRINK POTION AND EAT APPLE\n\n" + Swallowed("potion") + "\n";
  for (const std::string& line : kPoisoned) expected += line + "\n";
  expected += "\n*** You are dead. ***\n\n";
  // The death notice must follow the poison directly, which shows that EAT APPLE was not carried
  // out. What comes after the notice is left open.
  EXPECT_TRUE(turns[1].starts_with(expected)) << turns[1];
  EXPECT_EQ(run.exitCode, 0);
}

}  // namespace
}  // namespace yol::testing

namespace yol::testing {
namespace {

TEST(EatAndDrink, InPlay) {
  // The sentences share one game: the second EAT ALL finds nothing because the first used up both
  // the apple and the bread.
  ExpectTranscript(Kitchen(), {
                              {"EAT WATER", {"Eat the water?  You must be kidding!"}},
                              {"DRINK WATER", {Swallowed("water")}},
                              {"EAT ALL", {Swallowed("apple"), Swallowed("bread")}},
                              {"EAT ALL", {"There's nothing here to eat!"}},
                              {"DRINK ROCK", {"You must be joking about drinking the rock!"}},
                          });
}

}  // namespace
}  // namespace yol::testing

namespace yol::testing {
namespace {

// With a life left the poisoned player is offered a new one, and the rest of
// the typed line is dropped; the next poisoning ends the game.
TEST(EatAndDrink, PoisonWithALifeLeft) {
  TestGame g = Kitchen();
  g.Header().maxLives = 1;
  g.Noun(kPotion).movable = false;  // it can be drunk again
  const RunResult run = GameSession(g).Play("DRINK POTION AND EAT APPLE\nY\nDRINK POTION\n");
  std::string poisoned = Swallowed("potion") + "\n";
  for (const std::string& line : kPoisoned) poisoned += line + "\n";
  const auto turns = SplitTurns(run.output);
  // The Y answers a question inside the first command's turn, so it does not count as a turn of
  // its own.
  ASSERT_EQ(turns.size(), 3u) << run.output;
  EXPECT_EQ(turns[1], "DRINK POTION AND EAT APPLE\n\n" + poisoned + kResurrectQuestion + "Y\n\n" + kPoof +
                          "A warm kitchen.\n\n");
  EXPECT_EQ(turns[2], "DRINK POTION\n\n" + poisoned +
                          "\nI'm all out of orange smoke, and you've used all of\n"
                          "your available lives. Better luck next time!\n\n"
                          "*** You are dead. ***\n\n"
                          "You have seen 1 locations (out of 2), in 2 turns.\n"
                          "Your score is 0 out of a possible 0 points.\n"
                          "(This game was saved 0 times and restored 0 times.)\n");
}

}  // namespace
}  // namespace yol::testing
