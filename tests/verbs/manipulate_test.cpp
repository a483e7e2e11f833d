#include <gtest/gtest.h>

#include "verbs/inventory.h"
#include "verbs/manipulate.h"
#include "verbs/verb_bench.h"
#include "verbs/transcript.h"
#include "world/placement.h"

namespace yol::testing {
namespace {

constexpr int kHall = 2, kLoft = 3, kCellar = 4;
// Numbers follow the AddNoun calls in Workshop(), from 200. The gaps are the rock, 203, and the
// vase, 209, which the tests name by word alone.
constexpr int kDial = 200, kKnob = 201, kLamp = 202, kRope = 204, kButton = 205, kStones = 206,
              kFlute = 207, kBall = 208, kBell = 210;
constexpr int kDog = 300, kWitch = 301, kTroll = 302, kCat = 303, kMonk = 304, kGhost = 305;

// The hall has a rope that leads up to the loft; the cellar opens to a
// magic word.
TestGame Workshop() {
  TestGame g = OneRoomGame({"A dusty hall."});
  g.AddRoom("Loft", {"A low loft."});
  g.AddRoom("Cellar", {"A damp cellar."});
  g.Room(kHall).specialNoun = kRope;
  g.Room(kHall).specialDestination = kLoft;
  g.RoomText(kLoft).special = g.AddText({"You climb the rope."});
  g.Room(kCellar).specialDestination = kHall;
  g.AddNoun("DIAL", "A dial.", kHall);
  g.Noun(kDial).turnable = true;
  g.NounText(kDial).turnDescr = g.AddText({"The dial clicks round."});
  g.AddNoun("KNOB", "A knob.", kHall);
  g.Noun(kKnob).turnable = true;
  g.NounText(kKnob).turnDescr = {g.AddText({"unused"}).start, 0};  // a range of no lines
  g.AddNoun("LAMP", "A lamp.", kHall);
  g.Noun(kLamp).lightSource = true;
  g.AddNoun("ROCK", "A rock.", kHall);
  g.AddNoun("ROPE", "A rope.", kHall);
  g.Noun(kRope).pullable = true;
  g.Noun(kRope).wearable = true;
  g.AddNoun("BUTTON", "A button.", kHall);
  g.Noun(kButton).pushable = true;
  g.NounText(kButton).pushDescr = g.AddText({"Somewhere a bell rings for the $NOUN$."});
  g.AddNoun("STONES", "Some stones.", kHall);
  g.Noun(kStones).pullable = true;
  g.Noun(kStones).plural = true;
  g.AddNoun("FLUTE", "A flute.", kHall);
  g.Noun(kFlute).playable = true;
  g.NounText(kFlute).playDescr = g.AddText({"A sweet tune."});
  g.AddNoun("BALL", "A ball.", kHall);
  g.Noun(kBall).playable = true;
  g.AddNoun("VASE", "A vase.", kLoft);
  g.AddNoun("BELL", "A bell.", kHall);
  g.Noun(kBell).pushable = true;
  g.AddCreature("DOG", "A dog.", kHall);
  g.Creature(kDog).hostile = true;
  g.AddCreature("WITCH", "A witch.", kHall);
  g.Creature(kWitch).gender = 1;
  g.AddCreature("TROLL", "A troll.", kHall);
  g.Creature(kTroll).gender = 2;
  g.Creature(kTroll).hostile = true;
  g.AddCreature("CAT", "A cat.", kHall);
  g.AddCreature("MONK", "A monk.", kLoft);
  g.Creature(kMonk).gender = 2;
  g.AddCreature("GHOST", "A ghost.", kHall);
  g.Creature(kGhost).gender = 7;  // no gender the game knows: a thing
  g.Creature(kGhost).hostile = true;
  return g;
}

TEST(TurnPushPullPlay, AnswerByTheThingsTextsAndFlags) {
  // A text of the thing's own is followed by an empty line, a stock answer is not. TURN and PUSH
  // refuse ALL as the object too, even where the noun alone would have worked, as with the dial.
  const SentenceCase cases[] = {
      {"TURN", "ALL", "", "", {"Not everything at once - one at a time!"}},
      {"TURN", "DIAL", "", "ALL", {"Not everything at once - one at a time!"}},
      {"TURN", "DIAL", "", "", {"The dial clicks round.", ""}},
      {"TURN", "KNOB", "", "", {"Turning the knob doesn't seem to accomplish anything."}},
      {"TURN", "ROCK", "", "", {"You can't seem to turn the rock."}},
      {"TURN", "DOG", "", "", {"I don't know how to turn the dog"}},
      {"TURN", "VASE", "", "", {"I see no vase here."}},
      {"TURN", "MONK", "", "", {"I see no monk here."}},
      {"TURN", "XYZZY", "", "", {"I see no xyzzy here."}},
      {"PUSH", "BUTTON", "", "", {"Somewhere a bell rings for the button.", ""}},
      {"PUSH", "BELL", "", "", {"The bell cleverly ignores your touch."}},
      {"PUSH", "ROCK", "", "", {"The rock cleverly resists your touch."}},
      {"PUSH", "ROCK", "", "ALL", {"Not everything at once - one at a time!"}},
      {"PUSH", "DOG", "", "", {"The dog growls and snaps at your hand as you reach toward it."}},
      {"PUSH", "CAT", "", "", {"The cat makes a pleasant sound as you pat it gently on the head."}},
      {"PUSH", "TROLL", "", "", {"The troll scowls and pushes your hand away as you reach toward him."}},
      {"PUSH", "WITCH", "", "", {"The witch smiles as your hand touches her."}},
      {"PUSH", "MONK", "", "", {"I see no monk here."}},
      {"PUSH", "GHOST", "", "", {"The ghost growls and snaps at your hand as you reach toward it."}},
      {"PULL", "STONES", "", "", {"Pulling the stones doesn't seem to affect them any."}},
      {"PULL", "ROCK", "", "", {"Pulling on the rock doesn't seem to work."}},
      {"PULL", "CAT", "", "", {"Pulling the cat doesn't seem possible."}},
      {"PULL", "ALL", "", "", {"Not everything at once - one at a time!"}},
      {"PLAY", "FLUTE", "", "", {"A sweet tune.", ""}},
      {"PLAY", "BALL", "", "", {"You play with the ball for a while. Nothing significant happens."}},
      {"PLAY", "ROCK", "", "", {"You play with the rock for a while. Nothing significant happens."}},
      {"PLAY", "CAT", "", "", {"Playing with the cat doesn't make much sense!"}},
      {"PLAY", "ALL", "", "", {"Not everything at once - one at a time!"}},
      // PLAY and CHANGE_LOCATIONS fall back on the object word, and refuse
      // ALL only as the noun.
      {"PLAY", "TUNE", "ON", "FLUTE", {"A sweet tune.", ""}},
      {"PLAY", "FLUTE", "", "ALL", {"A sweet tune.", ""}},
      {"PLAY", "TUNE", "", "", {"I see no tune here."}},
  };
  for (const SentenceCase& c : cases) {
    // A new game for each case keeps one answer from depending on the sentence before it.
    VerbBench bench(Workshop());
    EXPECT_EQ(bench.Play(c.verb, c.noun, c.preposition, c.object), c.expected)
        << c.verb << " " << c.noun << " " << c.preposition << " " << c.object;
  }
}

TEST(TurnPushPullPlay, ChangeLocationsSpeaksWithTheVerbAsTyped) {
  const SentenceCase cases[] = {
      {"CHANGE_LOCATIONS", "ROCK", "", "", {"You wiggle the rock for a while. Nothing significant happens."}},
      {"CHANGE_LOCATIONS", "DOG", "", "", {"To \"wiggle\" the dog doesn't make much sense!"}},
      {"CHANGE_LOCATIONS", "VASE", "", "", {"I see no vase here."}},
      {"CHANGE_LOCATIONS", "ALL", "", "", {"Not everything at once - one at a time!"}},
      {"CHANGE_LOCATIONS", "NOTHING", "WITH", "ROCK",
       {"You wiggle the rock for a while. Nothing significant happens."}},
  };
  for (const SentenceCase& c : cases) {
    VerbBench bench(Workshop());
    // The last argument is the verb as the player typed it. The answers repeat it in lower case
    // and do not show the built-in name CHANGE_LOCATIONS.
    EXPECT_EQ(bench.Play(c.verb, c.noun, c.preposition, c.object, "WIGGLE"), c.expected) << c.noun;
  }
}

// TURN hands a light that cannot be turned to the lighting verbs: ON lights
// it, anything else puts it out.
TEST(TurnPushPullPlay, TurningALightLightsOrExtinguishesIt) {
  // Pairs each preposition with the operation TURN should hand over to. An empty one counts as
  // anything but ON, so it puts the light out.
  const struct {
    const char* preposition;
    void (*verb)(Game&, const WordText&);
  } cases[] = {{"ON", LightObject}, {"OFF", ExtinguishObject}, {"", ExtinguishObject}};
  for (const auto& c : cases) {
    VerbBench turned(Workshop());
    const Lines answer = turned.Play("TURN", "LAMP", c.preposition);
    VerbBench direct(Workshop());
    // The same sentence is set up but not played, because the lighting operations choose their
    // words by the verb: TURN must stand there in both games for the answers to match.
    direct.Parse("TURN", "LAMP", c.preposition);
    c.verb(direct.game(), "lamp");
    EXPECT_EQ(answer, direct.Shown()) << c.preposition;
    // Equal words are not enough; the lamp must also end in the same state in both games.
    EXPECT_EQ(NounAt(turned.game(), kLamp).on, NounAt(direct.game(), kLamp).on);
  }
}

TEST(SpecialMoves, PullingTheRopeClimbsToTheLoftWithTheFollowers) {
  TestGame g = Workshop();
  g.Creature(kCat).follows = true;
  VerbBench bench(g);
  // The bench shows the text of the move but no description of the loft. That comes in the running
  // game, as the last test shows.
  EXPECT_EQ(bench.Play("PULL", "ROPE"), Lines({"You climb the rope."}));
  const Game& game = bench.game();
  EXPECT_EQ(game.world.currentRoom, kLoft);
  // The move by itself must not mark the loft as seen.
  EXPECT_FALSE(RoomAt(game, kLoft).seen);
  EXPECT_EQ(CreatureAt(game, kCat).location, kLoft);  // follows
  EXPECT_EQ(CreatureAt(game, kDog).location, kHall);  // does not
}

TEST(SpecialMoves, TheRopeMustBeHeldOrLyingHereAndPullable) {
  // A rope that is worn does not count as held, so it stays an ordinary pull even though it is
  // with the player.
  const struct {
    const char* name;
    int location;
    bool pullable;
    int room_after;
  } cases[] = {
      {"lying in the hall", kHall, true, kLoft},
      {"carried", kCarried, true, kLoft},
      {"inside an open box that is carried", kButton, true, kLoft},
      {"worn", kWorn, true, kHall},
      {"not pullable", kHall, false, kHall},
  };
  for (const auto& c : cases) {
    TestGame g = Workshop();
    // In the third case the location is 205, the button's number, which puts the rope inside the
    // button.
    g.Noun(kRope).location = static_cast<Int16>(c.location);
    g.Noun(kRope).pullable = c.pullable;
    // Set in all cases but it matters in that one: the rope is within reach because its container
    // is open and carried.
    g.Noun(kButton).open = true;  // the box in one case
    g.Noun(kButton).location = kCarried;
    VerbBench bench(g);
    const Lines answer = bench.Play("PULL", "ROPE");
    EXPECT_EQ(bench.game().world.currentRoom, c.room_after) << c.name;
    if (c.room_after == kHall) {
      // The refusal tells the two failures apart: a pullable rope that is worn "doesn't seem to
      // affect it", one that is not pullable "doesn't seem to work".
      EXPECT_EQ(answer, Lines({c.pullable ? "Pulling the rope doesn't seem to affect it any."
                                          : "Pulling on the rope doesn't seem to work."}))
          << c.name;
    }
  }
}

TEST(SpecialMoves, ADestinationThatIsNoRoomMovesNobody) {
  TestGame g = Workshop();
  // No room has this number: the rooms added here end at 4 and things begin at 200. The pull must
  // then be answered as if there were no special move.
  g.Room(kHall).specialDestination = 150;
  VerbBench bench(g);
  EXPECT_EQ(bench.Play("PULL", "ROPE"), Lines({"Pulling the rope doesn't seem to affect it any."}));
  EXPECT_EQ(bench.game().world.currentRoom, kHall);
}

TEST(SpecialMoves, TheMagicWordOpensOnlyARoomWithoutASpecialNoun) {
  TestGame g = Workshop();
  g.Header().startRoom = kCellar;
  VerbBench bench(g);
  // The spaces before the word must not keep it from working. The empty answer is right because
  // the hall has no special text, so the next check is what proves the move.
  EXPECT_EQ(bench.Play("MAGIC_WORD", "", "", "", "  plugh"), Lines{});
  EXPECT_EQ(bench.game().world.currentRoom, kHall);
  // In the hall the rope is the key, so the word does nothing.
  EXPECT_EQ(bench.Play("MAGIC_WORD", "", "", "", "plugh"),
            Lines({"\"PLUGH\" is a great word, but it doesn't seems to have any effect here."}));
  EXPECT_EQ(bench.game().world.currentRoom, kHall);
}

}  // namespace
}  // namespace yol::testing

namespace yol::testing {
namespace {

TEST(TurnPushPullPlay, InPlay) {
  TestGame g = Workshop();
  // The words are held between spaces in one string for each built-in verb. JIGGLE and WIGGLE lead
  // to the same verb, yet each answer repeats the one typed.
  g.Header().verbSynonyms[VerbEntry("CHANGE_LOCATIONS")] = " WIGGLE JIGGLE ";
  g.Header().verbSynonyms[VerbEntry("MAGIC_WORD")] = " PLUGH ";
  g.Creature(kCat).follows = true;
  // These are the three hostile creatures, and they share the hall with the player until the rope
  // is pulled. The expected answers have no room for anything they might do in between.
  g.Creature(kDog).attackThreshold = g.Creature(kTroll).attackThreshold = g.Creature(kGhost).attackThreshold = 100;
  // PULL ROPE comes last because it leaves the hall, where the other things are. The rope stays
  // behind, so pulling it again from the loft is stopped before the verb runs. The cat is listed
  // there because it follows.
  ExpectTranscript(g, {
                      {"TURN DIAL", {"The dial clicks round.", ""}},
                      {"TOUCH WITCH", {"The witch smiles as your hand touches her."}},
                      {"PUSH BUTTON", {"Somewhere a bell rings for the button.", ""}},
                      {"PULL STONES", {"Pulling the stones doesn't seem to affect them any."}},
                      {"PLAY BALL", {"You play with the ball for a while. Nothing significant happens."}},
                      {"JIGGLE ROCK", {"You jiggle the rock for a while. Nothing significant happens."}},
                      {"WIGGLE CAT", {"To \"wiggle\" the cat doesn't make much sense!"}},
                      {"PLUGH", {"\"PLUGH\" is a great word, but it doesn't seems to have any effect here."}},
                      // The special move, and the cat walks along.
                      {"PULL ROPE", {"You climb the rope.", "A low loft.", "  A vase. ", "  A cat.", "  A monk."}},
                      {"PULL ROPE", {"What rope?  There is no rope here."}},  // the presence check
                  });
}

}  // namespace
}  // namespace yol::testing
