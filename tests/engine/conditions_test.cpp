/*
 * Calls the condition tests behind the IF_ tokens directly, without playing turns. Three
 * table-driven tests hand rows to Check, which loads a standard world for each row, lets the row
 * adjust it and compares the token's result with the expected one. The world's starting state is
 * therefore part of the expectations: the player stands in the hall carrying the lamp and wearing
 * the hat, with the key in a closed box nearby. Two further tests keep one game over several
 * calls, to watch random draws and typed answers.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/tokens.h"
#include "engine/engine_fixture.h"

namespace yol::testing::metacommands {
namespace {

using Setup = std::function<void(LoadedGame&)>;

// One row of a table. Rows are filled by position, so the order of the fields matters, and a row
// that stops early gets the defaults. What p1 and p2 mean depends on the token: IF_COUNTER_EQ with
// 3, 4 asks whether counter 3 holds 4, while IF_VAR_LT_VAR with 1, 2 compares two variables.
struct ConditionCase {
  const char* what;
  Setup setup;
  const char* token;
  int p1 = 0;
  int p2 = 0;
  bool expected = false;
  const char* keys = "";
};

// Runs the rows in order. A wrong result is reported and the next row still runs, but a token
// without a test ends the whole table there, because ASSERT_NE returns from this function.
void Check(const std::vector<ConditionCase>& cases) {
  for (const ConditionCase& c : cases) {
    // Loading anew for each row keeps one row's changes, such as a lit lamp, from reaching the
    // next.
    LoadedGame g(StandardWorld(), c.keys);
    // A row with nullptr has an empty function here, and calling that would throw
    // std::bad_function_call.
    if (c.setup) c.setup(g);
    const int token = T(c.token);
    const ParsedCommand& s = g.command();
    // Built after the setup has run, so a verb, noun or object word set by the row is the one
    // passed on. The casts are needed because braces refuse to narrow int to Int16.
    const TokenCall call{g.game(), token, static_cast<Int16>(c.p1), static_cast<Int16>(c.p2), s.verb, s.noun,
                         s.object, false};
    const ConditionTest test = ConditionFor(token);
    ASSERT_NE(test, nullptr) << c.token;
    EXPECT_EQ(test(call), c.expected) << c.token << " " << c.p1 << " " << c.p2 << ": " << c.what;
  }
}

// Changes the room number alone: things keep their locations, and the first-visit mark is left as
// loaded.
void InRoom(LoadedGame& g, int room) { g.world().currentRoom = static_cast<Int16>(room); }
// Sets the noun's number but not its word. Rows for tokens that go by the word, such as
// IF_NOUN_IS_CREATURE, set command().noun instead.
void Noun(LoadedGame& g, int n) { g.command().nounNum = static_cast<Int16>(n); }
// The standard box starts closed and unlocked, so this one field is enough to bring the key inside
// within reach.
void OpenBox(LoadedGame& g) { NounAt(g.game(), kBox).open = true; }
// Puts the box in the player's hands next to the lamp, with the key still inside. IF_LOAD_EQ then
// expects 14: the lamp's 3, the box's own 10 and 1 for the contents.
void CarryBox(LoadedGame& g) {
  NounAt(g.game(), kBox).location = kCarried;
  // The count is kept apart from the locations and has to be set by hand: lamp and box make 2, the
  // key inside is not counted.
  g.world().carriedCount = 2;
}

// Covers the current room, the load and the places of things. The rows for empty hands and for
// wearing nothing zero the counts but leave lamp and hat where they are, so these tests must go by
// carriedCount and wornCount. IF_LOCATION_EQ compares the stored location, which stays the box
// even when it is open, while IF_AT_HAND and IF_CARRIED look into an open box but not a closed
// one. Number 0 names no thing and is not even nowhere.
TEST(PlaceConditions, TestTheRoomTheLoadAndWhereThingsAre) {
  Check({
      {"in the hall", nullptr, "IF_ROOM_EQ", kHall, 0, true},
      {"the current room is never 0", nullptr, "IF_ROOM_EQ", 0, 0, false},
      {"room 11 is above 10", [](auto& g) { InRoom(g, 11); }, "IF_ROOM_GT", 10, 0, true},
      {"room 10 is not above 10", [](auto& g) { InRoom(g, 10); }, "IF_ROOM_GT", 10, 0, false},
      {"room 2 is below 3", nullptr, "IF_ROOM_LT", 3, 0, true},
      {"first visit", [](auto& g) { g.world().firstVisit = true; }, "IF_FIRST_VISIT", 0, 0, true},
      {"not a first visit", nullptr, "IF_FIRST_VISIT", 0, 0, false},
      {"a new life", [](auto& g) { g.world().newLife = true; }, "IF_NEW_LIFE", 0, 0, true},
      {"no new life", nullptr, "IF_NEW_LIFE", 0, 0, false},
      {"carrying the lamp", nullptr, "IF_CARRYING", 0, 0, true},
      {"empty-handed is false while carrying", nullptr, "IF_EMPTY_HANDED", 0, 0, false},
      {"empty-handed", [](auto& g) { g.world().carriedCount = 0; }, "IF_EMPTY_HANDED", 0, 0, true},
      {"wearing the hat", nullptr, "IF_WEARING", 0, 0, true},
      {"not wearing", [](auto& g) { g.world().wornCount = 0; }, "IF_NOT_WEARING", 0, 0, true},
      {"the lamp's 5 points reach 5", nullptr, "IF_CARRYING_POINTS", 5, 0, true},
      {"nothing carried has 6 points", nullptr, "IF_CARRYING_POINTS", 6, 0, false},
      {"points inside a carried box do not count",
       [](auto& g) {
         CarryBox(g);
         // 9 is more than the lamp's 5, so the row would come out true if the key in the closed
         // box were counted.
         NounAt(g.game(), kKey).points = 9;
       },
       "IF_CARRYING_POINTS", 9, 0, false},
      {"the load is the lamp's 3", nullptr, "IF_LOAD_EQ", 3, 0, true},
      {"a carried box adds its contents", [](auto& g) { CarryBox(g); }, "IF_LOAD_EQ", 14, 0, true},
      {"load above 2", nullptr, "IF_LOAD_GT", 2, 0, true},
      {"load below 3 is false", nullptr, "IF_LOAD_LT", 3, 0, false},
      {"the box is at hand", nullptr, "IF_AT_HAND", kBox, 0, true},
      {"the dog is not", nullptr, "IF_AT_HAND", kDog, 0, false},
      {"a key in a closed box is not at hand", nullptr, "IF_AT_HAND", kKey, 0, false},
      {"a key in an open box is at hand", OpenBox, "IF_AT_HAND", kKey, 0, true},
      {"a room is no thing", nullptr, "IF_AT_HAND", kHall, 0, false},
      {"the hat is worn", nullptr, "IF_WORN", kHat, 0, true},
      {"the lamp is carried", nullptr, "IF_CARRIED", kLamp, 0, true},
      {"a key in a carried open box is carried",
       [](auto& g) {
         // Both steps are needed: the next row carries the box closed, and there the key does not
         // count as carried.
         CarryBox(g);
         OpenBox(g);
       },
       "IF_CARRIED", kKey, 0, true},
      {"a key in a carried closed box is not", CarryBox, "IF_CARRIED", kKey, 0, false},
      {"the rock is nowhere", nullptr, "IF_NOWHERE", kRock, 0, true},
      {"a number that is no thing is not nowhere", nullptr, "IF_NOWHERE", 0, 0, false},
      {"the rock is not in the game", nullptr, "IF_IN_GAME", kRock, 0, false},
      {"the key in the box is in the game", nullptr, "IF_IN_GAME", kKey, 0, true},
      {"the box lies here", nullptr, "IF_LYING_HERE", kBox, 0, true},
      {"the cat lies here too", nullptr, "IF_LYING_HERE", kCat, 0, true},
      {"the raw location of the key is the box", nullptr, "IF_LOCATION_EQ", kKey, kBox, true},
      {"also when the box is open", OpenBox, "IF_LOCATION_EQ", kKey, kBox, true},
      {"the key is not raw in the hall", OpenBox, "IF_LOCATION_EQ", kKey, kHall, false},
      {"the cat and the box are in one place", nullptr, "IF_SAME_PLACE", kCat, kBox, true},
      {"the key in the closed box is not with the cat", nullptr, "IF_SAME_PLACE", kKey, kCat, false},
      {"no thing is in no place", nullptr, "IF_SAME_PLACE", 0, 0, false},
      {"the cat addressed is here", [](auto& g) { g.game().parser.addressedCreature = kCat; },
       "IF_ADDRESSEE_AT_HAND", 0, 0, true},
      {"the dog addressed is not", [](auto& g) { g.game().parser.addressedCreature = kDog; },
       "IF_ADDRESSEE_AT_HAND", 0, 0, false},
      {"nobody addressed", nullptr, "IF_ADDRESSEE_AT_HAND", 0, 0, false},
      {"ANYONE is no creature to be here", [](auto& g) { g.game().parser.addressedCreature = kAddressAnyone; },
       "IF_ADDRESSEE_AT_HAND", 0, 0, false},
      {"the hall holds things", nullptr, "IF_HOLDS_THINGS", kHall, 0, true},
      {"the attic holds nothing", nullptr, "IF_HOLDS_THINGS", kAttic, 0, false},
      {"the player carries things", nullptr, "IF_HOLDS_THINGS", kCarried, 0, true},
      {"a place outside every table holds nothing", nullptr, "IF_HOLDS_THINGS", 5000, 0, false},
      {"the object is at hand", [](auto& g) { g.command().objectNum = kBox; }, "IF_OBJECT_AT_HAND", 0, 0, true},
      {"no object", nullptr, "IF_OBJECT_AT_HAND", 0, 0, false},
  });
}

// Covers the state of things, named by p1 or taken from the sentence's noun, which leaves p1 free
// for a value to compare. Opposite tokens are not negations of each other: the hall is neither on
// nor off. A missing noun gives false too, and is not treated as a thing with 0 points.
// Comparisons are strict: the lamp's 5 points are above 4 but not below 5.
TEST(NounConditions, TestANounsStateAndTheSentencesNoun) {
  Check({
      {"the lamp is off", nullptr, "IF_OFF", kLamp, 0, true},
      {"the lamp switched on", [](auto& g) { NounAt(g.game(), kLamp).on = true; }, "IF_ON", kLamp, 0, true},
      {"a room is neither on", nullptr, "IF_ON", kHall, 0, false},
      {"nor off", nullptr, "IF_OFF", kHall, 0, false},
      {"the cat does not follow", nullptr, "IF_FOLLOWING", kCat, 0, false},
      {"the cat follows", [](auto& g) { CreatureAt(g.game(), kCat).follows = true; }, "IF_FOLLOWING", kCat, 0, true},
      {"a noun never follows", nullptr, "IF_FOLLOWING", kLamp, 0, false},
      {"the box is closed", nullptr, "IF_CLOSED", kBox, 0, true},
      {"the open box", OpenBox, "IF_OPEN", kBox, 0, true},
      {"the locked box", [](auto& g) { NounAt(g.game(), kBox).locked = true; }, "IF_LOCKED", kBox, 0, true},
      {"the unlocked box", nullptr, "IF_UNLOCKED", kBox, 0, true},
      {"an edible rock", [](auto& g) { NounAt(g.game(), kRock).edible = true; }, "IF_EDIBLE", kRock, 0, true},
      {"a rock that cannot be drunk", nullptr, "IF_DRINKABLE", kRock, 0, false},
      {"a poisonous rock", [](auto& g) { NounAt(g.game(), kRock).poisonous = true; }, "IF_POISONOUS", kRock, 0,
       true},
      {"the box is not movable", nullptr, "IF_MOVABLE", kBox, 0, false},
      {"the lamp is movable", nullptr, "IF_MOVABLE", kLamp, 0, true},
      {"the noun box is at hand", [](auto& g) { Noun(g, kBox); }, "IF_NOUN_AT_HAND", 0, 0, true},
      {"without a noun nothing is at hand", nullptr, "IF_NOUN_AT_HAND", 0, 0, false},
      {"the noun hat is worn", [](auto& g) { Noun(g, kHat); }, "IF_NOUN_WORN", 0, 0, true},
      {"the noun lamp is carried", [](auto& g) { Noun(g, kLamp); }, "IF_NOUN_CARRIED", 0, 0, true},
      {"the noun rock is nowhere", [](auto& g) { Noun(g, kRock); }, "IF_NOUN_NOWHERE", 0, 0, true},
      {"without a noun there is nothing nowhere", nullptr, "IF_NOUN_NOWHERE", 0, 0, false},
      {"the noun key is in the game", [](auto& g) { Noun(g, kKey); }, "IF_NOUN_IN_GAME", 0, 0, true},
      {"the noun box lies here", [](auto& g) { Noun(g, kBox); }, "IF_NOUN_LYING_HERE", 0, 0, true},
      {"the noun key lies in the closed box", [](auto& g) { Noun(g, kKey); }, "IF_NOUN_LYING_HERE", 0, 0, false},
      {"the noun key's raw location", [](auto& g) { Noun(g, kKey); }, "IF_NOUN_LOCATION_EQ", kBox, 0, true},
      {"the noun lamp lit",
       [](auto& g) {
         Noun(g, kLamp);
         NounAt(g.game(), kLamp).on = true;
       },
       "IF_NOUN_ON", 0, 0, true},
      {"the noun lamp off", [](auto& g) { Noun(g, kLamp); }, "IF_NOUN_OFF", 0, 0, true},
      {"a creature noun has no switch", [](auto& g) { Noun(g, kCat); }, "IF_NOUN_OFF", 0, 0, false},
      {"the noun box open",
       [](auto& g) {
         Noun(g, kBox);
         OpenBox(g);
       },
       "IF_NOUN_OPEN", 0, 0, true},
      {"the noun box closed", [](auto& g) { Noun(g, kBox); }, "IF_NOUN_CLOSED", 0, 0, true},
      {"the noun box locked",
       [](auto& g) {
         Noun(g, kBox);
         NounAt(g.game(), kBox).locked = true;
       },
       "IF_NOUN_LOCKED", 0, 0, true},
      {"the noun box unlocked", [](auto& g) { Noun(g, kBox); }, "IF_NOUN_UNLOCKED", 0, 0, true},
      {"the noun rock edible",
       [](auto& g) {
         // The rock is nowhere in the standard world, yet the row expects true: edibility is read
         // from the thing itself and does not depend on where it is.
         Noun(g, kRock);
         NounAt(g.game(), kRock).edible = true;
       },
       "IF_NOUN_EDIBLE", 0, 0, true},
      {"the noun rock drinkable",
       [](auto& g) {
         Noun(g, kRock);
         NounAt(g.game(), kRock).drinkable = true;
       },
       "IF_NOUN_DRINKABLE", 0, 0, true},
      {"the noun rock not poisonous", [](auto& g) { Noun(g, kRock); }, "IF_NOUN_POISONOUS", 0, 0, false},
      {"the noun lamp movable", [](auto& g) { Noun(g, kLamp); }, "IF_NOUN_MOVABLE", 0, 0, true},
      {"the noun lamp's points are 5", [](auto& g) { Noun(g, kLamp); }, "IF_NOUN_POINTS_EQ", 5, 0, true},
      {"above 4", [](auto& g) { Noun(g, kLamp); }, "IF_NOUN_POINTS_GT", 4, 0, true},
      {"not below 5", [](auto& g) { Noun(g, kLamp); }, "IF_NOUN_POINTS_LT", 5, 0, false},
      {"no noun has no points", nullptr, "IF_NOUN_POINTS_EQ", 0, 0, false},
      {"the noun box weighs 10", [](auto& g) { Noun(g, kBox); }, "IF_NOUN_WEIGHT_EQ", 10, 0, true},
      {"above 9", [](auto& g) { Noun(g, kBox); }, "IF_NOUN_WEIGHT_GT", 9, 0, true},
      {"below 11", [](auto& g) { Noun(g, kBox); }, "IF_NOUN_WEIGHT_LT", 11, 0, true},
      {"the noun is the lamp", [](auto& g) { Noun(g, kLamp); }, "IF_NOUN_EQ", kLamp, 0, true},
      {"the noun is not the box", [](auto& g) { Noun(g, kLamp); }, "IF_NOUN_EQ", kBox, 0, false},
      {"the object is the box", [](auto& g) { g.command().objectNum = kBox; }, "IF_OBJECT_EQ", kBox, 0, true},
      {"the noun word names a creature", [](auto& g) { g.command().noun = "CAT"; }, "IF_NOUN_IS_CREATURE", 0, 0,
       true},
      {"the noun word LAMP does not", [](auto& g) { g.command().noun = "LAMP"; }, "IF_NOUN_IS_CREATURE", 0, 0,
       false},
      {"the object word names a creature", [](auto& g) { g.command().object = "DOG"; }, "IF_OBJECT_IS_CREATURE", 0,
       0, true},
      {"an empty object word names none", nullptr, "IF_OBJECT_IS_CREATURE", 0, 0, false},
  });
}

// The edges of the tables are pinned here: flag 255 and variable 25 exist, while flags 256 and -1,
// counter 26 and variable 26 do not, so flag 256 is neither set nor clear. The score adds up: the
// lamp's 5, the hall's 0 and a bonus of 10 give 15, which is above 14. Chance is made predictable
// by extreme values: a random number from 0 to 0 is 0, so -1 is below it and 0 is not.
TEST(StateConditions, TestLightFlagsScoreNumbersAndChance) {
  Check({
      {"the hall needs no light", nullptr, "IF_LIT", 0, 0, true},
      {"the dark cellar", [](auto& g) { InRoom(g, kCellar); }, "IF_LIT", 0, 0, false},
      {"the cellar with the lamp on",
       [](auto& g) {
         // The lamp needs no move of its own: it is carried and comes along into the cellar, where
         // it must still be switched on to give light.
         InRoom(g, kCellar);
         NounAt(g.game(), kLamp).on = true;
       },
       "IF_LIT", 0, 0, true},
      {"the cellar needs light", [](auto& g) { InRoom(g, kCellar); }, "IF_ROOM_NEEDS_LIGHT", 0, 0, true},
      {"the hall does not", nullptr, "IF_ROOM_NEEDS_LIGHT", 0, 0, false},
      {"flag 7 set", [](auto& g) { g.world().flags[7] = true; }, "IF_FLAG_SET", 7, 0, true},
      {"flag 255 clear", nullptr, "IF_FLAG_CLEAR", 255, 0, true},
      {"flag 256 is no flag: not set", nullptr, "IF_FLAG_SET", 256, 0, false},
      {"and not clear", nullptr, "IF_FLAG_CLEAR", 256, 0, false},
      {"flag -1 is no flag", nullptr, "IF_FLAG_CLEAR", -1, 0, false},
      {"the score: the lamp's 5 and the hall's 0", nullptr, "IF_SCORE_EQ", 5, 0, true},
      {"bonus points count", [](auto& g) { g.world().bonusScore = 10; }, "IF_SCORE_GT", 14, 0, true},
      {"score below 6", nullptr, "IF_SCORE_LT", 6, 0, true},
      {"entered number 42", [](auto& g) { g.world().enteredNumber = 42; }, "IF_NUMBER_EQ", 42, 0, true},
      {"above 41", [](auto& g) { g.world().enteredNumber = 42; }, "IF_NUMBER_GT", 41, 0, true},
      {"not below 42", [](auto& g) { g.world().enteredNumber = 42; }, "IF_NUMBER_LT", 42, 0, false},
      {"the answer right", [](auto& g) { g.world().answerCorrect = true; }, "IF_ANSWER_RIGHT", 0, 0, true},
      {"the answer wrong", nullptr, "IF_ANSWER_WRONG", 0, 0, true},
      {"turn 1", [](auto& g) { g.world().turnCount = 1; }, "IF_TURNS_EQ", 1, 0, true},
      {"turn 5 is above 4", [](auto& g) { g.world().turnCount = 5; }, "IF_TURNS_GT", 4, 0, true},
      {"turn 0 is below 1", nullptr, "IF_TURNS_LT", 1, 0, true},
      {"counter 3 at 4", [](auto& g) { g.world().counters[3] = 4; }, "IF_COUNTER_EQ", 3, 4, true},
      {"above 3", [](auto& g) { g.world().counters[3] = 4; }, "IF_COUNTER_GT", 3, 3, true},
      {"below 5", [](auto& g) { g.world().counters[3] = 4; }, "IF_COUNTER_LT", 3, 5, true},
      {"counter 26 is no counter", nullptr, "IF_COUNTER_EQ", 26, 0, false},
      {"variable 25 at -3", [](auto& g) { g.world().variables[25] = -3; }, "IF_VAR_EQ", 25, -3, true},
      {"signed: -3 is below 0", [](auto& g) { g.world().variables[25] = -3; }, "IF_VAR_LT", 25, 0, true},
      {"variable 0 above -1", nullptr, "IF_VAR_GT", 0, -1, true},
      {"variable 26 is no variable", nullptr, "IF_VAR_EQ", 26, 0, false},
      {"variable 1 below variable 2", [](auto& g) { g.world().variables[2] = 1; }, "IF_VAR_LT_VAR", 1, 2, true},
      {"an out-of-range second variable", nullptr, "IF_VAR_LT_VAR", 1, 40, false},
      {"random 0..0: a negative variable", [](auto& g) { g.world().variables[1] = -1; }, "IF_VAR_LT_RANDOM", 1, 0,
       true},
      {"random 0..0: a variable at 0 is not below", nullptr, "IF_VAR_LT_RANDOM", 1, 0, false},
      {"addressed to the cat", [](auto& g) { g.game().parser.addressedCreature = kCat; }, "IF_ADDRESSEE_EQ", kCat,
       0, true},
      {"addressed to nobody", nullptr, "IF_ADDRESSEE_EQ", kCat, 0, false},
      {"percent 0 never", nullptr, "IF_PERCENT", 0, 0, false},
      {"percent 100 always", nullptr, "IF_PERCENT", 100, 0, true},
      {"percent -5 never", nullptr, "IF_PERCENT", -5, 0, false},
      {"the player says yes", nullptr, "IF_PLAYER_SAYS_YES", 0, 0, true, "yes\r"},
      {"yes is not no", nullptr, "IF_PLAYER_SAYS_NO", 0, 0, false, "Y\r"},
      {"the player says no", nullptr, "IF_PLAYER_SAYS_NO", 0, 0, true, "nope\r"},
      {"maybe is neither", nullptr, "IF_PLAYER_SAYS_YES", 0, 0, false, "maybe\r"},
      {"an empty answer is neither", nullptr, "IF_PLAYER_SAYS_NO", 0, 0, false, "\r"},
      {"NORTH is a movement verb", [](auto& g) { g.command().verb = "NORTH"; }, "IF_MOVEMENT_VERB", 0, 0, true},
      {"GET is not", [](auto& g) { g.command().verb = "GET"; }, "IF_MOVEMENT_VERB", 0, 0, false},
  });
}

// Counts results instead of expecting a fixed sequence. At one half, 1000 draws give about 500
// with a standard deviation near 16, so the limits of 400 and 600 lie some six deviations out and
// chance alone will hardly ever cross them.
TEST(StateConditions, ChanceFollowsTheSeededGenerator) {
  // IF_PERCENT 50 over many tests holds about half the time, and each test
  // draws anew.
  LoadedGame g(StandardWorld());
  const ParsedCommand& s = g.command();
  int held = 0;
  for (int k = 0; k < 1000; ++k) {
    // A condition that holds adds 1, one that fails adds 0. The game is loaded once, outside the
    // loop, so the draws follow one another.
    held += ConditionFor(T("IF_PERCENT"))(TokenCall{g.game(), T("IF_PERCENT"), 50, 0, s.verb, s.noun, s.object});
  }
  EXPECT_GT(held, 400);
  EXPECT_LT(held, 600);
}

// The same call is made twice with one answer waiting for each, no and then yes, so a remembered
// reply would make the second expectation fail.
TEST(StateConditions, YesOrNoAsksEveryTimeItIsTested) {
  LoadedGame g(StandardWorld(), "n\ry\r");
  const ParsedCommand& s = g.command();
  const TokenCall call{g.game(), T("IF_PLAYER_SAYS_YES"), 0, 0, s.verb, s.noun, s.object};
  EXPECT_FALSE(ConditionFor(T("IF_PLAYER_SAYS_YES"))(call));
  EXPECT_TRUE(ConditionFor(T("IF_PLAYER_SAYS_YES"))(call));
  // One prompt for each test, with the typed small letter shown as a capital.
  EXPECT_EQ(g.Shown(), "Please answer Yes or No: N\nPlease answer Yes or No: Y\n");
}

}  // namespace
}  // namespace yol::testing::metacommands
