#include "verbs/doors.h"
#include "verbs/presence_check.h"

#include <gtest/gtest.h>

#include <string>

#include "verbs/sentences.h"
#include "verbs/transcript.h"

namespace yol::testing {
namespace {

// A vault with a locked door, an iron chest locked by its key, a closed box
// holding a coin, bars that start open and locked, a stone and a guard.
struct Vault {
  TestGame game;
  int vault, porch, shed;
  int chest, key, box, bars, stone;
  Vault() {
    vault = game.AddRoom("Vault", {"A vault."});
    porch = game.AddRoom("Porch", {"A porch."});
    shed = game.AddRoom("Shed", {"A shed."});
    // The flag gives a room a door of its own that is no noun. The vault and the shed have it and
    // the porch does not, and the shed also holds a noun called DOOR, so the tests can tell the
    // three situations apart.
    game.Room(vault).lockedDoor = true;
    game.Room(shed).lockedDoor = true;
    game.Room(vault).exits[0] = static_cast<Int16>(porch);
    game.Room(porch).exits[0] = static_cast<Int16>(shed);
    chest = game.AddNoun("CHEST", "An iron chest.", vault);
    key = game.AddNoun("KEY", "A key.", vault);
    NounRecord& c = game.Noun(chest);
    c.adjective = "IRON";
    c.closable = c.lockable = c.locked = true;
    c.key = static_cast<Int16>(key);
    box = game.AddNoun("BOX", "A box.", vault);
    // The box can be closed but not locked. It has no adjective either, which is why its answers
    // have two spaces, as in "The  box is now open.", where the chest's have "iron" between them.
    game.Noun(box).closable = true;
    // A noun's location may be another noun: the coin is in the box, not in the room, and is
    // present only while the box is open.
    game.AddNoun("COIN", "A coin.", box);
    bars = game.AddNoun("BARS", "Some bars.", vault);
    NounRecord& b = game.Noun(bars);
    // Open and locked at once, so that OPEN and UNLOCK can be seen to answer about the open state
    // before the lock. No key is set, so the vault's key does not fit.
    b.plural = b.closable = b.open = b.lockable = b.locked = true;
    stone = game.AddNoun("STONE", "A stone.", vault);
    game.AddNoun("LAMP", "A lamp.", porch);
    game.Noun(game.AddNoun("DOOR", "A shed door.", shed)).closable = true;
    game.AddCreature("GUARD", "A guard.", vault);
  }
};

TEST(Doors, LocksKeysAndTheirRefusals) {
  Vault v;
  LoadedGame loaded(v.game);
  // The rows depend on each other, so a new one in the middle can change the answers after it.
  // They also fix which refusal wins. LOCK and UNLOCK ask first whether the tool is carried: the
  // stone on the floor is refused for that, and only after GET STONE for not fitting. With the key
  // in hand, LOCK then refuses the chest because it is still open. OPEN with a tool does not ask
  // for it to be carried.
  ExpectSentences(loaded,
                  {
                      {"OPEN", "CHEST", "", "", {"You need to unlock it first!"}},
                      {"OPEN", "BARS", "", "", {"The  bars are already open!"}},
                      {"OPEN", "CHEST", "WITH", "STONE", {"You can't open the chest with the stone!"}},
                      {"UNLOCK", "CHEST", "WITH", "KEY", {"You aren't carrying the key!"}},
                      // OPEN with the key unlocks and opens at once, with the key on the floor.
                      {"OPEN", "CHEST", "WITH", "KEY", {"You have opened the iron chest with the key."}},
                      {"OPEN", "CHEST", "", "", {"The iron chest is already open!"}},
                      {"GET", "KEY", "", "", {"You are now carrying the  key."}},
                      {"LOCK", "CHEST", "WITH", "KEY", {"The iron chest has to be closed before you can lock it!"}},
                      {"UNLOCK", "BARS", "WITH", "KEY", {"The bars are open. Why unlock them?"}},
                      {"CLOSE", "CHEST", "", "", {"The iron chest is now closed."}},
                      {"CLOSE", "CHEST", "", "", {"The chest isn't open!"}},
                      {"LOCK", "CHEST", "WITH", "STONE", {"You aren't carrying the stone!"}},
                      {"GET", "STONE", "", "", {"You are now carrying the  stone."}},
                      {"LOCK", "CHEST", "WITH", "STONE", {"You can't seem to lock the chest with the stone."}},
                      {"UNLOCK", "CHEST", "WITH", "KEY", {"The chest isn't locked!"}},
                      {"LOCK", "CHEST", "WITH", "KEY", {"You have now locked the iron chest securely with the key."}},
                      {"LOCK", "CHEST", "WITH", "KEY", {"The chest is already locked!"}},
                      {"UNLOCK", "CHEST", "WITH", "STONE", {"You can't seem to unlock the chest with the stone."}},
                      {"UNLOCK", "CHEST", "WITH", "KEY", {"You have now unlocked the iron chest, using the key."}},
                      {"OPEN", "CHEST", "", "", {"The iron chest is now open."}},
                      {"LOCK", "STONE", "WITH", "KEY", {"The stone can't be locked!"}},
                      {"UNLOCK", "STONE", "WITH", "KEY", {"The stone can't be locked or unlocked!"}},
                      {"UNLOCK", "GUARD", "WITH", "KEY", {"The guard can't be locked or unlocked!"}},
                      {"OPEN", "STONE", "", "", {"There doesn't seem to be any way to open the stone."}},
                      {"CLOSE", "STONE", "", "", {"The stone can't be closed!"}},
                      {"OPEN", "GUARD", "", "", {"There doesn't seem to be any way to open the guard."}},
                      {"CLOSE", "GUARD", "", "", {"The guard can't be closed!"}},
                      {"OPEN", "BOX", "UNDER", "KEY", {"I'm not sure what you mean by that."}},
                      // Words that name nothing pass the presence check and are answered here.
                      {"OPEN", "FOO", "", "", {"There is no  foo here."}},
                      {"OPEN", "BOX", "WITH", "FOO", {"There is no foo here."}},
                      {"CLOSE", "FOO", "", "", {"The  foo is not here!"}},
                      {"LOCK", "FOO", "WITH", "KEY", {"The  foo is not here."}},
                      {"UNLOCK", "CHEST", "WITH", "FOO", {"You aren't carrying the foo!"}},
                  });
}

TEST(Doors, ATaskWithoutAToolDropsTheRestOfTheLine) {
  Vault v;
  LoadedGame loaded(v.game);
  // Without a tool the answer is a request for one, and the command is marked as failed. The chest
  // is locked here, so UNLOCK would otherwise have work to do. LOCK with ON shows that a wrong
  // preposition counts as no tool, even though the key is named and present.
  ExpectSentences(loaded, {
                              {"UNLOCK",
                               "CHEST",
                               "",
                               "",
                               {"What a strange request!  I really can't figure out what you mean by that.",
                                "Perhaps, you need to specify a tool to unlock the chest with."}},
                          });
  EXPECT_TRUE(loaded.game.parser.command.failed);
  ExpectSentences(loaded, {
                              {"LOCK",
                               "CHEST",
                               "ON",
                               "KEY",
                               {"What a strange request!  I really can't figure out what you mean by that.",
                                "Perhaps, you need to specify a tool to lock the chest with."}},
                          });
  EXPECT_TRUE(loaded.game.parser.command.failed);
}

TEST(Doors, ContainersShowAndHideTheirContents) {
  Vault v;
  LoadedGame loaded(v.game);
  // Nouns come in the order the Vault adds them, then the creature. Spaces count in the
  // comparison: nouns end in one, the room text and the guard do not.
  const std::vector<std::string> closed = {"A vault.",      "  An iron chest. ", "  A key. ", "  A box. ",
                                           "  Some bars. ", "  A stone. ",       "  A guard."};
  std::vector<std::string> open = closed;
  // Index 4 is the place just after the box, which follows the room text, the chest and the key.
  // Contents are listed right below their container, indented two spaces deeper.
  open.insert(open.begin() + 4, "    A coin. (in the box) ");
  ExpectSentences(loaded, {
                              {"LOOK", "", "", "", closed},
                              {"GET", "COIN", "", "", {"What coin?  There is no coin here."}},
                              // An unlocked box opens whatever is given as the key.
                              {"OPEN", "BOX", "WITH", "KEY", {"The  box is now open."}},
                              {"LOOK", "", "", "", open},
                              {"CLOSE", "BOX", "", "", {"The  box is now closed."}},
                              {"LOOK", "", "", "", closed},
                          });
}

TEST(Doors, TheRoomsOwnDoorAndANounCalledDoor) {
  Vault v;
  LoadedGame loaded(v.game);
  // In the vault the flag makes the door answer as shut and locked, though it does not bar the way
  // north. In the porch, without the flag, the doors answer as open. In the shed the noun DOOR
  // wins over the flag, and so it really opens and closes. OPEN ALL there answers for that noun
  // alone; the room's own door is not part of ALL.
  ExpectSentences(loaded, {
                              {"OPEN", "DOOR", "", "", {"You try your best, but the door won't open!"}},
                              {"CLOSE", "DOOR", "", "", {"The door is already closed!"}},
                              // The door answer comes before the test for a tool.
                              {"UNLOCK", "DOOR", "", "", {"Nice try, but you can't seem to unlock the door."}},
                              {"LOCK", "DOORS", "", "", {"The door is already locked!"}},
                              {"NORTH", "", "", "", {"A porch.", "  A lamp. "}},
                              {"OPEN", "DOORS", "", "", {"Open what door? There isn't any closed door here!"}},
                              {"CLOSE", "DOOR", "", "", {"None of the doors here seem to be closable!"}},
                              {"UNLOCK", "DOOR", "WITH", "LAMP", {"All the doors here are already open!"}},
                              {"LOCK", "DOOR", "", "", {"You can't lock these doors!"}},
                              {"NORTH", "", "", "", {"A shed.", "  A shed door. "}},
                              {"OPEN", "DOOR", "", "", {"The  door is now open."}},
                              {"CLOSE", "DOOR", "", "", {"The  door is now closed."}},
                              {"OPEN", "ALL", "", "", {"The  door is now open."}},
                          });
}

TEST(Doors, AllHandlesEveryPresentNounWithTheFlag) {
  Vault v;
  LoadedGame loaded(v.game);
  // ALL takes in only nouns that the verb could apply to: the chest, box and bars for OPEN and
  // CLOSE, the chest and bars for LOCK and UNLOCK. The key, stone and guard are passed over in
  // silence. A refusal does not stop the walk, so UNLOCK without the key in hand is refused twice.
  // CLOSE ALL has to come before UNLOCK ALL, or the bars would answer that they are open instead
  // of reaching the test of the key.
  ExpectSentences(
      loaded,
      {
          {"OPEN",
           "ALL",
           "",
           "",
           {"You need to unlock it first!", "The  box is now open.", "The  bars are already open!"}},
          {"CLOSE", "ALL", "", "", {"The chest isn't open!", "The  box is now closed.", "The  bars are now closed."}},
          {"UNLOCK", "ALL", "WITH", "KEY", {"You aren't carrying the key!", "You aren't carrying the key!"}},
          {"GET", "KEY", "", "", {"You are now carrying the  key."}},
          {"UNLOCK",
           "ALL",
           "WITH",
           "KEY",
           {"You have now unlocked the iron chest, using the key.", "You can't seem to unlock the bars with the key."}},
          {"LOCK",
           "ALL",
           "WITH",
           "KEY",
           {"You have now locked the iron chest securely with the key.", "The bars are already locked!"}},
          {"NORTH", "", "", "", {"A porch.", "  A lamp. "}},
          {"OPEN", "ALL", "", "", {"There's nothing here to open!"}},
          {"CLOSE", "ALL", "", "", {"There's nothing here to close!"}},
          {"LOCK", "ALL", "", "", {"There's nothing here to lock!"}},
          {"UNLOCK", "ALL", "", "", {"There's nothing here to unlock!"}},
      });
}

// Two boxes of one name: each ALL walk handles each box as itself, not the
// same box twice.
TEST(Doors, AllHandlesNounsOfOneNameEachAsItself) {
  TestGame game = OneRoomGame({"A hall."});
  const int hall = kFirstRoom;
  const int key = game.AddNoun("KEY", "A key.", 1);
  for (const char* colour : {"RED", "BLUE"}) {
    NounRecord& box = game.Noun(game.AddNoun("BOX", std::string("A ") + colour + " box.", hall));
    box.adjective.CutFrom(colour);
    box.closable = box.lockable = true;
    box.key = static_cast<Int16>(key);
  }
  LoadedGame loaded(game);
  ExpectSentences(loaded, {
                              {"OPEN", "ALL", "", "", {"The red box is now open.", "The blue box is now open."}},
                              {"CLOSE", "ALL", "", "", {"The red box is now closed.", "The blue box is now closed."}},
                              {"LOCK",
                               "ALL",
                               "WITH",
                               "KEY",
                               {"You have now locked the red box securely with the key.",
                                "You have now locked the blue box securely with the key."}},
                              {"UNLOCK",
                               "ALL",
                               "WITH",
                               "KEY",
                               {"You have now unlocked the red box, using the key.",
                                "You have now unlocked the blue box, using the key."}},
                          });
  // The walk leaves the sentence as it found it.
  EXPECT_EQ(loaded.game.parser.command.noun, "ALL");
  EXPECT_EQ(loaded.game.parser.command.nounNum, 0);
}

TEST(PresenceCheck, RefusesAKnownThingThatIsNotHere) {
  Vault v;
  v.game.Noun(v.game.AddNoun("FLEAS", "Fleas.", v.porch)).plural = true;
  LoadedGame loaded(v.game);
  // Being plural changes the wording to "There are no fleas". In PUT LAMP IN COIN both things are
  // absent, but only the lamp is reported; with the key, which is here, the check goes on to the
  // coin.
  ExpectSentences(loaded, {
                              {"GET", "LAMP", "", "", {"What lamp?  There is no lamp here."}},
                              {"EXAMINE", "FLEAS", "", "", {"What fleas?  There are no fleas here."}},
                              {"OPEN", "BOX", "WITH", "LAMP", {"What lamp?  There is no lamp here."}},
                              // The object is not looked at when the noun already failed.
                              {"PUT", "LAMP", "IN", "COIN", {"What lamp?  There is no lamp here."}},
                              {"PUT", "KEY", "IN", "COIN", {"What coin?  There is no coin here."}},
                          });
  // A refusal is passed on through this flag, here by the last sentence above.
  EXPECT_FALSE(loaded.game.world.continueTurn);
  // The words door and doors, words that name nothing and things here pass.
  for (const char* noun : {"DOOR", "DOORS", "FOO", "KEY", "GUARD", ""}) {
    // Cleared before each call, so that a true afterwards can only come from the check itself. The
    // stone is in the room, which leaves the noun as the one thing that varies.
    loaded.game.world.continueTurn = false;
    CheckNounsPresent(loaded.game, WordText::Cut(noun), WordText::Cut("STONE"));
    EXPECT_TRUE(loaded.game.world.continueTurn) << noun;
  }
  EXPECT_EQ(loaded.Shown(), "");
}

// Game data that would otherwise open a lock without a key, or walk ALL
// without end.
TEST(Doors, NoKeyFitsALockWithoutOneAndANounCalledAllIsItself) {
  TestGame game = OneRoomGame({"A hall."});
  const int hall = kFirstRoom;
  const int safe = game.AddNoun("SAFE", "A safe.", hall);
  game.Noun(safe).closable = game.Noun(safe).lockable = game.Noun(safe).locked = true;
  game.Noun(game.AddNoun("ALL", "A thing called all.", hall)).closable = true;
  LoadedGame loaded(game);
  ExpectSentences(loaded, {
                              {"OPEN", "SAFE", "WITH", "", {"You can't open the safe with the !"}},
                              {"OPEN", "ALL", "", "", {"You need to unlock it first!", "The  all is now open."}},
                              {"CLOSE", "ALL", "", "", {"The safe isn't open!", "The  all is now closed."}},
                          });
}

// The same refusals through the whole player, as typed.
TEST(Doors, TypedInThePlainConsole) {
  Vault v;
  // Here the parser supplies the words that the other tests pass in directly. The failed UNLOCK
  // drops only what is left of its own line, so OPEN LAMP on the next one is answered as usual.
  // That answer comes from the presence check, the others from the door verbs.
  ExpectTranscript(v.game, {
                               {"OPEN CHEST", {"You need to unlock it first!"}},
                               {"UNLOCK CHEST",
                                {"What a strange request!  I really can't figure out what you mean by that.",
                                 "Perhaps, you need to specify a tool to unlock the chest with."}},
                               {"OPEN LAMP", {"What lamp?  There is no lamp here."}},
                               {"OPEN DOOR", {"You try your best, but the door won't open!"}},
                           });
}

}  // namespace
}  // namespace yol::testing
