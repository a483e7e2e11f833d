#include "verbs/movement.h"

#include <array>
#include <string_view>

#include "console/output.h"
#include "narration/descriptions.h"
#include "narration/room_description.h"
#include "text/words.h"
#include "verbs/pieces.h"
#include "world/placement.h"

namespace yol {
namespace {

// Serves two tables: upper-case verbs to match, and words with a trailing space to print. Both
// need a row for each Direction; a row left out would still compile and leave an empty word at the
// end.
struct ExitWord {
  std::string_view word;
  Direction exit;
};

// The movement verbs and the exit each one takes; SPECIAL takes none.
constexpr std::array<ExitWord, kExitCount> kExitOfVerb = {{
    {"NORTH", Direction::kNorth},
    {"SOUTH", Direction::kSouth},
    {"EAST", Direction::kEast},
    {"WEST", Direction::kWest},
    {"NORTHEAST", Direction::kNortheast},
    {"NORTHWEST", Direction::kNorthwest},
    {"SOUTHEAST", Direction::kSoutheast},
    {"SOUTHWEST", Direction::kSouthwest},
    {"UP", Direction::kUp},
    {"DOWN", Direction::kDown},
    {"ENTER", Direction::kEnter},
    {"EXIT", Direction::kExit},
}};

// The order in which the ways out are listed, round the compass.
constexpr std::array<ExitWord, kExitCount> kListingOrder = {{
    {"north ", Direction::kNorth},
    {"northwest ", Direction::kNorthwest},
    {"west ", Direction::kWest},
    {"southwest ", Direction::kSouthwest},
    {"south ", Direction::kSouth},
    {"southeast ", Direction::kSoutheast},
    {"east ", Direction::kEast},
    {"northeast ", Direction::kNortheast},
    {"up ", Direction::kUp},
    {"down ", Direction::kDown},
    {"enter ", Direction::kEnter},
    {"exit ", Direction::kExit},
}};

// The enum value is the index, so the order of Direction must match the order of room.exits.
Int16 ExitOf(const RoomRecord& room, Direction exit) { return room.exits[static_cast<int>(exit)]; }

// The destination of the verb from the current room; 0 when there is none.
int Destination(const Game& game, const WordText& verb) {
  const RoomRecord& room = RoomAt(game, game.world.currentRoom);
  for (const ExitWord& row : kExitOfVerb) {
    if (verb == row.word) return ExitOf(room, row.exit);
  }
  return 0;
}

// The highest-numbered hostile creature in the current room, or 0.
int BlockingCreature(const Game& game) {
  int blocker = 0;
  for (const Int16 c : CreaturesAt(game, game.world.currentRoom)) {
    if (CreatureAt(game, c).hostile) blocker = c;
  }
  return blocker;
}

}  // namespace

void GoDirection(Game& game, const WordText& verb) {
  World& w = game.world;
  const int destination = Destination(game, verb);
  if (!IsRoom(game, destination)) {
    if (verb == "ENTER") {
      WriteLine(game, "There's nothing to enter here!");
    } else if (verb == "EXIT") {
      WriteLine(game, "Exiting doesn't seem appropriate just now.");
    } else {
      WritePieces(game, {"You can't go ", LowerCase(verb), " from here!"});
    }
    return;
  }
  // A hostile creature bars the way, but only when it can see the player.
  const int blocker = BlockingCreature(game);
  if (blocker != 0 && RoomIsLit(game)) {
    WritePieces(game,
                {"The ", LowerCase(CreatureAt(game, blocker).name), " blocks your way and will not let you leave!"});
    return;
  }
  // Followers go first, while currentRoom still holds the room being left; after the assignment
  // below the old number would be lost.
  MoveFollowers(game, w.currentRoom, destination);
  w.currentRoom = static_cast<ObjectNumber>(destination);
}

void ListExits(Game& game, int room) {
  // Counted before the light test, so the dark answer and the listing both add this line.
  game.console.linesSincePause = Wrap16(game.console.linesSincePause + 1);
  if (!RoomIsLit(game)) {
    WriteLine(game, "It is too dark to see any exits!");
    return;
  }
  std::string line = "Obvious directions: ";
  bool any = false;
  for (const ExitWord& row : kListingOrder) {
    // A number that is no room fails the first test on each pass, so RoomAt is not called for it
    // and the answer is NONE.
    if (!IsRoom(game, room) || !IsRoom(game, ExitOf(RoomAt(game, room), row.exit))) continue;
    line += row.word;
    any = true;
  }
  if (!any) {
    WriteLine(game, line + "NONE");
    WriteEmptyLine(game);
    return;
  }
  // With exits north and up the line is "Obvious directions: north up " before this adds one more
  // space.
  WriteLine(game, line + " ");
}

void EnterRoomSpecially(Game& game, int room) {
  if (!IsRoom(game, room)) return;  // the player is only ever moved into a room
  if (DescriptionFor(game, "SPECIAL", room).HasText()) ShowDescription(game, "SPECIAL", room);
  MoveFollowers(game, game.world.currentRoom, room);
  game.world.currentRoom = static_cast<ObjectNumber>(room);
  // Cleared even when the player has been here before, so each special arrival leaves the room
  // marked as not seen.
  RoomAt(game, room).seen = false;
}

}  // namespace yol
