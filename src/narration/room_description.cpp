#include "narration/room_description.h"

#include <string>
#include <utility>

#include "console/output.h"
#include "narration/descriptions.h"
#include "parser/vocabulary.h"
#include "world/placement.h"

namespace yol {
namespace {

// Open containers inside each other are listed depth first; no legitimate
// nesting is deeper than the number of nouns.
constexpr int kMaxListingLevel = kMaxNoun - kFirstNoun + 2;

// A noun that lies, through its containers, inside itself: possible only in
// a damaged game. Its contents are not listed, so the listing ends.
bool InsideItself(const Game& game, int noun) {
  // Climbs from container to container: with 205 in 210 and 210 in 205, the walk from 205 reaches
  // 210, then 205, and answers true. The step limit ends a walk caught in a loop that does not
  // include the noun itself.
  int place = NounAt(game, noun).location;
  for (int steps = 0; steps < kMaxListingLevel && IsNoun(game, place); ++steps) {
    if (place == noun) return true;
    place = NounAt(game, place).location;
  }
  return false;
}

void WriteRoomNameLine(Game& game) {
  WriteLine(game, "<< " + RoomAt(game, game.world.currentRoom).name + " >>");
}

}  // namespace

bool RoomIsLit(const Game& game) {
  const World& w = game.world;
  if (!IsRoom(game, w.currentRoom)) return false;
  const Int16 light = RoomAt(game, w.currentRoom).light;
  if (light <= 0) return true;
  const auto here = [&](int n) {
    const ObjectNumber place = ResolvedLocation(game, n);
    return place == kCarried || place == w.currentRoom;
  };
  if (light >= 2) return IsNoun(game, light) && here(light);
  for (int n = kFirstNoun; n <= w.header.lastNoun; ++n) {
    const NounRecord& noun = NounAt(game, n);
    if (noun.on && noun.lightSource && here(n)) return true;
  }
  return false;
}

void DescribeRoom(Game& game) {
  World& w = game.world;
  if (!IsRoom(game, w.currentRoom)) return;  // the player is only ever in a room
  RoomRecord& room = RoomAt(game, w.currentRoom);
  const bool moved = w.currentRoom != w.lastDescribedRoom;
  // Must be read before seen is set below. The value stays while the player remains in the room,
  // so a movement verb that leads nowhere on a first visit shows the full text again.
  if (moved) w.firstVisit = !room.seen;
  const WordText& verb = game.parser.command.verb;
  const bool look = verb == "LOOK" || verb == "L";
  if (!RoomIsLit(game)) {
    WriteLine(game, room.light == 1 ? "It is pitch black. You can see nothing, not even your hands."
                                    : "For some reason, you can't see anything here.");
  } else if (look || moved || IsMovementVerb(game, verb)) {
    if (look || w.firstVisit || (w.verbose && moved)) {
      if (game.console.scriptingOn) WriteRoomNameLine(game);
      game.console.linesSincePause = Wrap16(game.console.linesSincePause + 2);
      ShowDescription(game, "ROOM_DESCR", w.currentRoom);
      ListContents(game, w.currentRoom, 1);
      ListCreatures(game, w.currentRoom);
    } else if (!w.verbose && (moved || room.seen)) {
      WriteRoomNameLine(game);
      game.console.linesSincePause = Wrap16(game.console.linesSincePause + 2);
      ListContents(game, w.currentRoom, 1);
      ListCreatures(game, w.currentRoom);
    }
  }
  // Both are recorded in the dark too, so the score report counts an unlit room as seen.
  w.lastDescribedRoom = w.currentRoom;
  room.seen = true;
}

void ListContents(Game& game, int location, int level) {
  if (ItemCountAt(game, location) < 1 || game.world.header.lastNoun < kFirstNoun || level > kMaxListingLevel) return;
  for (int n = kFirstNoun; n <= game.world.header.lastNoun; ++n) {
    const NounRecord& noun = NounAt(std::as_const(game), n);
    if (noun.location != location) continue;
    PageBeforeLine(game);
    std::string line(WordText::Cut(std::string(2 * level, ' ')).view());
    line += noun.shortDescription.view();
    if (level == 1 && noun.position != "none") line += " (" + noun.position + ")";
    if (level > 1) line += " (in the " + DisplayName(game, location) + ")";
    line += ' ';
    WriteLine(game, line);
    ++game.console.linesSincePause;
    if (noun.open && !InsideItself(game, n)) ListContents(game, n, level + 1);
  }
}

void ListCreatures(Game& game, int room) {
  for (const Int16 c : CreaturesAt(game, room)) {
    const CreatureRecord& creature = CreatureAt(std::as_const(game), c);
    PageBeforeLine(game);
    WriteLine(game, "  " + creature.shortDescription);
    ++game.console.linesSincePause;
  }
}

// The parsed command keeps LOOK as its verb afterwards, so a caller that needs the old verb must
// read it first.
void DescribeAsLook(Game& game) {
  game.parser.command.verb = "LOOK";
  DescribeRoom(game);
}

}  // namespace yol
