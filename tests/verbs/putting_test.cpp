#include <gtest/gtest.h>

#include "support/player_process.h"
#include "verbs/putting.h"
#include "verbs/transcript.h"
#include "verbs/verb_bench.h"
#include "world/placement.h"

namespace yol::testing {
namespace {

// Rooms are numbered from 2 and nouns from 200, in the order Study() adds them, so a noun inserted
// in the middle shifts the numbers after it. STATUE is 211, which is why the list goes from kRing
// = 210 to kPouch = 212.
constexpr int kStudy = 2, kAttic = 3;
constexpr int kCoin = 200, kBox = 201, kChest = 202, kVase = 205, kDesk = 206, kLamp = 207,
              kCloak = 208, kBag = 209, kRing = 210, kPouch = 212, kPurse = 213, kCoins = 215;

// An open box holds an open pouch, which holds an open purse and a token;
// an open bag holds a ring.
TestGame Study() {
  TestGame g;
  g.AddRoom("Study", {"A quiet study."});
  g.AddRoom("Attic", {"A dusty attic."});
  const auto noun = [&g](const char* name, int location, int size) {
    const int n = g.AddNoun(name, std::string("A ") + name + ".", location);
    g.Noun(n).size = static_cast<Int16>(size);
    return n;
  };
  noun("COIN", kStudy, 9);
  // The sizes decide the fit rows: COIN (9) goes into BOX (10) but BIG (10) does not, so a thing
  // must be smaller than its container.
  noun("BOX", kStudy, 10);
  g.Noun(kBox).open = g.Noun(kBox).closable = true;
  noun("CHEST", kStudy, 50);
  // CHEST is closable but shut, while CRATE is neither open nor closable. PUT tells the two apart:
  // the first isn't open, the second can't take anything at all.
  g.Noun(kChest).closable = true;
  noun("CRATE", kStudy, 50);
  noun("BIG", kStudy, 10);
  noun("VASE", kStudy, 3);
  noun("DESK", kStudy, 80);
  g.Noun(kDesk).movable = false;
  noun("LAMP", kCarried, 4);
  noun("CLOAK", kWorn, 5);
  noun("BAG", kStudy, 30);
  g.Noun(kBag).open = true;
  noun("RING", kBag, 5);
  noun("STATUE", kAttic, 40);
  // A pouch of 20 sits in a box of 10 because the fixture sets the location directly. PUT COIN IN
  // BOX still succeeds, so what the box already holds does not count against the coin.
  noun("POUCH", kBox, 20);
  g.Noun(kPouch).open = true;
  noun("PURSE", kPouch, 15);
  g.Noun(kPurse).open = true;
  noun("TOKEN", kPouch, 1);
  noun("COINS", kAttic, 1);
  g.Noun(kCoins).plural = true;
  g.AddCreature("CAT", "A cat.", kStudy);
  return g;
}

// The rows also fix which refusal comes first. PUT BOX IN BOX would fail on size too, 10 into 10,
// but must give the message about itself. BOX (10) is small enough for POUCH (20) and PURSE (15),
// so there only the check for what a thing holds can refuse it: PURSE lies in POUCH, which lies in
// BOX.
TEST(Put, IntoContainers) {
  const SentenceCase cases[] = {
      {"PUT", "ALL", "IN", "BOX", {"Not everything at once - one at a time!"}},
      {"PUT", "COIN", "IN", "ALL", {"Not everything at once - one at a time!"}},
      {"PUT", "STATUE", "IN", "BOX", {"Sorry, but there is no statue here."}},
      {"PUT", "COINS", "IN", "BOX", {"Sorry, but there are no coins here."}},
      {"PUT", "COIN", "IN", "BOX", {"You have put the coin in the box."}},
      {"PUT", "BIG", "INTO", "BOX", {"The big won't fit into the box!"}},
      {"PUT", "BOX", "IN", "BOX", {"Sorry, but it is impossible to put the box in itself!"}},
      {"PUT", "COIN", "INSIDE", "STATUE", {"Sorry, but there is no statue here."}},
      {"PUT", "COIN", "IN", "COINS", {"Sorry, but there are no coins here."}},
      {"PUT", "COIN", "IN", "CAT", {"Sorry, but the cat won't let you."}},
      {"PUT", "CAT", "IN", "BOX", {"Sorry, but the cat won't let you."}},
      {"PUT", "COIN", "IN", "CHEST", {"The chest isn't open!"}},
      {"PUT", "COIN", "IN", "CRATE", {"It is impossible to put the coin in the crate"}},
      // A thing never goes inside what it holds, however deep.
      {"PUT", "BOX", "IN", "POUCH", {"Sorry, but it is impossible to put the box in itself!"}},
      {"PUT", "BOX", "INTO", "PURSE", {"Sorry, but it is impossible to put the box into itself!"}},
      {"PUT", "RING", "IN", "PURSE", {"You have put the ring in the purse."}},
  };
  for (const SentenceCase& c : cases) {
    // Each row gets its own Study, so a COIN that one row put in BOX lies in the study again for
    // the next.
    VerbBench bench(Study());
    EXPECT_EQ(bench.Play(c.verb, c.noun, c.preposition, c.object), c.expected) << c.noun << " " << c.object;
  }
}

// Putting a thing beside another moves it to the place where the other one is. LAMP and CLOAK can
// be put down from the hands or the body, but nothing can be put beside them while they are there.
// RING (5) is refused in BOX (10) beside POUCH (20), yet accepted in POUCH (20) beside TOKEN (1),
// so the fit is tested on both sides.
TEST(Put, BesideThings) {
  const SentenceCase cases[] = {
      {"PUT", "VASE", "BEHIND", "DESK", {"The vase is now behind the desk."}},
      {"PUT", "VASE", "NEAR", "LAMP", {"You are carrying the lamp."}},
      {"PUT", "VASE", "WITH", "CLOAK", {"You are wearing the cloak."}},
      {"PUT", "VASE", "BESIDE", "STATUE", {"There is no statue here!"}},
      {"PUT", "VASE", "BESIDE", "COINS", {"There are no coins here!"}},
      {"PUT", "VASE", "NEAR", "CAT", {"Sorry, but the cat won't let you."}},
      {"PUT", "CAT", "NEAR", "VASE", {"Sorry, but the cat won't let you."}},
      {"PUT", "VASE", "ON", "VASE", {"Sorry, but it is impossible to put the vase on itself!"}},
      {"PUT", "LAMP", "UNDER", "DESK", {"The lamp is now under the desk."}},
      {"PUT", "DESK", "BY", "VASE", {"The desk is now by the vase."}},
      {"PUT", "COIN", "NEAR", "RING", {"The coin is now near the ring."}},
      // From inside a container or from the body.
      {"PUT", "RING", "BY", "VASE", {"The ring is now by the vase."}},
      {"PUT", "CLOAK", "NEAR", "VASE", {"The cloak is now near the vase."}},
      {"PUT", "RING", "NEAR", "POUCH", {"The ring won't fit in the box near the pouch."}},
      {"PUT", "RING", "NEAR", "TOKEN", {"The ring is now in the pouch near the token."}},
      // Beside a thing inside itself is inside itself.
      {"PUT", "BAG", "NEAR", "RING", {"Sorry, but it is impossible to put the bag near itself!"}},
      {"PUT", "POUCH", "NEAR", "PURSE", {"Sorry, but it is impossible to put the pouch near itself!"}},
  };
  for (const SentenceCase& c : cases) {
    VerbBench bench(Study());
    EXPECT_EQ(bench.Play(c.verb, c.noun, c.preposition, c.object), c.expected) << c.noun << " " << c.object;
  }
}

// An unknown preposition and a missing one end the same way. The fifth argument of Play is the
// typed verb, which the second line of the reply quotes.
TEST(Put, OtherPrepositionsFailTheSentence) {
  const SentenceCase cases[] = {
      {"PUT", "VASE", "OVER", "DESK",
       {"Sorry, I don't understand what you mean.", "You need to \"place\" the \"vase\" some place."}},
      {"PUT", "VASE", "", "", {"Sorry, I don't understand what you mean.", "You need to \"place\" the \"vase\" some place."}},
  };
  for (const SentenceCase& c : cases) {
    VerbBench bench(Study());
    EXPECT_EQ(bench.Play(c.verb, c.noun, c.preposition, c.object, "PLACE"), c.expected) << c.preposition;
    // The text alone is not enough here: the sentence must also be marked as failed, and the vase
    // must still be in the study.
    EXPECT_TRUE(bench.game().parser.command.failed);
    EXPECT_EQ(NounAt(bench.game(), kVase).location, kStudy);
  }
}

// The typed verb names the action; the canonical verb, lower-cased in the
// sentence itself, names what is impossible.
TEST(Put, MessagesShowTheTypedAndTheCanonicalVerb) {
  // One bench serves both sentences. The first is refused, so COIN still lies in the study for the
  // second.
  VerbBench bench(Study());
  EXPECT_EQ(bench.Play("PUT", "COIN", "IN", "COIN", "PLACE"),
            Lines({"Sorry, but it is impossible to place the coin in itself!"}));
  EXPECT_EQ(bench.Play("PUT", "COIN", "IN", "CRATE", "PLACE"), Lines({"It is impossible to put the coin in the crate"}));
  // The sentence was set with PUT in upper case, so handling it has rewritten the verb. Code that
  // compares the verb afterwards has to expect lower case.
  EXPECT_EQ(bench.game().parser.command.verb, "put");
}

TEST(Put, MovesTheThingAndKeepsTheCounts) {
  // The expected lines stay empty because only the move is checked. The places from and to use the
  // numbering of a noun's location: a room, a containing noun, kCarried or kWorn.
  const struct {
    SentenceCase put;
    int thing, from, to;
  } cases[] = {
      {{"PUT", "COIN", "IN", "BOX", {}}, kCoin, kStudy, kBox},
      {{"PUT", "LAMP", "UNDER", "DESK", {}}, kLamp, kCarried, kStudy},
      {{"PUT", "DESK", "BY", "VASE", {}}, kDesk, kStudy, kStudy},
      {{"PUT", "COIN", "NEAR", "RING", {}}, kCoin, kStudy, kBag},
      {{"PUT", "RING", "BY", "VASE", {}}, kRing, kBag, kStudy},
      {{"PUT", "CLOAK", "NEAR", "VASE", {}}, kCloak, kWorn, kStudy},
      {{"PUT", "RING", "NEAR", "TOKEN", {}}, kRing, kBag, kPouch},
  };
  for (const auto& c : cases) {
    VerbBench bench(Study());
    const Game& game = bench.game();
    // game refers to the bench's live game, so both counts must be copied before Play changes
    // them.
    const Int16 from = ItemCountAt(game, c.from), to = ItemCountAt(game, c.to);
    bench.Play(c.put.verb, c.put.noun, c.put.preposition, c.put.object);
    EXPECT_EQ(NounAt(game, c.thing).location, c.to) << c.put.noun << " " << c.put.object;
    // DESK BY VASE starts and ends in the study, where the count cannot both fall and rise by one,
    // so that row checks the location alone.
    if (c.from != c.to) {
      EXPECT_EQ(ItemCountAt(game, c.from), from - 1) << c.put.noun << " " << c.put.object;
      EXPECT_EQ(ItemCountAt(game, c.to), to + 1) << c.put.noun << " " << c.put.object;
    }
  }
}

TEST(Put, BesideAThingInARoomRecordsThePosition) {
  VerbBench bench(Study());
  const Game& game = bench.game();
  bench.Play("PUT", "VASE", "BEHIND", "DESK");
  // A position is spread over two nouns: the vase gets the text and the number of its neighbour,
  // and the desk gets the flag that something is positioned at it.
  EXPECT_EQ(NounAt(game, kVase).position, "behind the desk");
  EXPECT_EQ(NounAt(game, kVase).positionedAt, kDesk);
  EXPECT_TRUE(NounAt(game, kDesk).hasPositioned);
  // From inside a container the position is left alone.
  bench.Play("PUT", "RING", "NEAR", "DESK");
  EXPECT_EQ(NounAt(game, kRing).position, "none");
  EXPECT_EQ(NounAt(game, kRing).positionedAt, 0);
  // The position text is a word: it is cut at 22 characters.
  TestGame long_name = Study();
  // The rename has to come before the bench is built from long_name. The full text would be 6 + 1
  // + 3 + 1 + 12 = 23 characters, so the cut removes just the final s.
  long_name.Noun(kDesk).name = "WRITINGDESKS";
  VerbBench cut(long_name);
  cut.Play("PUT", "VASE", "BEHIND", "WRITINGDESKS");
  EXPECT_EQ(NounAt(cut.game(), kVase).position, "behind the writingdesk");
}

TEST(Put, NothingEverEndsUpInsideItself) {
  const std::vector<std::string> words = {"COIN", "BOX", "CHEST", "BAG", "RING", "POUCH", "PURSE", "TOKEN", "VASE"};
  const std::vector<std::string> prepositions = {"IN", "NEAR", "ON"};
  for (const std::string& noun : words) {
    for (const std::string& preposition : prepositions) {
      for (const std::string& object : words) {
        VerbBench bench(Study());
        bench.Play("PUT", noun, preposition, object);
        for (int n = kCoin; n <= bench.game().world.header.lastNoun; ++n) {
          EXPECT_FALSE(HoldsThing(bench.game(), n, NounAt(bench.game(), n).location))
              << "PUT " << noun << " " << preposition << " " << object;
        }
      }
    }
  }
}


}  // namespace
}  // namespace yol::testing

namespace yol::testing {
namespace {

// The rows share one game, so LOOK shows the moves made before it. Each level of containment
// indents by two more spaces: BOX has two, POUCH four and PURSE six. LAMP and CLOAK are not listed
// because the player has them, and RING is still in the bag because its move comes after LOOK.
TEST(Put, InPlay) {
  ExpectTranscript(Study(), {
                            {"PUT COIN IN BOX", {"You have put the coin in the box."}},
                            {"PUT BOX IN BOX", {"Sorry, but it is impossible to put the box in itself!"}},
                            {"PUT BOX INTO PURSE", {"Sorry, but it is impossible to put the box into itself!"}},
                            {"PLACE VASE BEHIND DESK", {"The vase is now behind the desk."}},
                            {"LOOK",
                             {"A quiet study.", "  A BOX. ", "    A COIN. (in the box) ", "    A POUCH. (in the box) ",
                              "      A PURSE. (in the pouch) ", "      A TOKEN. (in the pouch) ", "  A CHEST. ",
                              "  A CRATE. ", "  A BIG. ", "  A VASE. (behind the desk) ", "  A DESK. ", "  A BAG. ",
                              "    A RING. (in the bag) ", "  A cat."}},
                            {"PUT RING NEAR TOKEN", {"The ring is now in the pouch near the token."}},
                            {"PUT LAMP IN CHEST", {"The chest isn't open!"}},
                        });
}

// A failed PUT ends the typed line: the next sentence is not played.
TEST(Put, AFailedSentenceDropsTheRestOfTheLine) {
  const RunResult run = GameSession(Study()).Play("PUT VASE OVER DESK AND WAIT\nWAIT\n");
  const auto turns = SplitTurns(run.output);
  // The four parts are the text before the first typed line, one part for each of the two lines,
  // and what follows them. ASSERT stops the test on a wrong count, which keeps the indexes below
  // in range. Had the WAIT after AND been played, its reply would stand in turns[1], whose whole
  // text is compared.
  ASSERT_EQ(turns.size(), 4u) << run.output;
  EXPECT_EQ(turns[1],
            "PUT VASE OVER DESK AND WAIT\n\nSorry, I don't understand what you mean.\n"
            "You need to \"put\" the \"vase\" some place.\n\n");
  EXPECT_EQ(turns[2], "WAIT\n\nTime passes...\n\n");
}

}  // namespace
}  // namespace yol::testing

namespace yol::testing {
namespace {

// Two things of one name told apart by their adjectives: the object is the
// one its own adjective names, not the noun again.
TEST(Put, NounAndObjectOfOneNameAreTwoThings) {
  TestGame game = OneRoomGame({"A bare hall."});
  const int hall = kFirstRoom;
  const int red = game.AddNoun("BOX", "A red box.", kCarried);
  game.Noun(red).adjective = "RED";
  game.Noun(red).size = 5;
  const int blue = game.AddNoun("BOX", "A blue box.", hall);
  game.Noun(blue).adjective = "BLUE";
  game.Noun(blue).closable = true;
  game.Noun(blue).open = true;
  game.Noun(blue).size = 20;
  ExpectTranscript(game, {
                             {"PUT RED BOX IN BLUE BOX", {"You have put the box in the box."}},
                             {"LOOK", {"A bare hall.", "  A blue box. ", "    A red box. (in the box) "}},
                         });
}

}  // namespace
}  // namespace yol::testing
