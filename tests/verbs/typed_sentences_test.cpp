#include <gtest/gtest.h>

#include "verbs/transcript.h"

namespace yol::testing {
namespace {

// The verb families through the whole player, typed with abbreviations,
// two-word verbs, adjectives, prepositions and objects.
TEST(TypedSentences, WalkingTakingWearingAndLocking) {
  TestGame game = OneRoomGame({"A hall."});
  const int hall = kFirstRoom;
  const int tower = game.AddRoom("Tower", {"A tower."});
  game.Room(hall).exits[0] = static_cast<Int16>(tower);
  game.Room(tower).exits[1] = static_cast<Int16>(hall);
  game.Room(tower).exits[11] = static_cast<Int16>(hall);
  const int lamp = game.AddNoun("LAMP", "A brass lamp.", hall);
  game.Noun(lamp).adjective = "BRASS";
  game.Noun(lamp).lightSource = true;
  const int chest = game.AddNoun("CHEST", "An iron chest.", hall);
  const int key = game.AddNoun("KEY", "A key.", hall);
  NounRecord& c = game.Noun(chest);
  c.adjective = "IRON";
  c.movable = false;
  c.closable = c.lockable = c.locked = true;
  c.key = static_cast<Int16>(key);
  game.AddNoun("COIN", "A gold coin.", chest);
  for (const char* colour : {"RED", "BLUE"}) {
    const int hat = game.AddNoun("HAT", std::string("A ") + colour + " hat.", tower);
    game.Noun(hat).adjective.CutFrom(colour);
    game.Noun(hat).wearable = true;
  }
  ExpectTranscript(game, {
                             {"TAKE KEY", {"You are now carrying the  key."}},
                             {"PICK UP BRASS LAMP", {"You are now carrying the brass lamp."}},
                             {"OPEN CHEST", {"You need to unlock it first!"}},
                             {"UNLOCK CHEST WITH KEY", {"You have now unlocked the iron chest, using the key."}},
                             {"OPEN IRON CHEST", {"The iron chest is now open."}},
                             {"L", {"A hall.", "  An iron chest. ", "    A gold coin. (in the chest) "}},
                             {"LOCK CHEST WITH KEY", {"The iron chest has to be closed before you can lock it!"}},
                             {"SHUT CHEST", {"The iron chest is now closed."}},
                             {"LOCK CHEST WITH KEY", {"You have now locked the iron chest securely with the key."}},
                             // A task without a proper tool drops the rest of the line.
                             {"UNLOCK CHEST ON KEY THEN LOOK",
                              {"What a strange request!  I really can't figure out what you mean by that.",
                               "Perhaps, you need to specify a tool to unlock the chest with."}},
                             {"OPEN CHEST WITH KEY", {"You have opened the iron chest with the key."}},
                             {"N", {"A tower.", "  A RED hat. ", "  A BLUE hat. "}},
                             {"PUT ON BLUE HAT", {"You are now wearing the blue hat."}},
                             {"GET RED HAT", {"You are now carrying the red hat."}},
                             {"I",
                              {"You are carrying the following:", "  brass lamp", "  key", "  red hat",
                               "You are wearing the following:", "  blue hat"}},
                             {"TAKE OFF BLUE HAT", {"You take off the blue hat."}},
                             {"PUT DOWN BRASS LAMP", {"You put down the brass lamp."}},
                             {"LIGHT LAMP", {"The lamp is now lit!"}},
                             {"EXT LAMP", {"The lamp is now extinguished!"}},
                             // TURN switches through the same operations, in its own words.
                             {"TURN LAMP ON", {"The lamp is now on!"}},
                             {"TURN LAMP ON", {"The lamp is already on!"}},
                             {"TURN LAMP OFF", {"The lamp is now off!"}},
                             {"EX KEY", {"A key."}},
                             {"LEAVE", {"A hall.", "  An iron chest. ", "    A gold coin. (in the chest) "}},
                             {"GET COIN AND DROP ALL",
                              {"You are now carrying the  coin.", "", "You drop the  key.", "You drop the  coin.",
                               "You drop the red hat."}},
                         });
}

}  // namespace
}  // namespace yol::testing
