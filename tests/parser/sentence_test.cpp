/*
 * Checks how a typed sentence is split into verb, noun, preposition, object and adjectives, and
 * which complaint a bad one brings. Hall sets up the world and its Parse prepares the state of the
 * line, runs ParseSentence and returns the live command. Sentences parsed on the same Hall
 * influence each other through the verb and the noun remembered from before, so the tables use a
 * new Hall for each row, while the tests of borrowing and pronouns depend on their order.
 */
#include <gtest/gtest.h>

#include "parser/sentence.h"
#include "parser_world.h"

namespace yol::testing {
namespace {

// A hall with a lamp (also called LANTERN), a red ball, a big box, a table,
// a bed and a book; a blue ball in the cellar; a troll in the hall.
struct Hall : ParserWorld {
  // Members are initialised from top to bottom, which numbers the nouns from 200 to 206. The
  // synonyms are one string with a blank around each word.
  int lamp = AddNoun("LAMP", kCarried, " ", " LAMP LANTERN ");
  int redBall = AddNoun("BALL", 2, "RED");
  int box = AddNoun("BOX", 2, "BIG");
  int table = AddNoun("TABLE", 2);
  int bed = AddNoun("BED", 2);
  int book = AddNoun("BOOK", 2);
  int blueBall = AddNoun("BALL", 3, "BLUE");
  int troll = AddCreature("TROLL", 2, "GREEN");

  // Parses one sentence; several marks a line of several sentences, with
  // the rest of the line after it.
  const ParsedCommand& Parse(const std::string& sentence, bool several = false, const std::string& rest = "") {
    game.turn.severalSentences = several;
    game.turn.moreSentences = several;
    // For a single sentence the remaining line is the sentence itself. In a longer line the rest
    // is passed in, since a missing preposition and object are looked for there.
    game.turn.remainingLine.CutFrom(several ? rest : sentence);
    ParseSentence(game, LineText::Cut(sentence));
    // Remembers the verb for the next call, so that a later sentence of the same line can do
    // without one.
    game.parser.previousVerb = game.parser.command.verb;
    return game.parser.command;
  }
};

TEST(ParseSentence, SentencesAndTheirParts) {
  struct Case {
    const char* sentence;
    const char *verb, *noun, *preposition, *object, *nounAdjective, *objectAdjective;
  };
  // A synonym comes out as the noun's own name, so LANTERN gives LAMP. When the preposition
  // directly follows the verb, as in LOOK UNDER BED, the one noun fills both the noun and the
  // object, and its adjective is copied as well.
  const Case cases[] = {
      {"GET THE RED BALL", "GET", "BALL", "", "", "RED", ""},
      {"PUT LAMP IN BIG BOX", "PUT", "LAMP", "IN", "BOX", "", "BIG"},
      {"PUT LANTERN ON TABLE NOW", "PUT", "LAMP", "ON", "TABLE", "", ""},
      {"LOOK UNDER BED", "LOOK", "BED", "UNDER", "BED", "", ""},
      {"GET IN BIG BOX", "GET", "BOX", "IN", "BOX", "BIG", "BIG"},
      {"NORTH QUICKLY", "NORTH", "QUICKLY", "", "", "", ""},
      {"DROP 12", "DROP", "12", "", "", "", ""},
      {"GET ALL", "GET", "ALL", "", "", "", ""},
      {"ATTACK GREEN TROLL WITH LAMP", "ATTACK", "TROLL", "WITH", "LAMP", "GREEN", ""},
      {"LOOK", "LOOK", "", "", "", "", ""},
      {"GET BOOK FROM TABLE WITH EXTRA WORDS", "GET", "BOOK", "FROM", "TABLE", "", ""},
  };
  for (const Case& c : cases) {
    Hall h;
    const ParsedCommand& p = h.Parse(c.sentence);
    EXPECT_FALSE(p.failed) << c.sentence << "\n" << h.TakeShown();
    EXPECT_EQ(p.verb, c.verb) << c.sentence;
    EXPECT_EQ(p.noun, c.noun) << c.sentence;
    EXPECT_EQ(p.preposition, c.preposition) << c.sentence;
    EXPECT_EQ(p.object, c.object) << c.sentence;
    EXPECT_EQ(p.nounAdjective, c.nounAdjective) << c.sentence;
    EXPECT_EQ(p.objectAdjective, c.objectAdjective) << c.sentence;
  }
}

TEST(ParseSentence, ResolvedNumbersAndNames) {
  Hall h;
  // The reference p follows the live command, so it has to be checked before the next sentence is
  // parsed.
  const ParsedCommand& p = h.Parse("PUT LANTERN IN BOX");
  EXPECT_EQ(p.nounNum, h.lamp);
  EXPECT_EQ(p.objectNum, h.box);
  EXPECT_EQ(h.Parse("GET RED BALL").nounNum, h.redBall);
  EXPECT_EQ(h.Parse("GET BLUE BALL").nounNum, h.blueBall);  // the adjective wins over presence
  EXPECT_EQ(h.Parse("GET BALL").nounNum, h.redBall);        // the one that is here
  EXPECT_EQ(h.Parse("KILL TROLL").nounNum, h.troll);
  EXPECT_EQ(h.Parse("GET ALL").nounNum, 0);
  EXPECT_EQ(h.TakeShown(), "\n\n\n\n\n\n");  // an empty line before each answer, nothing else
}

TEST(ParseSentence, EveryComplaint) {
  struct Case {
    std::string sentence;
    bool several;
    std::string rest;
    std::string shown;
  };
  // The long GET sentence has 13 words, one more than a sentence may have. An unknown word is
  // quoted with at most 22 characters, as the 30 letters Q show. PUT LAMP fails because the rest
  // of its line, BOOK, has no preposition to borrow.
  const Case cases[] = {
      {"", false, "", "\nEh?\n"},
      {"   ", false, "", "\nEh?\n"},
      {" ... ", false, "", "\nEh?\n"},
      {"GET LAMP FROM TABLE 5 6 7 8 9 10 11 12 13", false, "", "\nToo many words in sentence\n"},
      {"GO NORTH", false, "", "\nI don't understand GO as a verb.\n"},
      {"XYZZY", true, "XYZZY", "\nI don't understand XYZZY as either a verb or a noun.\n"},
      {"GET LAMP TABLE", false, "", "\nI don't understand TABLE as a preposition\n"},
      {"PUT LAMP IN XYZZY", false, "", "\nI don't understand XYZZY as the object of a preposition.\n"},
      {"LOOK UNDER XYZZY", false, "", "\nI don't understand XYZZY as the object of a preposition.\n"},
      {"EXAMINE XYZZY", false, "", "\nYou see nothing unusual.\n"},
      {"GET XYZZY", false, "", "\nI don't understand XYZZY as a noun.\n"},
      {std::string("GET ") + std::string(30, 'Q'), false, "",
       "\nI don't understand " + std::string(22, 'Q') + " as a noun.\n"},
      {"PUT LAMP", true, "BOOK",
       "\nYou need a preposition and object whenever you try to \"PUT LAMP\"!\n"},
  };
  for (const Case& c : cases) {
    Hall h;
    EXPECT_TRUE(h.Parse(c.sentence, c.several, c.rest).failed) << c.sentence;
    EXPECT_EQ(h.TakeShown(), c.shown) << c.sentence;
  }
}

TEST(ParseSentence, BeforePlayNoEmptyLineAndNoQuestion) {
  Hall h;
  // During play the same sentence gives an empty line and "You see nothing unusual."; before play
  // it gets the plain complaint about the noun.
  h.game.parser.playStarted = false;
  EXPECT_TRUE(h.Parse("EXAMINE XYZZY").failed);
  EXPECT_EQ(h.TakeShown(), "I don't understand XYZZY as a noun.\n");
}

TEST(ParseSentence, ALineOfSeveralSentencesBorrowsTheVerbAndThePhrase) {
  Hall h;
  // PUT LAMP AND BOOK IN BOX
  const ParsedCommand& first = h.Parse("PUT LAMP", true, "BOOK IN BOX");
  // Both references in this test name the same command, so the first sentence must be checked
  // before the second is parsed.
  EXPECT_FALSE(first.failed);
  EXPECT_EQ(first.preposition, "IN");
  EXPECT_EQ(first.object, "BOX");
  // BOOK is no verb, so PUT is taken over from the sentence before; the preposition and the object
  // are its own this time.
  const ParsedCommand& second = h.Parse("BOOK IN BOX", true, "BOOK IN BOX");
  EXPECT_FALSE(second.failed);
  EXPECT_EQ(second.verb, "PUT");
  EXPECT_EQ(second.noun, "BOOK");
  EXPECT_EQ(second.preposition, "IN");
  EXPECT_EQ(second.object, "BOX");
  EXPECT_EQ(second.objectNum, h.box);
  // GET LAMP AND RED BALL
  h.Parse("GET LAMP", true, "RED BALL");
  const ParsedCommand& ball = h.Parse("RED BALL", true, "RED BALL");
  EXPECT_EQ(ball.verb, "GET");
  EXPECT_EQ(ball.noun, "BALL");
  EXPECT_EQ(ball.nounAdjective, "RED");
  // The borrowed verb is also stored as the typed one, in small letters.
  EXPECT_EQ(h.game.parser.typedVerb, "get");
}

TEST(ParseSentence, ABorrowedVerbInAFullListDropsTheLastWord) {
  Hall h;
  h.game.parser.previousVerb = "GET";
  // These are 12 words, the most allowed. Putting GET in front would make 13, so the final 12 is
  // dropped and the sentence still parses.
  const ParsedCommand& p = h.Parse("BOOK FROM TABLE 4 5 6 7 8 9 10 11 12", true, "");
  EXPECT_FALSE(p.failed);
  EXPECT_EQ(p.verb, "GET");
  EXPECT_EQ(p.noun, "BOOK");
  EXPECT_EQ(p.object, "TABLE");
}

TEST(ParseSentence, PronounsStandForTheLastNoun) {
  Hall h;
  h.Parse("GET RED BALL");
  const ParsedCommand& it = h.Parse("DROP IT");
  EXPECT_EQ(it.noun, "BALL");
  EXPECT_EQ(it.nounAdjective, "RED");
  EXPECT_EQ(it.nounNum, h.redBall);
  // HER still means the ball here. This sentence then makes its noun, the lamp, the one
  // remembered; its object does not count.
  EXPECT_EQ(h.Parse("PUT LAMP IN HER").object, "BALL");
  h.Parse("GET XYZZY");  // a failed sentence leaves the memory alone
  EXPECT_EQ(h.Parse("DROP THEM").noun, "LAMP");
  h.Parse("INVENTORY");  // a sentence without a noun empties it
  // With nothing remembered the pronoun gives an empty noun and number 0.
  const ParsedCommand& none = h.Parse("DROP IT");
  EXPECT_EQ(none.noun, "");
  EXPECT_EQ(none.nounNum, 0);
}

}  // namespace
}  // namespace yol::testing
