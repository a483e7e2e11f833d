#include <gtest/gtest.h>

#include <functional>

#include "console/input.h"
#include "engine/actions_movement.h"
#include "engine/actions_state.h"
#include "engine/engine_fixture.h"
#include "engine/tokens.h"
#include "narration/listings.h"
#include "narration/room_description.h"
#include "narration/score_report.h"
#include "verbs/inventory.h"
#include "verbs/talking.h"
#include "world/placement.h"
#include "world/score.h"

namespace yol::testing::metacommands {
namespace {

using Setup = std::function<void(LoadedGame&)>;
using Expect = std::function<void(LoadedGame&, Flow)>;

// One row of a table, filled by position, so the order of the fields matters to every table below.
// A row may stop after expect, because keys has a default. A nullptr for setup becomes an empty
// function, which Check skips.
struct ActionCase {
  // Goes into the failure trace after the token's name, so it should tell rows with the same token
  // apart.
  const char* what;
  Setup setup;
  // The token's name, turned into its number by T only when the row is run.
  const char* token;
  int p1 = 0;
  int p2 = 0;
  Expect expect;
  // What the player types while the action runs, with \r for RETURN. It is the last field so that
  // rows which ask nothing can leave it out.
  const char* keys = "";
};

// Calls one action as a command's token would, without any command list around it. The verb, noun
// and object are taken from the game's command at the moment of the call, so a test has to change
// them before it calls this. The trace flag goes through to the action unchanged.
Flow RunAction(LoadedGame& g, int token, int p1, int p2, bool trace = false) {
  const ParsedCommand& s = g.command();
  // Both numbers are narrowed to 16 bits, the width actions receive; the casts are needed because
  // brace initialization refuses an implicit narrowing from int.
  const TokenCall call{g.game(), token, static_cast<Int16>(p1), static_cast<Int16>(p2), s.verb, s.noun, s.object,
                       trace};
  // The lookup can come back null for a token that is not an action. Throwing then fails the test
  // with the token's number instead of crashing on a null call.
  const ActionRun run = ActionFor(token);
  if (run == nullptr) throw std::logic_error("no action " + std::to_string(token));
  return run(call);
}

// Plays each row in a world of its own, so rows cannot influence one another and may be added or
// reordered freely. The order within a row is fixed: setup first, then the action, then the
// expectation, which receives the same game and the returned Flow.
void Check(const std::vector<ActionCase>& cases) {
  for (const ActionCase& c : cases) {
    // The checks sit in shared lambdas and factories, where a line number alone would not tell
    // which row failed; the trace adds the token and the description for as long as this iteration
    // lasts.
    SCOPED_TRACE(std::string(c.token) + ": " + c.what);
    LoadedGame g(StandardWorld(), c.keys);
    if (c.setup) c.setup(g);
    const Flow flow = RunAction(g, T(c.token), c.p1, c.p2);
    c.expect(g, flow);
  }
}

// What an operation of another part of the game shows on a fresh world, to
// compare with the action that calls it.
std::string ShownBy(const std::function<void(Game&)>& show) {
  // A second world, separate from the one under test. In the tables this runs while the rows are
  // being built, before Check starts its first game.
  LoadedGame twin(StandardWorld());
  show(twin.game());
  return twin.Shown();
}

// Rooms, nouns and creatures share one range of numbers, so the result may be a room, a noun that
// holds the thing, or one of kCarried, kWorn and kNowhere.
Int16 Loc(LoadedGame& g, int thing) { return LocationOf(g.game(), thing); }
Int16 Count(LoadedGame& g, int place) { return ItemCountAt(g.game(), place); }
// Sets only the number of the noun, which is what the _NOUN actions go by. The noun as a word is a
// separate field, set by the rows that read a number from it.
void Noun(LoadedGame& g, int n) { g.command().nounNum = static_cast<Int16>(n); }
void CatFollows(LoadedGame& g) { CreatureAt(g.game(), kCat).follows = true; }
// Expects the action to do nothing and let the interpreter go on. It compares the world with a
// newly loaded one, so it suits only rows whose setup leaves the compared parts as they were; a
// row that sets a variable first, for example, needs Shows or Variable instead. Parts not listed
// here, such as wornCount or bonusScore, need a check of their own.
Expect Nothing() {
  return [](LoadedGame& g, Flow flow) {
    EXPECT_EQ(flow, Flow::kGoOn);
    LoadedGame fresh(StandardWorld());
    EXPECT_TRUE(g.world().rooms == fresh.world().rooms);
    EXPECT_TRUE(g.world().nouns == fresh.world().nouns);
    EXPECT_TRUE(g.world().creatures == fresh.world().creatures);
    EXPECT_EQ(g.world().variables, fresh.world().variables);
    EXPECT_EQ(g.world().flags, fresh.world().flags);
    EXPECT_EQ(g.world().counters, fresh.world().counters);
    EXPECT_EQ(g.world().currentRoom, fresh.world().currentRoom);
    EXPECT_EQ(g.world().carriedCount, fresh.world().carriedCount);
    EXPECT_EQ(g.Shown(), "");
  };
}
// Expects exactly this text and nothing else on the screen, and Flow::kGoOn. The world is not
// compared, so it also serves rows whose setup has changed a variable. The text is captured by
// value because the lambda outlives the call.
Expect Shows(std::string text) {
  return [text](LoadedGame& g, Flow flow) {
    EXPECT_EQ(flow, Flow::kGoOn);
    EXPECT_EQ(g.Shown(), text);
  };
}
// Looks at the room alone and ignores the Flow. When the room is the hall, where the game starts,
// it says that the player was not moved, which suits rows that Nothing would reject because their
// setup wrote a variable.
Expect InRoom(int room) {
  return [room](LoadedGame& g, Flow) { EXPECT_EQ(g.world().currentRoom, room); };
}

// Covers going to rooms, followers and exits. Bad numbers are part of the contract: a room,
// variable, creature or direction out of range leaves the world as it was. In the range 5 to 150
// the garden is the only room there is, which is why that random row has a certain result.
TEST(MovementActions, MoveThePlayerHisFollowersAndTheExits) {
  Check({
      {"the player goes to the attic", nullptr, "DO_GOTO", kAttic, 0,
       [](auto& g, Flow) {
         EXPECT_EQ(g.world().currentRoom, kAttic);
         EXPECT_EQ(Loc(g, kCat), kHall);  // the cat does not follow
         // Going to a room does not mark it as seen. The row after next starts with the flag set,
         // so the two together show that the action leaves it alone either way.
         EXPECT_FALSE(RoomAt(g.game(), kAttic).seen);
       }},
      {"a follower goes along", CatFollows, "DO_GOTO", kAttic, 0,
       [](auto& g, Flow) { EXPECT_EQ(Loc(g, kCat), kAttic); }},
      {"the new room keeps its Seen flag", [](auto& g) { RoomAt(g.game(), kAttic).seen = true; }, "DO_GOTO", kAttic,
       0, [](auto& g, Flow) { EXPECT_TRUE(RoomAt(g.game(), kAttic).seen); }},
      {"a number that is no room leaves him here", nullptr, "DO_GOTO", 77, 0, Nothing()},
      {"a random room from 3 to 5", nullptr, "DO_GOTO_RANDOM", kCellar, kGarden,
       [](auto& g, Flow) {
         // The draw is random, so only its bounds can be checked. The hall is number 2 and lies
         // outside 3 to 5, so a player who stayed put would fail here.
         EXPECT_GE(g.world().currentRoom, kCellar);
         EXPECT_LE(g.world().currentRoom, kGarden);
       }},
      {"a range of only the current room leaves him here", nullptr, "DO_GOTO_RANDOM", kHall, kHall, Nothing()},
      {"a range without rooms leaves him here", nullptr, "DO_GOTO_RANDOM", 50, 60, Nothing()},
      {"high below low with low the current room", nullptr, "DO_GOTO_RANDOM", kHall, 0, Nothing()},
      {"a range past the rooms gives a room of it", nullptr, "DO_GOTO_RANDOM", kGarden, 150, InRoom(kGarden)},
      {"the room in variable 4", [](auto& g) { g.world().variables[4] = kGarden; }, "DO_GOTO_VAR", 4, 0,
       InRoom(kGarden)},
      {"a variable holding no room", [](auto& g) { g.world().variables[4] = 999; }, "DO_GOTO_VAR", 4, 0,
       InRoom(kHall)},
      {"variable 26 is no variable", nullptr, "DO_GOTO_VAR", 26, 0, Nothing()},
      {"the cat starts following", nullptr, "DO_START_FOLLOWING", kCat, 0,
       [](auto& g, Flow) { EXPECT_TRUE(CreatureAt(g.game(), kCat).follows); }},
      {"a noun cannot follow", nullptr, "DO_START_FOLLOWING", kLamp, 0, Nothing()},
      {"the cat stops following", CatFollows, "DO_STOP_FOLLOWING", kCat, 0,
       [](auto& g, Flow) { EXPECT_FALSE(CreatureAt(g.game(), kCat).follows); }},
      {"the followers go without him", CatFollows, "DO_SEND_FOLLOWERS", kGarden, 0,
       [](auto& g, Flow) {
         // The cat is in the garden while the player is still in the hall: this action moves the
         // followers only.
         EXPECT_EQ(Loc(g, kCat), kGarden);
         EXPECT_EQ(g.world().currentRoom, kHall);
       }},
      {"followers are sent to rooms only", CatFollows, "DO_SEND_FOLLOWERS", kLamp, 0,
       [](auto& g, Flow) { EXPECT_EQ(Loc(g, kCat), kHall); }},
      {"the hall is forgotten", [](auto& g) { RoomAt(g.game(), kHall).seen = true; }, "DO_FORGET_ROOM", 0, 0,
       [](auto& g, Flow) { EXPECT_FALSE(RoomAt(g.game(), kHall).seen); }},
      {"north to the cellar links both ends", nullptr, "DO_LINK_EXIT", 1, kCellar,
       [](auto& g, Flow) {
         // The action counts directions from 1 and the exits array from 0, so direction 1 is
         // exits[0]. The way back goes into the opposite exit of the target, here exits[1] of the
         // cellar.
         EXPECT_EQ(RoomAt(g.game(), kHall).exits[0], kCellar);
         EXPECT_EQ(RoomAt(g.game(), kCellar).exits[1], kHall);
       }},
      {"northeast pairs with southwest", nullptr, "DO_LINK_EXIT", 5, kAttic,
       [](auto& g, Flow) { EXPECT_EQ(RoomAt(g.game(), kAttic).exits[7], kHall); }},
      {"unlinking clears both ends",
       [](auto& g) {
         // Both ends are set by hand, since unlinking has to find the far room through the old
         // exit before it clears that exit. With target 0 the hall's exits[0] names the cellar,
         // whose exits[1] is then cleared as well.
         RoomAt(g.game(), kHall).exits[0] = kCellar;
         RoomAt(g.game(), kCellar).exits[1] = kHall;
       },
       "DO_LINK_EXIT", 1, 0,
       [](auto& g, Flow) {
         EXPECT_EQ(RoomAt(g.game(), kHall).exits[0], 0);
         EXPECT_EQ(RoomAt(g.game(), kCellar).exits[1], 0);
       }},
      {"an old exit that is no room is only cleared", [](auto& g) { RoomAt(g.game(), kHall).exits[0] = 500; },
       "DO_LINK_EXIT", 1, 0, [](auto& g, Flow) { EXPECT_EQ(RoomAt(g.game(), kHall).exits[0], 0); }},
      {"direction 13 is no exit", nullptr, "DO_LINK_EXIT", 13, kCellar, Nothing()},
      {"direction 0 is no exit", nullptr, "DO_LINK_EXIT", 0, kCellar, Nothing()},
      {"a target that is no room", nullptr, "DO_LINK_EXIT", 1, kLamp, Nothing()},
  });
}

// Pins the pairing that linking relies on for the way back, with directions counted from 0.
TEST(MovementActions, OppositeDirectionsPairTheTwelveExits) {
  // Straight directions sit next to each other, as 0 with 1, 2 with 3, 8 with 9 and 10 with 11.
  // The four diagonals are crossed instead: 4 pairs with 7 and 5 with 6, so flipping the lowest
  // bit would not give the right answer for them.
  const int opposite[] = {1, 0, 3, 2, 7, 6, 5, 4, 9, 8, 11, 10};
  for (int d = 0; d < 12; ++d) EXPECT_EQ(OppositeDirection(d), opposite[d]) << d;
  // Out of range gives 0, which is also the proper opposite of 1. A caller cannot recognize a bad
  // direction by the result and has to check the range beforehand.
  EXPECT_EQ(OppositeDirection(12), 0);
  EXPECT_EQ(OppositeDirection(-1), 0);
}

// The trace is asked for per call, through the last argument of RunAction; the rows that go
// through Check run with it off.
TEST(MovementActions, LinkingAnExitIsTracedWhileTheTraceIsOn) {
  LoadedGame g(StandardWorld());
  // An old exit is put in place so that the last line of the trace has a room to name: the garden,
  // number 5.
  RoomAt(g.game(), kHall).exits[2] = kGarden;
  RunAction(g, T("DO_LINK_EXIT"), 3, kAttic, true);
  // Direction 3 is printed as index 2 and its opposite as 3. The target is the attic, number 4,
  // and the linked room is the exit's former value, not the new one.
  EXPECT_EQ(g.Shown(), "Direction   = 2\nOpposite    = 3\nTarget Room = 4\nLinked Room = 5\n");
}

// Covers moving, opening and locking things. The counts of carried, worn and placed nouns are
// stored apart from the locations, so rows check both: a move has to take the noun off the old
// place's count and add it to the new one. At the start the lamp is carried, the hat is worn, the
// box stands in the hall and the key lies in the box.
TEST(ThingActions, MoveNounsAndCreaturesKeepingTheCounts) {
  Check({
      {"the rock carried", nullptr, "DO_CARRY", kRock, 0,
       [](auto& g, Flow) {
         EXPECT_EQ(Loc(g, kRock), kCarried);
         // The lamp was already carried, so the rock brings the count from 1 to 2.
         EXPECT_EQ(g.world().carriedCount, 2);
       }},
      {"the lamp worn", nullptr, "DO_WEAR", kLamp, 0,
       [](auto& g, Flow) {
         EXPECT_EQ(Loc(g, kLamp), kWorn);
         // One move changes two counts: the lamp leaves the carried ones, 1 to 0, and joins the
         // hat among the worn ones, 1 to 2.
         EXPECT_EQ(g.world().carriedCount, 0);
         EXPECT_EQ(g.world().wornCount, 2);
       }},
      {"the lamp dropped here", nullptr, "DO_DROP_HERE", kLamp, 0,
       [](auto& g, Flow) {
         EXPECT_EQ(Loc(g, kLamp), kHall);
         EXPECT_EQ(Count(g, kHall), 2);  // the box and the lamp; the cat is not counted
       }},
      {"the rock placed here", nullptr, "DO_PLACE_HERE", kRock, 0,
       [](auto& g, Flow) { EXPECT_EQ(Loc(g, kRock), kHall); }},
      {"a creature moved changes no count", nullptr, "DO_BRING_HERE", kDog, 0,
       [](auto& g, Flow) {
         // The dog changes rooms, yet the hall still counts 1, which is the box, and the cellar 0.
         // Creatures have a location but take no part in the counts.
         EXPECT_EQ(Loc(g, kDog), kHall);
         EXPECT_EQ(Count(g, kHall), 1);
         EXPECT_EQ(Count(g, kCellar), 0);
       }},
      {"the box sent to the attic", nullptr, "DO_SEND", kBox, kAttic,
       [](auto& g, Flow) {
         EXPECT_EQ(Loc(g, kBox), kAttic);
         EXPECT_EQ(Count(g, kAttic), 1);
         EXPECT_EQ(Count(g, kHall), 0);
       }},
      {"a key into the lamp", nullptr, "DO_SEND", kKey, kLamp,
       [](auto& g, Flow) {
         // A noun's number is a place like a room's, with a count of its own, so moving the key
         // from box to lamp changes two of them.
         EXPECT_EQ(Loc(g, kKey), kLamp);
         EXPECT_EQ(Count(g, kLamp), 1);
         EXPECT_EQ(Count(g, kBox), 0);
       }},
      {"a place that is none", nullptr, "DO_SEND", kBox, 5000, Nothing()},
      {"a room is no thing to move", nullptr, "DO_SEND", kAttic, kGarden, Nothing()},
      {"the rock destroyed stays nowhere", nullptr, "DO_DESTROY", kLamp, 0,
       [](auto& g, Flow) {
         // The thing destroyed in this row is the lamp. It was carried, so the carried count drops
         // from 1 to 0.
         EXPECT_EQ(Loc(g, kLamp), kNowhere);
         EXPECT_EQ(g.world().carriedCount, 0);
       }},
      {"to the place in variable 3", [](auto& g) { g.world().variables[3] = kGarden; }, "DO_SEND_TO_VAR", kRock, 3,
       [](auto& g, Flow) { EXPECT_EQ(Loc(g, kRock), kGarden); }},
      {"variable -1 is no variable", nullptr, "DO_SEND_TO_VAR", kRock, -1, Nothing()},
      {"the thing in variable 0 carried", [](auto& g) { g.world().variables[0] = kRock; }, "DO_CARRY_VAR", 0, 0,
       [](auto& g, Flow) { EXPECT_EQ(Loc(g, kRock), kCarried); }},
      {"a variable holding no thing", [](auto& g) { g.world().variables[0] = 7; }, "DO_CARRY_VAR", 0, 0,
       [](auto& g, Flow) { EXPECT_EQ(g.world().carriedCount, 1); }},
      {"the noun carried", [](auto& g) { Noun(g, kRock); }, "DO_CARRY_NOUN", 0, 0,
       [](auto& g, Flow) { EXPECT_EQ(Loc(g, kRock), kCarried); }},
      {"no noun, nothing carried", nullptr, "DO_CARRY_NOUN", 0, 0, Nothing()},
      {"the noun worn", [](auto& g) { Noun(g, kLamp); }, "DO_WEAR_NOUN", 0, 0,
       [](auto& g, Flow) { EXPECT_EQ(Loc(g, kLamp), kWorn); }},
      {"the noun dropped here", [](auto& g) { Noun(g, kLamp); }, "DO_DROP_NOUN_HERE", 0, 0,
       [](auto& g, Flow) { EXPECT_EQ(Loc(g, kLamp), kHall); }},
      {"the noun placed here", [](auto& g) { Noun(g, kRock); }, "DO_PLACE_NOUN_HERE", 0, 0,
       [](auto& g, Flow) { EXPECT_EQ(Loc(g, kRock), kHall); }},
      {"the noun brought here", [](auto& g) { Noun(g, kDog); }, "DO_BRING_NOUN_HERE", 0, 0,
       [](auto& g, Flow) { EXPECT_EQ(Loc(g, kDog), kHall); }},
      {"the noun sent to the garden", [](auto& g) { Noun(g, kLamp); }, "DO_SEND_NOUN", kGarden, 0,
       [](auto& g, Flow) { EXPECT_EQ(Loc(g, kLamp), kGarden); }},
      {"the noun destroyed", [](auto& g) { Noun(g, kBox); }, "DO_DESTROY_NOUN", 0, 0,
       [](auto& g, Flow) {
         EXPECT_EQ(Loc(g, kBox), kNowhere);
         EXPECT_EQ(Loc(g, kKey), kBox);  // its contents go with it
       }},
      {"everything carried dropped, contents of a carried box stay in it",
       [](auto& g) {
         // The setup moves things with MoveThing rather than writing their locations, so that the
         // counts are right before the action starts. Three nouns are then carried: the lamp, the
         // box and the rock.
         MoveThing(g.game(), kBox, kCarried);
         MoveThing(g.game(), kRock, kCarried);
       },
       "DO_DROP_ALL_CARRIED", 0, 0,
       [](auto& g, Flow) {
         EXPECT_EQ(Loc(g, kLamp), kHall);
         EXPECT_EQ(Loc(g, kBox), kHall);
         EXPECT_EQ(Loc(g, kRock), kHall);
         // The key's location is the box, not kCarried, so dropping everything carried does not
         // reach it; it gets to the hall inside the box.
         EXPECT_EQ(Loc(g, kKey), kBox);
         EXPECT_EQ(Loc(g, kHat), kWorn);
         EXPECT_EQ(g.world().carriedCount, 0);
       }},
      {"everything worn dropped", nullptr, "DO_DROP_ALL_WORN", 0, 0,
       [](auto& g, Flow) {
         EXPECT_EQ(Loc(g, kHat), kHall);
         EXPECT_EQ(g.world().wornCount, 0);
         // The mirror of the row before: only what is worn is dropped, and the carried lamp stays
         // in hand.
         EXPECT_EQ(Loc(g, kLamp), kCarried);
       }},
      {"treasures: points above -1", [](auto& g) { MoveThing(g.game(), kRock, kCarried); }, "DO_SEND_TREASURES",
       kGarden, 0,
       [](auto& g, Flow) {
         // Without a limit in the action, a treasure is any carried noun with more than -1 points,
         // so a noun worth 0 goes too. The next row puts the rock at exactly -1 to show that the
         // limit itself is excluded.
         EXPECT_EQ(Loc(g, kLamp), kGarden);
         EXPECT_EQ(Loc(g, kRock), kGarden);  // 0 points is a treasure here
       }},
      {"a carried noun of -1 points is no treasure",
       [](auto& g) {
         MoveThing(g.game(), kRock, kCarried);
         NounAt(g.game(), kRock).points = -1;
       },
       "DO_SEND_TREASURES", kGarden, 0, [](auto& g, Flow) { EXPECT_EQ(Loc(g, kRock), kCarried); }},
      {"treasures above 4 points", [](auto& g) { MoveThing(g.game(), kRock, kCarried); },
       "DO_SEND_TREASURES_ABOVE", kGarden, 4,
       [](auto& g, Flow) {
         // Here the second number is the limit. The lamp is worth more than 4 and goes; the rock
         // with its 0 points stays in hand.
         EXPECT_EQ(Loc(g, kLamp), kGarden);
         EXPECT_EQ(Loc(g, kRock), kCarried);
       }},
      {"the box's contents to the attic", nullptr, "DO_MOVE_CONTENTS", kBox, kAttic,
       [](auto& g, Flow) {
         EXPECT_EQ(Loc(g, kKey), kAttic);
         EXPECT_EQ(Count(g, kBox), 0);
       }},
      {"swap: a noun in a room and one carried", [](auto& g) { MoveThing(g.game(), kRock, kGarden); }, "DO_SWAP",
       kRock, kLamp,
       [](auto& g, Flow) {
         // Each thing takes the other's place, and since one noun leaves and one arrives on either
         // side, both counts end at 1, as they were before the swap.
         EXPECT_EQ(Loc(g, kRock), kCarried);
         EXPECT_EQ(Loc(g, kLamp), kGarden);
         EXPECT_EQ(Count(g, kGarden), 1);
         EXPECT_EQ(g.world().carriedCount, 1);
       }},
      {"swap with a number that is no thing", nullptr, "DO_SWAP", kLamp, 12, Nothing()},
      {"to where the dog is", nullptr, "DO_SEND_TO_THING", kRock, kDog,
       [](auto& g, Flow) { EXPECT_EQ(Loc(g, kRock), kCellar); }},
      {"the noun to where the key is", [](auto& g) { Noun(g, kRock); }, "DO_SEND_NOUN_TO_THING", kKey, 0,
       [](auto& g, Flow) { EXPECT_EQ(Loc(g, kRock), kBox); }},
      {"the box opened", nullptr, "DO_OPEN", kBox, 0,
       [](auto& g, Flow) { EXPECT_TRUE(NounAt(g.game(), kBox).open); }},
      {"a creature is not opened", nullptr, "DO_OPEN", kCat, 0, Nothing()},
      {"the box closed", [](auto& g) { NounAt(g.game(), kBox).open = true; }, "DO_CLOSE", kBox, 0,
       [](auto& g, Flow) { EXPECT_FALSE(NounAt(g.game(), kBox).open); }},
      {"the box locked", nullptr, "DO_LOCK", kBox, 0,
       [](auto& g, Flow) { EXPECT_TRUE(NounAt(g.game(), kBox).locked); }},
      {"the box unlocked", [](auto& g) { NounAt(g.game(), kBox).locked = true; }, "DO_UNLOCK", kBox, 0,
       [](auto& g, Flow) { EXPECT_FALSE(NounAt(g.game(), kBox).locked); }},
      {"the noun opened", [](auto& g) { Noun(g, kBox); }, "DO_OPEN_NOUN", 0, 0,
       [](auto& g, Flow) { EXPECT_TRUE(NounAt(g.game(), kBox).open); }},
      {"without a noun nothing opens", nullptr, "DO_OPEN_NOUN", 0, 0, Nothing()},
      {"the noun closed",
       [](auto& g) {
         Noun(g, kBox);
         // Opened first, because a box that was closed from the start would pass even if the
         // action did nothing. The unlocking rows lock the box for the same reason.
         NounAt(g.game(), kBox).open = true;
       },
       "DO_CLOSE_NOUN", 0, 0, [](auto& g, Flow) { EXPECT_FALSE(NounAt(g.game(), kBox).open); }},
      {"the noun locked", [](auto& g) { Noun(g, kBox); }, "DO_LOCK_NOUN", 0, 0,
       [](auto& g, Flow) { EXPECT_TRUE(NounAt(g.game(), kBox).locked); }},
      {"the noun unlocked",
       [](auto& g) {
         Noun(g, kBox);
         NounAt(g.game(), kBox).locked = true;
       },
       "DO_UNLOCK_NOUN", 0, 0, [](auto& g, Flow) { EXPECT_FALSE(NounAt(g.game(), kBox).locked); }},
  });
}

// Expects variable v to hold the value and the interpreter to go on. The index is used directly,
// so v has to be from 0 to 25; rows for numbers outside that range use Nothing or look at another
// variable.
Expect Variable(int v, int value) {
  return [v, value](LoadedGame& g, Flow flow) {
    EXPECT_EQ(flow, Flow::kGoOn);
    EXPECT_EQ(g.world().variables[v], value);
  };
}
// A setup that gives one variable a starting value, narrowed to the 16 bits a variable holds.
Setup SetVariable(int v, int value) {
  return [v, value](LoadedGame& g) { g.world().variables[v] = static_cast<Int16>(value); };
}

// Covers the numbered stores and their edges: variables and counters run from 0 to 25, flags from
// 0 to 255, and a number outside is ignored. Arithmetic is 16 bits wide and wraps, so 32767 plus 1
// gives -32768 and -32768 minus 1 gives 32767.
TEST(StateActions, ChangeVariablesFlagsCountersPointsAndTheRoomsMarks) {
  Check({
      {"the room into variable 2", nullptr, "DO_VAR_GETS_ROOM", 2, 0, Variable(2, kHall)},
      {"the noun into variable 3", [](auto& g) { Noun(g, kLamp); }, "DO_VAR_GETS_NOUN", 3, 0, Variable(3, kLamp)},
      {"the object into variable 25", [](auto& g) { g.command().objectNum = kBox; }, "DO_VAR_GETS_OBJECT", 25, 0,
       Variable(25, kBox)},
      {"variable 26 is no variable", nullptr, "DO_VAR_GETS_ROOM", 26, 0, Nothing()},
      {"10 points", nullptr, "DO_ADD_POINTS", 10, 0,
       [](auto& g, Flow) {
         EXPECT_EQ(g.world().bonusScore, 10);
         // The action changes only the bonus. The standard world is already worth 5 points before
         // any bonus, hence 15 in total.
         EXPECT_EQ(TotalScore(g.game()), 15);
       }},
      {"points wrap at 16 bits", [](auto& g) { g.world().bonusScore = 32767; }, "DO_ADD_POINTS", 1, 0,
       [](auto& g, Flow) { EXPECT_EQ(g.world().bonusScore, -32768); }},
      {"3 points off", nullptr, "DO_SUB_POINTS", 3, 0, [](auto& g, Flow) { EXPECT_EQ(g.world().bonusScore, -3); }},
      {"flag 255 set", nullptr, "DO_FLAG_SET", 255, 0, [](auto& g, Flow) { EXPECT_TRUE(g.world().flags[255]); }},
      {"flag 256 is no flag", nullptr, "DO_FLAG_SET", 256, 0, Nothing()},
      {"flag -1 is no flag", nullptr, "DO_FLAG_TOGGLE", -1, 0, Nothing()},
      {"flag 4 cleared", [](auto& g) { g.world().flags[4] = true; }, "DO_FLAG_CLEAR", 4, 0,
       [](auto& g, Flow) { EXPECT_FALSE(g.world().flags[4]); }},
      {"flag 4 toggled on", nullptr, "DO_FLAG_TOGGLE", 4, 0, [](auto& g, Flow) { EXPECT_TRUE(g.world().flags[4]); }},
      {"counter 25 started at 1", nullptr, "DO_COUNTER_START", 25, 0,
       [](auto& g, Flow) { EXPECT_EQ(g.world().counters[25], 1); }},
      {"counter 26 is no counter", nullptr, "DO_COUNTER_START", 26, 0, Nothing()},
      {"counter 2 stopped", [](auto& g) { g.world().counters[2] = 9; }, "DO_COUNTER_STOP", 2, 0,
       [](auto& g, Flow) { EXPECT_EQ(g.world().counters[2], 0); }},
      {"variable 5 set to -7", nullptr, "DO_VAR_SET", 5, -7, Variable(5, -7)},
      {"variable -1 is no variable", nullptr, "DO_VAR_SET", -1, 3, Nothing()},
      {"variable 5 plus 3", SetVariable(5, 4), "DO_VAR_ADD", 5, 3, Variable(5, 7)},
      {"adding wraps", SetVariable(5, 32767), "DO_VAR_ADD", 5, 1, Variable(5, -32768)},
      {"variable 5 minus 3", SetVariable(5, 4), "DO_VAR_SUB", 5, 3, Variable(5, 1)},
      {"subtracting wraps", SetVariable(5, -32768), "DO_VAR_SUB", 5, 1, Variable(5, 32767)},
      {"variable 1 plus variable 2",
       [](auto& g) {
         g.world().variables[1] = 5;
         g.world().variables[2] = 6;
       },
       "DO_VAR_ADD_VAR", 1, 2, Variable(1, 11)},
      {"a second variable out of range", SetVariable(1, 5), "DO_VAR_ADD_VAR", 1, 30, Variable(1, 5)},
      {"variable 1 minus variable 2",
       [](auto& g) {
         g.world().variables[1] = 5;
         g.world().variables[2] = 6;
       },
       "DO_VAR_SUB_VAR", 1, 2, Variable(1, -1)},
      {"a random number from 0 to 0", SetVariable(1, 5), "DO_VAR_RANDOM", 1, 0, Variable(1, 0)},
      {"a random number from 0 to 3", nullptr, "DO_VAR_RANDOM", 1, 3,
       [](auto& g, Flow) {
         // The upper bound is included, as the row before shows with 0 to 0, where 0 is the only
         // number that can be drawn.
         EXPECT_GE(g.world().variables[1], 0);
         EXPECT_LE(g.world().variables[1], 3);
       }},
      {"the noun word 42", [](auto& g) { g.command().noun = "42"; }, "DO_VAR_FROM_NOUN_WORD", 1, 0, Variable(1, 42)},
      {"a word that is no number", [](auto& g) { g.command().noun = "LAMP"; }, "DO_VAR_FROM_NOUN_WORD", 1, 0,
       Variable(1, 0)},
      {"the object word -12", [](auto& g) { g.command().object = "-12"; }, "DO_VAR_FROM_OBJECT_WORD", 2, 0,
       Variable(2, -12)},
      {"the room wins the game", nullptr, "DO_WIN_HERE", 0, 0,
       [](auto& g, Flow) {
         // The action only marks the room; the game is not yet won when it returns.
         EXPECT_TRUE(RoomAt(g.game(), kHall).winsGame);
         EXPECT_FALSE(g.world().gameWon);  // at the end of the sentence
       }},
      {"the room ends the game", nullptr, "DO_END_HERE", 0, 0,
       [](auto& g, Flow) { EXPECT_TRUE(RoomAt(g.game(), kHall).endsGame); }},
  });
}

// A sign may come first, then $ for hexadecimal digits in either case, so -$10 is -16. Results are
// cut to 16 bits: 65537 less 65536 is 1, and 40000 less 65536 is -25536. One wrong character
// spoils the whole word, as in 12A, and the result is 0, the same as for a word that really says
// 0.
TEST(StateActions, WordsReadAsNumbers) {
  const std::pair<const char*, int> cases[] = {
      {"42", 42},   {"+7", 7},     {"-12", -12},  {"$1F", 31},    {"$ff", 255}, {"-$10", -16},
      {"65537", 1}, {"40000", -25536}, {"", 0},   {"ANY", 0},     {"12A", 0},   {"-", 0},
      {"$", 0},     {"$G1", 0},    {"  9", 9},
  };
  for (const auto& [word, value] : cases) EXPECT_EQ(WordAsNumber(word), value) << word;
}

TEST(OutputActions, ShowMessagesDescriptionsAndReports) {
  Check({
      {"message 2", nullptr, "DO_MESSAGE", 2, 0, Shows("Message two.\n")},
      {"message 0 is no message", nullptr, "DO_MESSAGE", 0, 0, Nothing()},
      {"message 251 is no message", nullptr, "DO_MESSAGE", 251, 0, Nothing()},
      {"the message in variable 1", SetVariable(1, 3), "DO_MESSAGE_VAR", 1, 0, Shows("Message three.\n")},
      {"a variable naming no message", SetVariable(1, 300), "DO_MESSAGE_VAR", 1, 0, Shows("")},
      {"a random message from 2 to 2", nullptr, "DO_RANDOM_MESSAGE", 2, 2, Shows("Message two.\n")},
      {"a random message from 1 to 3", nullptr, "DO_RANDOM_MESSAGE", 1, 3,
       [](auto& g, Flow) {
         const std::string shown = g.Shown();
         EXPECT_TRUE(shown == "Message one.\n" || shown == "Message two.\n" || shown == "Message three.\n") << shown;
       }},
      {"the hall's contents", nullptr, "DO_LIST_CONTENTS", kHall, 0,
       Shows(ShownBy([](Game& game) { ListContents(game, kHall, 1); }))},
      {"a place that is none lists nothing", nullptr, "DO_LIST_CONTENTS", 5000, 0, Nothing()},
      {"the final report", nullptr, "DO_FINAL_REPORT", 0, 0, Shows(ShownBy(ScoreReport))},
      {"the inventory", nullptr, "DO_INVENTORY", 0, 0, Shows(ShownBy(ShowInventory))},
      {"time passes", nullptr, "DO_TIME_PASSES", 0, 0, Shows(ShownBy(SayTimePasses))},
      {"a pause waits for RETURN", nullptr, "DO_PAUSE", 0, 0,
       Shows("\n                    -- Hit <RETURN> to continue --\n\n"), "\r"},
      {"three seconds", nullptr, "DO_WAIT_SECONDS", 3, 0,
       [](auto& g, Flow) { EXPECT_EQ(g.clock.sleeps, std::vector<int>{3000}); }},
      {"66 seconds is a 16-bit count of milliseconds", nullptr, "DO_WAIT_SECONDS", 66, 0,
       [](auto& g, Flow) { EXPECT_EQ(g.clock.sleeps, std::vector<int>{464}); }},
      {"the window cleared", nullptr, "DO_CLEAR_SCREEN", 0, 0,
       [](auto& g, Flow) { EXPECT_EQ(g.terminal.windowClears(), 1); }},
      {"a room described", nullptr, "DO_DESCRIBE", kCellar, 0, Shows("A damp cellar.\n")},
      {"a noun without a description shows its short one", nullptr, "DO_DESCRIBE", kLamp, 0, Shows("A brass lamp.\n")},
      {"a creature described", nullptr, "DO_DESCRIBE", kDog, 0, Shows("A dog.\n")},
      {"a number that is nothing", nullptr, "DO_DESCRIBE", 1000, 0, Nothing()},
      {"a blank line", nullptr, "DO_BLANK_LINE", 0, 0,
       [](auto& g, Flow) {
         EXPECT_EQ(g.terminal.screen(), "\r\n");  // the screen shows no blank
         EXPECT_EQ(g.game().console.linesSincePause, 1);
       }},
      {"A for half a second", nullptr, "DO_TONE", 440, 500,
       [](auto& g, Flow) {
         EXPECT_EQ(g.speaker.tones, (std::vector<std::pair<int, int>>{{440, 500}}));
       }},
  });
}

// The number is made from the digits in the typed line and then held against the bounds. The typed
// line appears in capitals after the prompt, so the expected text shows each round of the
// question.
TEST(QuestionActions, AskForANumberUntilItIsInRange) {
  Check({
      {"in range at once", nullptr, "DO_ASK_NUMBER", 1, 10,
       [](auto& g, Flow) {
         EXPECT_EQ(g.world().enteredNumber, 7);
         EXPECT_EQ(g.Shown(), "What number (from 1 to 10) ? 7\n");
       },
       "7\r"},
      {"asked again until in range", nullptr, "DO_ASK_NUMBER", 1, 10,
       [](auto& g, Flow) {
         // Three rounds: 11 is above the range, TEN has no digits and counts as 0, below the
         // range, and the last line yields 10 from the digits among its words.
         EXPECT_EQ(g.world().enteredNumber, 10);
         EXPECT_EQ(g.Shown(), "What number (from 1 to 10) ? 11\nWhat number (from 1 to 10) ? TEN\n"
                              "What number (from 1 to 10) ? ABOUT 10 OR SO\n");
       },
       "11\rten\rabout 10 or so\r"},
      {"equal bounds take any line", nullptr, "DO_ASK_NUMBER", 5, 5,
       [](auto& g, Flow) {
         // Equal bounds switch the check off, and the prompt then names no range. NONE has no
         // digits, so the number is 0, although both bounds are 5.
         EXPECT_EQ(g.world().enteredNumber, 0);
         EXPECT_EQ(g.Shown(), "What number ? NONE\n");
       },
       "none\r"},
      {"only digits count", nullptr, "DO_ASK_NUMBER", -5, 5,
       [](auto& g, Flow) { EXPECT_EQ(g.world().enteredNumber, 3); }, "m3\r"},
      {"the minus key is the UP key: no digit, 0", nullptr, "DO_ASK_NUMBER", -5, 5,
       [](auto& g, Flow) {
         // The key answers by itself, without RETURN, and arrives as the word UP. That holds no
         // digit, and 0 lies within -5 to 5, so it is accepted at once.
         EXPECT_EQ(g.world().enteredNumber, 0);
         EXPECT_EQ(g.Shown(), "What number (from -5 to 5) ? UP\n");
       },
       "-"},
      {"low above high takes the number typed", nullptr, "DO_ASK_NUMBER", 10, 1,
       [](auto& g, Flow) {
         // No number can lie between 10 and 1, so asking until one does would never end; the first
         // number typed is taken instead.
         EXPECT_EQ(g.world().enteredNumber, 50);
         EXPECT_EQ(g.Shown(), "What number (from 10 to 1) ? 50\n");
       },
       "50\r"},
  });
}

TEST(QuestionActions, AskAQuestionAndLookForTheAnswerAsAWord) {
  struct Case {
    const char* answer;
    const char* keys;
    bool right;
  };
  const Case cases[] = {
      {"PARIS", "paris\r", true},
      {"PARIS", "it is paris of course\r", true},
      {"PARIS", "parisian\r", false},
      {"NEW YORK", "new york\r", false},  // inner blanks are taken out of the answer
      {"NEW YORK", "newyork\r", true},
      {"PARIS", "\r", false},
  };
  for (const Case& c : cases) {
    TestGame declared = StandardWorld();
    declared.Header().questions[3] = "   Which city? ";
    declared.Header().answers[3].CutFrom(c.answer);
    LoadedGame g(declared, c.keys);
    g.world().answerCorrect = !c.right;
    RunAction(g, T("DO_ASK_QUESTION"), 3, 0);
    EXPECT_EQ(g.world().answerCorrect, c.right) << c.answer << " / " << c.keys;
    EXPECT_TRUE(g.Shown().starts_with("Which city? ")) << g.Shown();
    EXPECT_EQ(g.world().header.questions[3], "Which city? ");
  }
  // A question that does not exist, or a number that names none, asks
  // nothing and leaves the answer wrong.
  for (int question : {4, 0, 26, -1}) {
    LoadedGame g(StandardWorld(), "x\r");
    g.world().answerCorrect = true;
    RunAction(g, T("DO_ASK_QUESTION"), question, 0);
    EXPECT_FALSE(g.world().answerCorrect) << question;
    EXPECT_EQ(g.Shown(), "") << question;
  }
}

// 99 is outside 1 to 5, so the question is put again, and this time nothing is left to read. The
// exception has to leave the action; otherwise the loop would ask forever.
TEST(QuestionActions, TheEndOfTheInputEndsTheQuestion) {
  LoadedGame g(StandardWorld(), "99\r");
  EXPECT_THROW(RunAction(g, T("DO_ASK_NUMBER"), 1, 5), InputEnded);
}

// Each of these actions stops the run of tokens through its return value alone, and the four
// values must stay distinct because they are all the caller gets. The player is checked to be
// alive after each.
TEST(FlowActions, StopTheInterpreter) {
  const std::pair<const char*, Flow> cases[] = {
      {"DO_REDIRECT", Flow::kRedirect},
      {"DO_NEXT_COMMAND", Flow::kNextCommand},
      {"DO_STOP_COMMANDS", Flow::kStopCommands},
      {"DO_END_TURN", Flow::kEndTurn},
  };
  for (const auto& [name, flow] : cases) {
    LoadedGame g(StandardWorld());
    EXPECT_EQ(RunAction(g, T(name), 0, 0), flow) << name;
    EXPECT_FALSE(g.world().playerDead);
  }
  LoadedGame g(StandardWorld());
  // Death returns the same Flow as DO_END_TURN; what sets it apart is the playerDead mark, which
  // is why this action is checked outside the table.
  EXPECT_EQ(RunAction(g, T("DO_KILL_PLAYER"), 0, 0), Flow::kEndTurn);
  EXPECT_TRUE(g.world().playerDead);
}

}  // namespace
}  // namespace yol::testing::metacommands
