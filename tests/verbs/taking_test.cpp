#include "verbs/taking.h"

#include <gtest/gtest.h>

#include <string>

#include "control/turn_loop.h"
#include "verbs/loaded_game.h"
#include "verbs/transcript.h"
#include "world/placement.h"

namespace yol::testing {
namespace {

// The description is built from the upper-case name, so LOOK prints A HAT. for such a thing, while
// a thing added through AddNoun directly shows its own text.
int AddThing(TestGame& game, const std::string& name, int room, int weight, int size) {
  const int n = game.AddNoun(name, "A " + name + ".", room);
  game.Noun(n).weight = static_cast<Int16>(weight);
  game.Noun(n).size = static_cast<Int16>(size);
  return n;
}

TEST(Taking, RefusalsAndTheLimitsAtTheirBoundaries) {
  TestGame game = OneRoomGame({"A hall."});
  const int hall = kFirstRoom;
  const int attic = game.AddRoom("Attic", {"An attic."});
  const int lamp = AddThing(game, "LAMP", hall, 10, 10);
  game.Noun(lamp).adjective = "BRASS";
  AddThing(game, "ANVIL", hall, 101, 1);
  AddThing(game, "STONE", hall, 100, 0);
  AddThing(game, "SOFA", hall, 0, 101);
  game.Noun(AddThing(game, "LOGS", hall, 0, 101)).plural = true;
  game.Noun(AddThing(game, "STATUE", hall, 0, 0)).movable = false;
  AddThing(game, "CRATE", hall, 0, 90);
  AddThing(game, "BRICK", hall, 0, 1);
  AddThing(game, "IRON", hall, 41, 0);
  AddThing(game, "TIN", hall, 50, 0);
  AddThing(game, "NAIL", hall, 40, 0);
  AddThing(game, "COIN", attic, 0, 0);
  const int troll = game.AddCreature("TROLL", "A troll.", hall);
  game.Creature(troll).hostile = true;
  game.Creature(troll).attackThreshold = 1000;
  game.Creature(troll).gender = 1;
  game.Creature(game.AddCreature("ELF", "An elf.", attic)).gender = 2;
  ExpectTranscript(
      game, {
                {"GET COIN", {"What coin?  There is no coin here."}},
                {"GET ANVIL", {"Too heavy! You aren't strong enough to carry the anvil."}},
                {"GET SOFA", {"The sofa is far too bulky to carry."}},
                {"GET LOGS", {"The logs are far too bulky to carry."}},
                {"GET STATUE", {"Sorry, but it is impossible to get the statue."}},
                {"GET STONE", {"You are now carrying the  stone."}},
                {"GET STONE", {"You already have the  stone!"}},
                {"GET LAMP", {"You aren't strong enough to carry your current load ", "plus the lamp."}},
                {"DROP STONE", {"You drop the  stone."}},
                {"GET LAMP", {"You are now carrying the brass lamp."}},
                {"GET CRATE", {"You are now carrying the  crate."}},
                {"GET BRICK", {"Your load would be too bulky to manage if you took the brick."}},
                {"GET TIN", {"You are now carrying the  tin."}},
                {"GET IRON", {"You aren't strong enough to carry your current load ", "plus the iron."}},
                {"GET NAIL", {"You are now carrying the  nail."}},
                {"GET TROLL",
                 {"As you reach out to take the troll, she scowls", "at you. She doesn't seem to want to cooperate."}},
                {"GET ELF", {"What elf?  There is no elf here."}},
                {"GET DOOR", {"The doorway won't budge."}},
                {"DROP ANVIL", {"You don't seem to have the  anvil."}},
                {"DROP TROLL", {"You don't seem to have the  troll."}},
            });
}

TEST(Taking, AFriendlyCreatureSlipsAwayAndALockedDoorWontBudge) {
  TestGame game = OneRoomGame({"A hall."});
  const int hall = kFirstRoom;
  game.Room(hall).lockedDoor = true;
  game.Creature(game.AddCreature("ELF", "An elf.", hall)).gender = 2;
  game.AddCreature("CAT", "A cat.", hall);
  ExpectTranscript(game, {
                             {"GET ELF",
                              {"As you reach for him, the elf seems happy to be touched",
                               "but as soon as he realizes that you want to take ", "him, he slips from your grasp."}},
                             {"WEAR CAT",
                              {"As you reach for it, the cat seems happy to be touched",
                               "but as soon as it realizes that you want to take ", "it, it slips from your grasp."}},
                             {"GET DOOR", {"The door won't budge."}},
                         });
}

TEST(Taking, WearingRemovingAndTheInventory) {
  TestGame game = OneRoomGame({"A hall."});
  const int hall = kFirstRoom;
  const int hat = AddThing(game, "HAT", hall, 1, 1);
  game.Noun(hat).adjective = "RED";
  game.Noun(hat).wearable = true;
  game.Noun(AddThing(game, "CLOAK", hall, 60, 1)).wearable = true;
  game.Noun(AddThing(game, "ARMOUR", hall, 101, 1)).wearable = true;
  game.Noun(AddThing(game, "TENT", hall, 1, 101)).wearable = true;
  game.Noun(AddThing(game, "BOOTS", hall, 1, 1)).adjective = "NO_ADJ";
  game.Noun(AddThing(game, "SHAWL", hall, 1, 1)).wearable = true;
  // Two rugs of one name: WEAR ALL handles each as itself.
  game.Noun(game.AddNoun("RUG", "A rug.", hall)).wearable = true;
  const int fixed_rug = game.AddNoun("RUG", "A fixed rug.", hall);
  game.Noun(fixed_rug).wearable = true;
  game.Noun(fixed_rug).movable = false;
  const int long_name = AddThing(game, "UMBRELLAS", hall, 1, 1);
  game.Noun(long_name).adjective = "EXTRAVAGANT";
  ExpectTranscript(
      game,
      {
          {"INVENTORY", {"You aren't carrying anything."}},
          {"WEAR BOOTS", {"Sorry, but the no_adj boots can't be worn."}},
          {"WEAR ARMOUR", {"Too heavy! You aren't strong enough to wear the armour."}},
          {"WEAR TENT", {"The tent is far too bulky to wear."}},
          {"WEAR HAT", {"You are now wearing the red hat."}},
          {"WEAR HAT", {"You are already wearing the red hat!"}},
          {"INVENTORY", {"You aren't carrying anything.", "You are wearing the following:", "  red hat"}},
          {"GET CLOAK", {"You are now carrying the  cloak."}},
          // The cloak in the hands counts twice towards the load.
          {"WEAR CLOAK", {"You aren't strong enough to carry your current load ", "plus the cloak."}},
          {"GET BOOTS", {"You are now carrying the no_adj boots."}},
          {"GET UMBRELLAS", {"You are now carrying the extravagant umbrellas."}},
          {"INVENTORY",
           {"You are carrying the following:", "  cloak", "  boots", "  extravagant umbrella",
            "You are wearing the following:", "  red hat"}},
          {"REMOVE CLOAK", {"You remove the  cloak."}},
          {"WEAR CLOAK", {"You are now wearing the  cloak."}},
          {"GET HAT", {"You are now carrying the red hat."}},
          {"DROP CLOAK", {"You drop the  cloak."}},
          {"REMOVE ALL", {"You weren't wearing anything!"}},
          {"DROP ALL", {"You drop the red hat.", "You drop the no_adj boots.", "You drop the extravagant umbrellas."}},
          {"DROP ALL", {"You weren't carrying anything!"}},
          {"WEAR ALL",
           {"You are now wearing the red hat.", "You are now wearing the  cloak.",
            "Too heavy! You aren't strong enough to wear the armour.", "The tent is far too bulky to wear.",
            "You are now wearing the  shawl.", "You are now wearing the  rug.",
            "Sorry, but it is impossible to wear the rug."}},
          {"REMOVE ALL",
           {"You remove the red hat.", "You remove the  cloak.", "You remove the  shawl.", "You remove the  rug."}},
          {"INVENTORY", {"You aren't carrying anything."}},
          {"LOOK",
           {"A hall.", "  A HAT. ", "  A CLOAK. ", "  A ARMOUR. ", "  A TENT. ", "  A BOOTS. ", "  A SHAWL. ",
            "  A rug. ", "  A fixed rug. ", "  A UMBRELLAS. "}},
      });
}

TEST(Taking, AllTakesOnlyWhatLiesLooseInTheRoom) {
  TestGame game;
  const int yard = game.AddRoom("Yard", {"A yard."});
  const int shed = game.AddRoom("Shed", {"A shed."});
  game.Room(yard).exits[0] = static_cast<Int16>(shed);
  game.AddNoun("STONE", "A stone.", yard);
  // GET ALL passes over this in silence, whereas naming an immovable thing, as GET STATUE does in
  // the first test, is refused aloud.
  game.Noun(game.AddNoun("WELL", "A well.", yard)).movable = false;
  // DOOR is answered as the doorway even when a movable thing has that name, so ALL reaches this
  // noun but leaves it in the yard.
  game.AddNoun("DOOR", "A loose door.", yard);
  const int table = game.AddNoun("TABLE", "A table.", yard);
  const int vase = game.AddNoun("VASE", "A vase.", yard);
  game.Noun(vase).movable = false;
  // These are the three fields that PUT fills for a thing beside another, set here by hand. Once
  // GET ALL has carried off the table, the second LOOK must show the vase without its position.
  game.Noun(vase).position = "on the table";
  game.Noun(vase).positionedAt = static_cast<Int16>(table);
  game.Noun(table).hasPositioned = true;
  const int box = game.AddNoun("BOX", "A box.", yard);
  game.Noun(box).movable = false;
  // Closable and not opened, so the gem inside is neither listed by LOOK nor taken by ALL.
  game.Noun(box).closable = true;
  game.AddNoun("GEM", "A gem.", box);
  ExpectTranscript(
      game, {
                {"LOOK",
                 {"A yard.", "  A stone. ", "  A well. ", "  A loose door. ", "  A table. ",
                  "  A vase. (on the table) ", "  A box. "}},
                {"GET ALL",
                 {"You are now carrying the  stone.", "The doorway won't budge.", "You are now carrying the  table."}},
                {"LOOK", {"A yard.", "  A well. ", "  A loose door. ", "  A vase. ", "  A box. "}},
                {"NORTH", {"A shed."}},
                {"GET ALL", {"There is nothing here that can be taken!"}},
                {"WEAR ALL", {"There is nothing here that can be worn!"}},
                {"DROP ALL", {"You drop the  stone.", "You drop the  table."}},
                {"LOOK", {"A shed.", "  A stone. ", "  A table. "}},
            });
}

// A word that names nothing (the parser lets no such word through, but a
// metacommand may) counts as a thing that is not here.
TEST(Taking, AWordThatNamesNothingIsNotHere) {
  TestGame source = OneRoomGame({"A hall."});
  LoadedGame loaded(source);
  EXPECT_EQ(loaded.Play("GET", "BOX"), (std::vector<std::string>{"", "Sorry, but there is no box here to get."}));
  EXPECT_EQ(loaded.Play("WEAR", "BOX"),
            (std::vector<std::string>{"", "Sorry, but there is no box here to wear.", ""}));
  EXPECT_EQ(loaded.Play("DROP", "BOX"), (std::vector<std::string>{"You don't seem to have the  box."}));
}

// After any sequence of moves, every count of things at a place agrees with
// the things whose Location is that place.
TEST(Taking, ItemCountsFollowEveryMove) {
  TestGame source = OneRoomGame({"A hall."});
  const int hall = kFirstRoom;
  const int yard = source.AddRoom("Yard", {"A yard."});
  source.Room(hall).exits[0] = static_cast<Int16>(yard);
  source.Room(yard).exits[1] = static_cast<Int16>(hall);
  source.AddNoun("LAMP", "A lamp.", hall);
  source.Noun(source.AddNoun("HAT", "A hat.", hall)).wearable = true;
  const int purse = source.AddNoun("PURSE", "A purse.", hall);
  source.Noun(purse).closable = true;
  source.Noun(purse).open = true;
  source.AddNoun("COIN", "A coin.", purse);
  source.Noun(source.AddNoun("CAPE", "A cape.", 1000)).wearable = true;
  source.AddNoun("KEY", "A key.", 1);
  LoadedGame loaded(source);
  Game& game = loaded.game;
  const auto expect_counts_true = [&](const std::string& after) {
    const auto things_at = [&](int place) {
      int count = 0;
      for (int n = kFirstNoun; n <= game.world.header.lastNoun; ++n) count += NounAt(game, n).location == place;
      return count;
    };
    EXPECT_EQ(game.world.carriedCount, things_at(kCarried)) << after;
    EXPECT_EQ(game.world.wornCount, things_at(kWorn)) << after;
    for (int r = 2; r <= game.world.header.roomCount; ++r) EXPECT_EQ(ItemCountAt(game, r), things_at(r)) << after;
    for (int n = kFirstNoun; n <= game.world.header.lastNoun; ++n)
      EXPECT_EQ(ItemCountAt(game, n), things_at(n)) << after;
  };
  expect_counts_true("loading");
  for (const char* line : {"GET ALL", "WEAR HAT", "GET COIN", "DROP LAMP", "WEAR ALL", "REMOVE CAPE", "NORTH",
                           "DROP ALL", "GET HAT", "REMOVE ALL", "GET CAPE", "WEAR CAPE", "SOUTH", "GET ALL",
                           "REMOVE HAT", "DROP PURSE", "GET ALL", "DROP ALL", "REMOVE ALL"}) {
    PlayCommandLine(game, LineText::Cut(line), 0);
    expect_counts_true(line);
  }
  EXPECT_EQ(ItemCountAt(game, hall), 3);  // the lamp, the hat and the cape
}

}  // namespace
}  // namespace yol::testing
