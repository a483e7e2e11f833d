#include <gtest/gtest.h>

#include "parser/normalise_verb.h"
#include "parser/vocabulary.h"
#include "parser_world.h"

namespace yol::testing {
namespace {

TEST(Vocabulary, VerbNumbersOfTheStandardVerbsAndThePlaceHolders) {
  ParserWorld w;
  // The place holders are numbered in pairs, not in plain order: N up to 25 gets 54 + 2N and N +
  // 25 the number after it. So DUMMY_VERB1 is 56, DUMMY_VERB26 is 57, DUMMY_VERB2 is 58,
  // DUMMY_VERB25 is 104 and DUMMY_VERB50 is 105.
  const std::pair<const char*, int> cases[] = {
      {"ANY", 0},          {"NORTH", 1},          {"SPECIAL", 13},       {"CHANGE_LOCATIONS", 21},
      {"MAGIC_WORD", 55},  {"DUMMY_VERB1", 56},   {"DUMMY_VERB26", 57},  {"DUMMY_VERB2", 58},
      {"DUMMY_VERB25", 104}, {"DUMMY_VERB50", 105}, {"none", -1},        {"VERB", -1},
  };
  for (const auto& [word, number] : cases) EXPECT_EQ(VerbNumber(w.game, word), number) << word;
  // VERB counts as a verb although its number is -1, so a number of -1 alone does not mean that a
  // word is no verb.
  EXPECT_TRUE(IsVerb(w.game, "VERB"));
  EXPECT_TRUE(IsVerb(w.game, "ANY"));
  EXPECT_FALSE(IsVerb(w.game, "none"));
  EXPECT_FALSE(IsVerb(w.game, "get"));
  EXPECT_TRUE(IsMovementVerb(w.game, "SPECIAL"));
  EXPECT_FALSE(IsMovementVerb(w.game, "ANY"));
  EXPECT_FALSE(IsMovementVerb(w.game, "THROW"));
}

struct NormaliseCase {
  const char* sentence;
  const char* after;  // the words afterwards, joined by blanks
  // Kept in lower case. An abbreviation is spelled out ("E" gives "east"), while a synonym such as
  // CAST stays "cast" though the sentence now says THROW. A single blank means no verb.
  const char* typed;
  bool isVerb;
};

std::string Joined(const WordList& words) {
  std::string out;
  // Words count from 1; an empty list gives an empty string, which the "..." case relies on.
  for (int k = 1; k <= words.count; ++k) out += (k > 1 ? " " : "") + words[k].str();
  return out;
}

void CheckNormalised(ParserWorld& w, const NormaliseCase& c) {
  WordList words;
  SplitWords(c.sentence, words);
  // This call rewrites the words and sets typedVerb, so it has to come before the two checks
  // below.
  EXPECT_EQ(NormaliseVerb(w.game, words), c.isVerb) << c.sentence;
  EXPECT_EQ(Joined(words), c.after) << c.sentence;
  EXPECT_EQ(w.game.parser.typedVerb, c.typed) << c.sentence;
}

TEST(NormaliseVerb, AbbreviationsSynonymsAndTwoWordVerbs) {
  ParserWorld w;
  // A two-word verb is joined only when its words stand side by side: PUT ON HAT becomes WEAR HAT,
  // but PUT LAMP ON TABLE stays as it is. PICK without UP is no verb at all.
  const NormaliseCase cases[] = {
      {"E", "EAST", "east", true},
      {"Q", "QUIT", "quit", true},
      {"I", "INVENTORY", "inventory", true},
      {"EX LAMP", "EXAMINE LAMP", "examine", true},
      {"SW", "SOUTHWEST", "southwest", true},
      {"EXT LAMP", "EXTINGUISH LAMP", "extinguish", true},
      {"LEAVE", "EXIT", "exit", true},
      {"PICK UP LAMP", "GET LAMP", "pick up", true},
      {"PICK LAMP", "PICK LAMP", " ", false},
      {"TAKE OFF HAT", "REMOVE HAT", "take off", true},
      {"TAKE HAT", "GET HAT", "take", true},
      {"CAST NET", "THROW NET", "cast", true},
      {"SHOUT", "YELL", "shout", true},
      {"INSPECT BOX", "EXAMINE BOX", "inspect", true},
      {"HIT TROLL", "ATTACK TROLL", "hit", true},
      {"TOUCH WALL", "PUSH WALL", "touch", true},
      {"SHOOT GUN", "FIRE GUN", "shoot", true},
      {"SHUT DOOR", "CLOSE DOOR", "shut", true},
      {"LOOK IN BOX", "EXAMINE BOX", "look at", true},
      {"L AT BOX", "EXAMINE BOX", "look at", true},
      {"LOOK", "LOOK", "look", true},
      {"GO INTO BOAT", "ENTER BOAT", "go into", true},
      {"TALK TO TROLL", "TELL TROLL", "talk to", true},
      {"TALK WITH TROLL", "TELL TROLL", "talk with", true},
      {"PUT DOWN LAMP", "DROP LAMP", "put down", true},
      {"PUT ON HAT", "WEAR HAT", "put on", true},
      {"PUT OUT LAMP", "EXTINGUISH LAMP", "put out", true},
      {"PUT LAMP ON TABLE", "PUT LAMP ON TABLE", "put", true},
      {"PLACE LAMP", "PUT LAMP", "place", true},
      {"CHANGE_LOCATION", "CHANGE_LOCATIONS", "change_locations", true},
      {"GO NORTH", "GO NORTH", " ", false},
  };
  for (const NormaliseCase& c : cases) CheckNormalised(w, c);
}

TEST(NormaliseVerb, GameSynonymsTheHighestVerbWinsAndKeyWordsOverride) {
  ParserWorld w;
  w.game.world.header.verbSynonyms[56] = " XYZZY PLUGH ";
  w.game.world.header.verbSynonyms[33] = " GRAB SNATCH ";
  w.game.world.header.verbSynonyms[41] = " SNATCH ";
  w.game.world.header.verbSynonyms[0] = " HOOT ";  // verb 0 is never searched
  w.game.world.rooms[2].keyVerb = "DUMMY_VERB2";
  w.game.world.rooms[2].keyWords = " CLIMB PLUGH ";
  const NormaliseCase cases[] = {
      {"XYZZY", "DUMMY_VERB1", "xyzzy", true},
      {"GRAB LAMP", "GET LAMP", "grab", true},
      {"SNATCH LAMP", "DROP LAMP", "snatch", true},
      {"HOOT", "HOOT", " ", false},
      {"CLIMB TREE", "DUMMY_VERB2 TREE", "climb", true},
      {"PLUGH", "DUMMY_VERB2", "plugh", true},
  };
  for (const NormaliseCase& c : cases) CheckNormalised(w, c);
  // Before play has started the room's key words do not count.
  w.game.parser.playStarted = false;
  CheckNormalised(w, {"CLIMB", "CLIMB", " ", false});
  CheckNormalised(w, {"PLUGH", "DUMMY_VERB1", "plugh", true});
}

TEST(NormaliseVerb, ANonVerbTakesThePreviousVerbAsTyped) {
  ParserWorld w;
  w.game.parser.previousVerb = "GET";
  // The sentence stays as it was and the result is still false; only typedVerb takes the previous
  // verb, in lower case.
  CheckNormalised(w, {"LAMP", "LAMP", "get", false});
  w.game.parser.previousVerb = " ";
  CheckNormalised(w, {"LAMP", "LAMP", " ", false});
  CheckNormalised(w, {"...", "", " ", false});
}

}  // namespace
}  // namespace yol::testing
