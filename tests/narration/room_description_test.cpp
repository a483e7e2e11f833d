#include <gtest/gtest.h>

#include "narration/descriptions.h"
#include "narration/room_description.h"
#include "support/loaded_test_game.h"
#include "support/player_process.h"

namespace yol::testing {
namespace {

// The first room added gets number 2, so every world here must add its Hall first and its Cellar
// second for these constants to fit.
constexpr int kHall = 2;
constexpr int kCellar = 3;

// A hall holding a lamp, an open box with a coin, a closed chest with a gem
// and a cat; a cellar below it.
TestGame HallGame() {
  TestGame game = OneRoomGame({"A long hall."});
  game.AddRoom("Cellar", {"A damp cellar."});
  game.AddNoun("LAMP", "A brass lamp.", kHall);
  const int box = game.AddNoun("BOX", "A box.", kHall);
  game.Noun(box).open = true;
  game.AddNoun("COIN", "A coin.", box);
  const int chest = game.AddNoun("CHEST", "A chest.", kHall);
  game.AddNoun("GEM", "A gem.", chest);
  game.AddCreature("CAT", "A black cat.", kHall);
  return game;
}

// The gem is missing because its chest is closed. Lines for nouns end in a blank before the line
// end and lines for creatures do not, and the creatures come after the nouns.
const char kHallListing[] =
    "  A brass lamp. \n"
    "  A box. \n"
    "    A coin. (in the box) \n"
    "  A chest. \n"
    "  A black cat.\n";

// One row holds the state before the call and the expected screen. The flag moved is turned into
// the room described last, since an arrival is recognised by that room differing from the current
// one.
struct DescribeCase {
  const char* name;
  bool verbose;
  bool seen;        // the hall's Seen flag beforehand
  bool moved;       // the player came from the cellar
  bool firstVisit;  // FirstVisit beforehand
  const char* verb;
  bool scripting;
  std::string shown;
};

TEST(DescribeRoom, ChoosesFullBriefOrNothing) {
  const std::string full = std::string("A long hall.\n") + kHallListing;
  const std::string brief = std::string("<< Hall >>\n") + kHallListing;
  const DescribeCase cases[] = {
      {"first arrival in BRIEF mode is full", false, false, true, false, "NORTH", false, full},
      {"a return in BRIEF mode is brief", false, true, true, false, "NORTH", false, brief},
      {"any verb that changed the room counts", false, true, true, false, "PUSH", false, brief},
      {"every arrival in VERBOSE mode is full", true, true, true, false, "NORTH", false, full},
      {"LOOK is always full", false, true, false, false, "LOOK", false, full},
      {"L is always full", true, true, false, false, "L", false, full},
      {"another verb in the same room shows nothing", false, true, false, true, "GET", false, ""},
      {"a refused move in BRIEF mode repeats the brief listing", false, true, false, false, "NORTH", false, brief},
      {"a refused move in VERBOSE mode shows nothing", true, true, false, false, "SOUTH", false, ""},
      {"a refused move keeps the first visit's full description", true, true, false, true, "UP", false, full},
      {"no verb at all before the first command", true, false, true, false, "", false, full},
      {"while scripting a full description is headed by the name", true, true, false, false, "LOOK", true,
       "<< Hall >>\n" + full},
      {"while scripting a brief listing is unchanged", false, true, true, false, "NORTH", true, brief},
  };
  for (const auto& c : cases) {
    LoadedTestGame scripted(HallGame());
    Game& g = scripted.game();
    g.world.currentRoom = kHall;
    g.world.lastDescribedRoom = c.moved ? kCellar : kHall;
    g.world.verbose = c.verbose;
    g.world.firstVisit = c.firstVisit;
    RoomAt(g, kHall).seen = c.seen;
    g.parser.command.verb.CutFrom(c.verb);
    g.console.scriptingOn = c.scripting;
    DescribeRoom(g);
    EXPECT_EQ(scripted.Shown(), c.shown) << c.name;
    EXPECT_EQ(g.world.lastDescribedRoom, kHall) << c.name;
    EXPECT_TRUE(RoomAt(g, kHall).seen) << c.name;
    if (c.moved) {
      EXPECT_EQ(g.world.firstVisit, !c.seen) << c.name;
    }
  }
}

TEST(DescribeRoom, CountsTheRoomNameAsTwoLinesForPaging) {
  LoadedTestGame scripted(HallGame());
  Game& g = scripted.game();
  g.world.currentRoom = kHall;
  g.parser.command.verb = "LOOK";
  DescribeRoom(g);
  EXPECT_EQ(g.console.linesSincePause, 2 + 1 + 5);  // name, one text line, five listed
}

// One lamp and one light need for each row. The field lampAt may be a room, a noun that holds the
// lamp, or the special places for carried and worn.
struct DarkCase {
  const char* name;
  int light;
  int lampAt;
  bool lampOn;
  bool lightSource;
  bool lit;
};

TEST(RoomIsLit, FollowsTheRoomsLightNeed) {
  constexpr int kLamp = 200;
  constexpr int kOpenBag = 201;
  constexpr int kClosedBag = 202;
  const DarkCase cases[] = {
      {"light 0 is always lit", 0, kCellar, false, false, true},
      {"negative light is always lit", -4, kCellar, false, false, true},
      {"light 1, no light source here", 1, kCellar, true, true, false},
      {"light 1, lit lamp carried", 1, kCarried, true, true, true},
      {"light 1, lit lamp in the room", 1, kHall, true, true, true},
      {"light 1, lit lamp in an open bag carried", 1, kOpenBag, true, true, true},
      {"light 1, lit lamp in a closed bag carried", 1, kClosedBag, true, true, false},
      {"light 1, lit lamp worn", 1, kWorn, true, true, false},
      {"light 1, lamp off", 1, kCarried, false, true, false},
      {"light 1, on but no light source", 1, kCarried, true, false, false},
      {"light 200, the lamp carried, off", kLamp, kCarried, false, false, true},
      {"light 200, the lamp here", kLamp, kHall, false, false, true},
      {"light 200, the lamp elsewhere", kLamp, kCellar, true, true, false},
      {"light 200, the lamp worn", kLamp, kWorn, true, true, false},
      {"light 250, no such noun", 250, kHall, true, true, false},
  };
  for (const auto& c : cases) {
    TestGame test_game = OneRoomGame({"A long hall."});
    test_game.AddRoom("Cellar");
    test_game.Room(kHall).light = static_cast<Int16>(c.light);
    const int lamp = test_game.AddNoun("LAMP", "A lamp.", c.lampAt);
    test_game.Noun(lamp).on = c.lampOn;
    test_game.Noun(lamp).lightSource = c.lightSource;
    test_game.Noun(test_game.AddNoun("BAG", "A bag.", kCarried)).open = true;
    test_game.AddNoun("SACK", "A sack.", kCarried);
    LoadedTestGame scripted(test_game);
    scripted.game().world.currentRoom = kHall;
    EXPECT_EQ(RoomIsLit(scripted.game()), c.lit) << c.name;
  }
}

TEST(DescribeRoom, ADarkRoomSaysSoAndStillBecomesSeen) {
  for (const int light : {1, 2, 204}) {  // 204: the gem in the closed chest
    TestGame test_game = HallGame();
    test_game.Room(kHall).light = static_cast<Int16>(light);
    LoadedTestGame scripted(test_game);
    Game& g = scripted.game();
    g.world.currentRoom = kHall;
    g.parser.command.verb = "LOOK";
    DescribeRoom(g);
    EXPECT_EQ(scripted.Shown(), light == 1 ? "It is pitch black. You can see nothing, not even your hands.\n"
                                           : "For some reason, you can't see anything here.\n")
        << light;
    EXPECT_TRUE(RoomAt(g, kHall).seen);
    EXPECT_EQ(g.world.lastDescribedRoom, kHall);
    EXPECT_TRUE(g.world.firstVisit);
  }
}

TEST(ListContents, ListsOpenContainersDepthFirstAndHidesClosedOnes) {
  TestGame test_game = OneRoomGame({});
  const int rug = test_game.AddNoun("RUG", "A rug.", kHall);  // 200
  test_game.Noun(rug).position = "under the table";
  const int crate = test_game.AddNoun("CRATE", "A crate.", kHall);  // 201
  test_game.Noun(crate).open = true;
  const int tin = test_game.AddNoun("TIN", "A tin.", crate);  // 202
  test_game.Noun(tin).open = true;
  test_game.Noun(tin).position = "on its side";  // not shown below level 1
  const int pea = test_game.AddNoun("PEA", "A pea.", tin);  // 203
  test_game.Noun(pea).open = true;                           // open, but holds nothing
  const int safe = test_game.AddNoun("SAFE", "A safe.", crate);  // 204, closed
  test_game.AddNoun("RING", "A ring.", safe);
  test_game.AddNoun("NAIL", "A nail.", crate);
  LoadedTestGame scripted(test_game);
  ListContents(scripted.game(), kHall, 1);
  EXPECT_EQ(scripted.Shown(),
            "  A rug. (under the table) \n"
            "  A crate. \n"
            "    A tin. (in the crate) \n"
            "      A pea. (in the tin) \n"
            "    A safe. (in the crate) \n"
            "    A nail. (in the crate) \n");
  // The indentation is cut at 22 blanks.
  ListContents(scripted.game(), kHall, 40);
  const std::string deep = scripted.Shown();
  EXPECT_EQ(deep.substr(0, deep.find('\n') + 1), std::string(22, ' ') + "A rug. (in the hall) \n");
}

TEST(ListContents, APlaceCountedEmptyListsNothing) {
  LoadedTestGame scripted(HallGame());
  RoomAt(scripted.game(), kHall).itemCount = 0;
  ListContents(scripted.game(), kHall, 1);
  EXPECT_EQ(scripted.Shown(), "");
}

TEST(ListContents, ContainersInsideEachOtherAreListedOnce) {
  TestGame test_game = OneRoomGame({});
  const int jar = test_game.AddNoun("JAR", "A jar.", 201);
  const int pot = test_game.AddNoun("POT", "A pot.", jar);
  test_game.AddNoun("BEAN", "A bean.", pot);
  test_game.Noun(jar).open = true;
  test_game.Noun(pot).open = true;
  LoadedTestGame scripted(test_game);
  ShowDescription(scripted.game(), "NOUN_DESCR", jar);
  EXPECT_EQ(scripted.Shown(), "A jar.\n    A pot. (in the jar) \n");
}

TEST(DescribeRoom, PausesOnceTwentyLinesHaveGone) {
  TestGame test_game;
  test_game.AddRoom("Store", {"Shelves everywhere."});
  for (int k = 1; k <= 30; ++k) test_game.AddNoun("THING", "Thing " + std::to_string(k) + ".", kHall);
  test_game.AddCreature("MOUSE", "A mouse.", kHall);
  LoadedTestGame scripted(test_game, "\r");
  Game& g = scripted.game();
  g.world.currentRoom = kHall;
  g.parser.command.verb = "LOOK";
  DescribeRoom(g);
  std::string expected = "Shelves everywhere.\n";
  // Two lines for the room, its text, then 18 things make 21.
  for (int k = 1; k <= 18; ++k) expected += "  Thing " + std::to_string(k) + ". \n";
  expected += "\n                    -- Hit <RETURN> to continue --\n\n";
  for (int k = 19; k <= 30; ++k) expected += "  Thing " + std::to_string(k) + ". \n";
  expected += "  A mouse.\n";
  EXPECT_EQ(scripted.Shown(), expected);
}

TEST(DescribeRoom, AGameShowsItsRoomAtTheStartAndOnLook) {
  const RunResult run = GameSession(HallGame()).Play("BRIEF\nLOOK\n");
  const auto turns = SplitTurns(run.output);
  ASSERT_EQ(turns.size(), 4u) << run.output;
  EXPECT_TRUE(turns[0].ends_with(std::string("\n\nA long hall.\n") + kHallListing + "\n")) << turns[0];
  // BRIEF only changes the mode; given in the same room it brings no description. The LOOK after
  // it is full all the same.
  EXPECT_EQ(turns[1], "BRIEF\n\n\n");
  EXPECT_EQ(turns[2], std::string("LOOK\n\nA long hall.\n") + kHallListing + "\n");
}

}  // namespace
}  // namespace yol::testing
