#include <gtest/gtest.h>

#include "verbs/talking.h"
#include "verbs/verb_bench.h"
#include "verbs/transcript.h"

namespace yol::testing {
namespace {

constexpr int kHall = 2, kCellar = 3;

TestGame Parlour() {
  TestGame g = OneRoomGame({"A hall."});
  g.AddRoom("Cellar", {"A cellar."});
  g.RoomText(kHall).help = g.AddText({"Try the $NOUN$ in the cellar.", "Or wait."});
  g.AddNoun("LAMP", "A lamp.", kHall);
  g.AddCreature("DOG", "A dog.", kHall);
  g.AddCreature("WIZARD", "A wizard.", kHall);
  g.Creature(301).gender = 2;
  g.AddCreature("WITCH", "A witch.", kHall);
  g.Creature(302).gender = 1;
  return g;
}

TEST(Talking, TellAndAsk) {
  const Lines nothing_new = {"However, you don't learn anything that you didn't already know."};
  // A row holds verb, noun, preposition, object and the expected lines. XYZZY is no thing in this
  // game, yet it gets the same answer as the lamp, and ALL is refused both as the noun and as the
  // object.
  const SentenceCase cases[] = {
      {"TELL", "LAMP", "", "", {"Talking with the lamp is kind of silly, since the ", "lamp can't talk back!"}},
      {"ASK", "LAMP", "ABOUT", "GOLD",
       {"Asking the lamp questions is kind of silly, since the ", "lamp can't answer back!"}},
      {"TELL", "XYZZY", "", "", {"Talking with the xyzzy is kind of silly, since the ", "xyzzy can't talk back!"}},
      {"TELL", "DOG", "", "", {"The dog just listens to you, but remains strangely silent."}},
      {"ASK", "DOG", "ABOUT", "BONE", {"The dog just listens to you, but remains strangely silent."}},
      {"TELL", "WIZARD", "", "",
       {"You spend a few minutes in pleasant conversation with the wizard.", nothing_new[0]}},
      {"TELL", "WITCH", "ABOUT", "GOLD",
       {"You spend a few minutes in pleasant conversation with the witch", "chatting about the gold.",
        nothing_new[0]}},
      {"ASK", "WIZARD", "", "", {"You must ask the wizard ABOUT something!"}},
      {"ASK", "WITCH", "ABOUT", "GOLD",
       {"The witch tells you all about the gold, but the witch",
        "isn't exactly a fountain of knowledge and you don't learn", "anything that you didn't already know."}},
      {"TELL", "ALL", "ABOUT", "GOLD", {"You can only talk with one person at a time about one subject at a time!"}},
      {"ASK", "WIZARD", "ABOUT", "ALL", {"You can only talk with one person at a time about one subject at a time!"}},
  };
  for (const SentenceCase& c : cases) {
    // A new bench for each row keeps one sentence from affecting the answer to the next.
    VerbBench bench(Parlour());
    EXPECT_EQ(bench.Play(c.verb, c.noun, c.preposition, c.object), c.expected) << c.verb << " " << c.noun;
  }
}

TEST(Talking, HelpWaitAndYell) {
  VerbBench bench(Parlour());
  EXPECT_EQ(bench.Play("HELP", "LAMP"), Lines({"Try the lamp in the cellar.", "Or wait."}));
  EXPECT_EQ(bench.Play("WAIT"), Lines({"Time passes..."}));
  EXPECT_EQ(bench.Play("YELL"), Lines({"", "YYYYAAAAAAAUUUUUUGGGGGGGHHHHHHH YAI YAI YOW! AAAAUUUUGGGHHHH!!", "",
                                       "Your voice echoes loudly through the area, and the volume of ",
                                       "your shriek causes the very ground to vibrate. You feel much ",
                                       "better having let out some steam, but nothing else has changed.", ""}));
  // The player is put straight into the cellar, which has no help text, to get the answer for a
  // room without one.
  bench.game().world.currentRoom = kCellar;
  EXPECT_EQ(bench.Play("HELP"), Lines({"Sorry, you're on your own here."}));
}

// A help text of no lines is still the room's help: it shows nothing.
TEST(Talking, AHelpTextOfNoLinesShowsNothing) {
  TestGame g = Parlour();
  g.RoomText(kHall).help.count = 0;
  VerbBench bench(g);
  EXPECT_EQ(bench.Play("HELP"), Lines{});
}

}  // namespace
}  // namespace yol::testing

namespace yol::testing {
namespace {

// The rows share one session, and TALK TO must give the same answer as TELL does on the bench.
TEST(Talking, InPlay) {
  ExpectTranscript(Parlour(), {
                              {"TALK TO WIZARD ABOUT LAMP",
                               {"You spend a few minutes in pleasant conversation with the wizard",
                                "chatting about the lamp.",
                                "However, you don't learn anything that you didn't already know."}},
                              {"ASK WITCH ABOUT LAMP",
                               {"The witch tells you all about the lamp, but the witch",
                                "isn't exactly a fountain of knowledge and you don't learn",
                                "anything that you didn't already know."}},
                              {"ASK WIZARD", {"You must ask the wizard ABOUT something!"}},
                              {"TELL DOG ABOUT LAMP", {"The dog just listens to you, but remains strangely silent."}},
                              {"TELL LAMP", {"Talking with the lamp is kind of silly, since the ", "lamp can't talk back!"}},
                              {"HELP", {"Try the  in the cellar.", "Or wait."}},
                              {"WAIT", {"Time passes..."}},
                          });
}

}  // namespace
}  // namespace yol::testing
