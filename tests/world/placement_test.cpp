#include <gtest/gtest.h>

#include <vector>

#include "parser/parser_world.h"
#include "verbs/movement.h"
#include "world/placement.h"

namespace yol::testing {
namespace {

// The array begins with noun number kFirstNoun, so that is subtracted first. The result is a
// reference, and a change made through it is seen at once by the functions under test.
NounRecord& Noun(ParserWorld& w, int n) { return w.game.world.nouns[n - kFirstNoun]; }

TEST(Placement, ClosedContainersHideWhatIsInThem) {
  ParserWorld w;
  const Game& g = w.game;
  const int box = w.AddNoun("BOX", 2);
  const int key = w.AddNoun("KEY", box);
  // The search goes outwards through open containers and stops at the first closed one. The key
  // resolves to the closed box, and to room 2 as soon as the box is open.
  EXPECT_EQ(ResolvedLocation(g, key), box);
  EXPECT_FALSE(IsPresent(g, key));
  EXPECT_TRUE(IsPresent(g, box));
  Noun(w, box).open = true;
  EXPECT_EQ(ResolvedLocation(g, key), 2);
  EXPECT_TRUE(IsPresent(g, key));
  // A ring in an open purse in a closed chest resolves to the chest.
  const int chest = w.AddNoun("CHEST", 2);
  const int purse = w.AddNoun("PURSE", chest);
  const int ring = w.AddNoun("RING", purse);
  Noun(w, purse).open = true;
  EXPECT_EQ(ResolvedLocation(g, ring), chest);
  // The outermost location passes through closed containers too: ring, purse, chest, room 2.
  EXPECT_EQ(OutermostLocation(g, ring), 2);
  EXPECT_EQ(ResolvedLocation(g, 0), 0);
}

TEST(Placement, CarriedWornAndHeldByCreatures) {
  ParserWorld w;
  const Game& g = w.game;
  const int purse = w.AddNoun("PURSE", kCarried);
  const int coin = w.AddNoun("COIN", purse);
  const int cloak = w.AddNoun("CLOAK", kWorn);
  const int troll = w.AddCreature("TROLL", 2);
  const int ring = w.AddNoun("RING", troll);
  Noun(w, purse).open = true;
  Noun(w, purse).weight = 5;
  Noun(w, coin).weight = 2;
  Noun(w, coin).size = 1;
  Noun(w, cloak).weight = 50;
  EXPECT_EQ(ResolvedLocation(g, coin), kCarried);
  EXPECT_TRUE(IsPresent(g, coin));
  // The purse weighs 5 and the coin in it 2, which makes 7. The cloak's 50 is left out because it
  // is worn, not carried.
  EXPECT_EQ(CarriedWeight(g), 7);
  EXPECT_EQ(CarriedSize(g), 1);
  Noun(w, purse).open = false;
  EXPECT_FALSE(IsPresent(g, coin));
  EXPECT_EQ(CarriedWeight(g), 7);  // closed, still carried
  EXPECT_TRUE(IsPresent(g, cloak));
  EXPECT_EQ(ResolvedLocation(g, cloak), kWorn);
  EXPECT_EQ(OutermostLocation(g, cloak), kWorn);
  EXPECT_EQ(ResolvedLocation(g, ring), troll);
  // The troll stands in the player's room, but what it holds does not count as present.
  EXPECT_FALSE(IsPresent(g, ring));
  EXPECT_EQ(OutermostLocation(g, ring), 2);
}

TEST(Placement, ItemCountsOfEveryKindOfPlace) {
  ParserWorld w;
  const int box = w.AddNoun("BOX", 2);
  const int troll = w.AddCreature("TROLL", 2);
  const int places[] = {kWorn, kCarried, 2, box, troll};
  for (int place : places) {
    AdjustItemCount(w.game, place, 3);
    AdjustItemCount(w.game, place, -1);
    EXPECT_EQ(ItemCountAt(w.game, place), 2) << place;
  }
  // None of these numbers is a place in this world, so the change of 5 is dropped and the count
  // reads 0.
  for (int nowhere : {0, 4, 250, 399, -7}) {
    AdjustItemCount(w.game, nowhere, 5);
    EXPECT_EQ(ItemCountAt(w.game, nowhere), 0) << nowhere;
  }
  const int lamp = w.AddNoun("LAMP", 2);
  // Room 2 already counts 2 from the loop above, and this adds the lamp by hand to make 3. The
  // move then leaves 2 in the room and raises the box from 2 to 3.
  AdjustItemCount(w.game, 2, 1);
  MoveThing(w.game, lamp, box);
  EXPECT_EQ(ItemCountAt(w.game, 2), 2);
  EXPECT_EQ(ItemCountAt(w.game, box), 3);
}

TEST(Placement, NamesAndAdjectivesForTheScreen) {
  ParserWorld w;
  const int key = w.AddNoun("KEY", 2, "BRASS");
  const int stone = w.AddNoun("STONE", 2);
  const int troll = w.AddCreature("TROLL", 2, "GREEN");
  EXPECT_EQ(DisplayName(w.game, key), "key");
  EXPECT_EQ(DisplayName(w.game, troll), "troll");
  EXPECT_EQ(DisplayName(w.game, 2), "hall");
  // A number that names nothing gives an empty name. A room, as the last check shows, has a name
  // but no adjective.
  EXPECT_EQ(DisplayName(w.game, 1000), "");
  EXPECT_EQ(DisplayAdjective(w.game, key), "brass");
  EXPECT_EQ(DisplayAdjective(w.game, stone), "");
  EXPECT_EQ(DisplayAdjective(w.game, troll), "green");
  EXPECT_EQ(DisplayAdjective(w.game, 2), "");
}

TEST(Placement, EnteringARoomSpeciallyTakesTheFollowersAlong) {
  ParserWorld w;
  const int dog = w.AddCreature("DOG", 2);
  const int cat = w.AddCreature("CAT", 2);
  w.game.world.creatures[dog - kFirstCreature].follows = true;
  // Set beforehand so that the test can see the special entry clear it again.
  w.game.world.rooms[3].seen = true;
  EnterRoomSpecially(w.game, 3);  // no special text: nothing is shown
  EXPECT_EQ(w.game.world.currentRoom, 3);
  EXPECT_FALSE(w.game.world.rooms[3].seen);
  EXPECT_EQ(w.game.world.creatures[dog - kFirstCreature].location, 3);
  EXPECT_EQ(w.game.world.creatures[cat - kFirstCreature].location, 2);
  EXPECT_EQ(w.TakeShown(), "");
}

TEST(Placement, WhereTheCreaturesAreFollowsEveryWriteToTheirRecords) {
  ParserWorld w;
  const int dog = w.AddCreature("DOG", 2);
  const int cat = w.AddCreature("CAT", 3);
  const int owl = w.AddCreature("OWL", 2);
  using Numbers = std::vector<Int16>;
  const auto at = [&](int place) {
    const auto found = CreaturesAt(w.game, place);
    return Numbers(found.begin(), found.end());
  };
  const auto counting = [&] {
    const auto found = CreaturesCountingTurns(w.game);
    return Numbers(found.begin(), found.end());
  };
  EXPECT_EQ(at(2), (Numbers{static_cast<Int16>(dog), static_cast<Int16>(owl)}));
  EXPECT_EQ(at(3), Numbers{static_cast<Int16>(cat)});
  EXPECT_EQ(at(4), Numbers{});
  EXPECT_EQ(counting(), Numbers{});
  w.game.world.creatures[cat - kFirstCreature].location = 2;
  w.game.world.creatures[owl - kFirstCreature].timeCounter = 2;
  EXPECT_EQ(at(2), (Numbers{static_cast<Int16>(dog), static_cast<Int16>(cat), static_cast<Int16>(owl)}));
  EXPECT_EQ(at(3), Numbers{});
  EXPECT_EQ(counting(), Numbers{static_cast<Int16>(owl)});
  const int bat = w.AddCreature("BAT", 3);  // a creature more
  EXPECT_EQ(at(3), Numbers{static_cast<Int16>(bat)});
  MoveFollowers(w.game, 3, 2);  // the bat does not follow
  EXPECT_EQ(at(3), Numbers{static_cast<Int16>(bat)});
}

TEST(Placement, ACyclicLocationChainFromADamagedGameEnds) {
  ParserWorld w;
  const Game& g = w.game;
  const int a = w.AddNoun("A", 0);
  const int b = w.AddNoun("B", a);
  // The loop has to be closed afterwards, since the number of B is not known when A is added. Both
  // are open, so no closed container ends the search early.
  Noun(w, a).location = static_cast<Int16>(b);
  Noun(w, a).open = true;
  Noun(w, b).open = true;
  const int self = w.AddNoun("SELF", 0);
  Noun(w, self).location = static_cast<Int16>(self);
  const int troll = w.AddCreature("TROLL", a);
  const int ring = w.AddNoun("RING", troll);
  Noun(w, ring).location = static_cast<Int16>(troll);
  w.game.world.creatures[troll - kFirstCreature].location = static_cast<Int16>(ring);
  // The loops are of different kinds: A and B in each other, a thing inside itself, and a troll
  // and a ring that hold each other. For all of them the search has to end and give nowhere.
  for (int thing : {a, b, self, troll, ring}) {
    EXPECT_FALSE(IsPresent(g, thing)) << thing;
    EXPECT_EQ(OutermostLocation(g, thing), kNowhere) << thing;
  }
  EXPECT_EQ(CarriedWeight(g), 0);
}

}  // namespace
}  // namespace yol::testing
