#include <gtest/gtest.h>

#include <array>
#include <string>

#include "verbs/loaded_game.h"
#include "verbs/transcript.h"

namespace yol::testing {
namespace {

// The twelve exits in record order, with the verb that takes each.
constexpr std::array<const char*, 12> kVerbs = {"NORTH",     "SOUTH",     "EAST", "WEST", "NORTHEAST", "NORTHWEST",
                                                "SOUTHEAST", "SOUTHWEST", "UP",   "DOWN", "ENTER",     "EXIT"};

// A hostile creature that neither attacks nor loses patience in a test.
int AddHostile(TestGame& game, const std::string& name, const std::string& text, int room) {
  const int c = game.AddCreature(name, text, room);
  game.Creature(c).hostile = true;
  game.Creature(c).attackThreshold = 1000;
  return c;
}

TEST(Movement, EachVerbTakesItsOwnExit) {
  TestGame game;
  const int hub = game.AddRoom("Hub", {"The hub."});
  std::vector<Exchange> rows;
  for (int d = 0; d < 12; ++d) {
    const int spoke = game.AddRoom(kVerbs[d], {std::string(kVerbs[d]) + " room."});
    // Slot d of the hub leads to spoke d, and slot 0 of each spoke leads back, so NORTH returns to
    // the hub after each verb. With the hub as room 2, UP (d = 8) must reach room 11 and print its
    // name; a verb tied to another slot would show another spoke.
    game.Room(hub).exits[d] = static_cast<Int16>(spoke);
    game.Room(spoke).exits[0] = static_cast<Int16>(hub);
    rows.push_back({kVerbs[d], {std::string(kVerbs[d]) + " room."}});
    rows.push_back({"NORTH", {"The hub."}});
  }
  // The listing has its own order, round the compass from north by way of west, not the order of
  // the exit slots. It ends in two spaces, which the comparison includes.
  rows.push_back({"LIST EXITS",
                  {"Obvious directions: north northwest west southwest south southeast east northeast up down "
                   "enter exit  "}});
  rows.push_back({"SHOW EXITS",
                  {"Obvious directions: north northwest west southwest south southeast east northeast up down "
                   "enter exit  "}});
  ExpectTranscript(game, rows);
}

TEST(Movement, ExitsThatLeadNowhereAreRefused) {
  TestGame game;
  const int end = game.AddRoom("Dead end", {"A dead end."});
  const int yard = game.AddRoom("Yard", {"A yard."});
  RoomRecord& room = game.Room(end);
  // The rooms are 2 (end) and 3 (yard), so 1, 0 and -5 lie below the range and yard + 1 = 4 lies
  // above it. This fills all twelve slots, so the one real exit in slot 9 has to be set after it.
  room.exits = {1, 0, -5, static_cast<Int16>(yard + 1), 0, 0, 0, 0, 0, 0, 0, 0};
  room.exits[9] = static_cast<Int16>(yard);  // down
  // The way back up gives the dead end a second visit, where the refusal stands alone.
  game.Room(yard).exits[8] = static_cast<Int16>(end);
  // The first visit lasts until the player leaves, so each refusal in the
  // dead end is followed by its full description.
  ExpectTranscript(game, {
                             {"NORTH", {"You can't go north from here!", "A dead end."}},
                             {"SOUTH", {"You can't go south from here!", "A dead end."}},
                             {"EAST", {"You can't go east from here!", "A dead end."}},
                             {"WEST", {"You can't go west from here!", "A dead end."}},
                             {"NORTHEAST", {"You can't go northeast from here!", "A dead end."}},
                             {"SPECIAL", {"You can't go special from here!", "A dead end."}},
                             {"ENTER", {"There's nothing to enter here!", "A dead end."}},
                             {"EXIT", {"Exiting doesn't seem appropriate just now.", "A dead end."}},
                             {"LIST_EXITS", {"Obvious directions: down  "}},
                             {"DOWN", {"A yard."}},
                             {"UP", {"A dead end."}},
                             {"UP", {"You can't go up from here!"}},
                         });
}

// The NONE listing is followed by an empty line, which a listing with exits does not have.
TEST(Movement, ARoomWithoutWaysOutListsNone) {
  TestGame game;
  game.AddRoom("Cell", {"A cell."});
  ExpectTranscript(game, {{"LIST EXITS", {"Obvious directions: NONE", ""}}});
}

TEST(Movement, HostileCreaturesBlockOnlyInTheLight) {
  TestGame game;
  const int den = game.AddRoom("Den", {"A den."});
  const int cave = game.AddRoom("Cave", {"A cave."});
  const int hole = game.AddRoom("Hole", {"A hole."});
  game.Room(den).exits[0] = static_cast<Int16>(cave);
  game.Room(cave).exits[0] = static_cast<Int16>(hole);
  game.Room(cave).light = 1;
  AddHostile(game, "WOLF", "A wolf.", den);
  AddHostile(game, "BEAR", "A bear.", den);
  // Creatures are numbered from 300 as they are added, so the wolf is 300, the bear 301 and the
  // dog 302. The refusal names the bear, the later of the two hostile ones.
  const int dog = game.AddCreature("DOG", "A dog.", den);
  game.Creature(dog).follows = true;
  const int bat = AddHostile(game, "BAT", "A bat.", cave);
  game.Creature(bat).follows = true;
  AddHostile(game, "MOLE", "A mole.", hole);
  ExpectTranscript(
      game,
      {
          {"NORTH",
           {"The bear blocks your way and will not let you leave!", "A den.", "  A wolf.", "  A bear.", "  A dog."}},
      });
  // Without the two hostile ones the dog follows; in the dark cave the bat
  // blocks nothing and comes along.
  game.Creature(300).location = 0;
  game.Creature(301).location = 0;
  // Play starts in the den again. The mole is hostile too, but no row tries to leave the hole, so
  // it has nothing to block.
  ExpectTranscript(
      game, {
                {"NORTH", {"It is pitch black. You can see nothing, not even your hands."}},
                {"LIST EXITS",
                 {"It is too dark to see any exits!", "It is pitch black. You can see nothing, not even your hands."}},
                {"NORTH", {"A hole.", "  A dog.", "  A bat.", "  A mole."}},
            });
}

// The listing counts one line towards the next pause, in the light and in
// the dark alike.
TEST(Movement, ListingExitsCountsOneLineEvenInTheDark) {
  TestGame source = OneRoomGame({"A hall."});
  const int hall = kFirstRoom;
  const int cellar = source.AddRoom("Cellar", {"A cellar."});
  source.Room(hall).exits[9] = static_cast<Int16>(cellar);
  source.Room(cellar).exits[8] = static_cast<Int16>(hall);
  source.Room(cellar).light = 1;
  LoadedGame loaded(source);
  EXPECT_EQ(loaded.Play("LIST_EXITS"), (std::vector<std::string>{"Obvious directions: down  "}));
  EXPECT_EQ(loaded.game.console.linesSincePause, 1);
  loaded.Play("DOWN");
  EXPECT_EQ(loaded.Play("LIST_EXITS"),
            (std::vector<std::string>{"It is too dark to see any exits!",
                                      "It is pitch black. You can see nothing, not even your hands."}));
  EXPECT_EQ(loaded.game.console.linesSincePause, 1);
}

}  // namespace
}  // namespace yol::testing
