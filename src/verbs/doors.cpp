#include "verbs/doors.h"

#include <string>
#include <string_view>
#include <utility>

#include "console/output.h"
#include "parser/nouns.h"
#include "text/words.h"
#include "verbs/pieces.h"
#include "verbs/taking.h"
#include "world/placement.h"

namespace yol {
namespace {

// The answers about the room's own door, by the room's LockedDoor flag.
struct DoorAnswer {
  std::string_view locked;
  std::string_view open;
};

constexpr DoorAnswer kOpenDoor = {"You try your best, but the door won't open!",
                                  "Open what door? There isn't any closed door here!"};
constexpr DoorAnswer kCloseDoor = {"The door is already closed!", "None of the doors here seem to be closable!"};
constexpr DoorAnswer kUnlockDoor = {"Nice try, but you can't seem to unlock the door.",
                                    "All the doors here are already open!"};
constexpr DoorAnswer kLockDoor = {"The door is already locked!", "You can't lock these doors!"};

void AnswerForDoor(Game& game, const DoorAnswer& answer) {
  WriteLine(game, RoomAt(game, game.world.currentRoom).lockedDoor ? answer.locked : answer.open);
}

// The word means the room's door unless a noun of that name lies here.
// Mended: the word's own number is used rather than the sentence's, so that
// a noun called door met by an ALL walk is handled as that noun.
bool MeansRoomDoor(Game& game, const WordText& word) {
  return IsDoorWord(word) && ResolvedLocation(game, ResolveNoun(game, word)) != game.world.currentRoom;
}

// The flags of opening and locking; a creature has none of them.
struct Fastening {
  bool closable = false, open = false, lockable = false, locked = false;
  ObjectNumber key = 0;
};

Fastening FasteningOf(const Game& game, int n) {
  if (!IsNoun(game, n)) return {};
  const NounRecord& r = NounAt(game, n);
  return {r.closable, r.open, r.lockable, r.locked, r.key};
}

// Whether k is the noun that fits n's lock. Mended: no key at all never fits,
// so a lock whose Key is 0 does not open "with" an empty object.
bool IsKeyOf(const Game& game, int n, int k) { return IsNoun(game, k) && FasteningOf(game, n).key == k; }

// The ALL forms: every present noun with the flag, in number order, by its
// name. Mended: a noun called ALL is handled as itself, not as a second walk
// that would never end. Mended: each noun is the sentence's noun while it is
// handled, so that its name gives exactly it even when several nouns share
// the name; the sentence is given back as it was after the walk.
template <typename Handle>
void ForEachPresent(Game& game, bool Fastening::*flag, std::string_view nothing, Handle handle) {
  ParsedCommand& c = game.parser.command;
  const WordText sentence_noun = c.noun;
  const ObjectNumber sentence_noun_num = c.nounNum;
  bool any = false;
  for (int n = kFirstNoun; n <= game.world.header.lastNoun; ++n) {
    if (!IsPresent(game, n) || !(FasteningOf(game, n).*flag)) continue;
    any = true;
    const WordText name = NounAt(std::as_const(game), n).name;
    c.noun = name;
    c.nounNum = static_cast<ObjectNumber>(n);
    handle(name);
  }
  c.noun = sentence_noun;
  c.nounNum = sentence_noun_num;
  if (!any) WriteLine(game, nothing);
}

void OpenOne(Game& game, const WordText& noun, const WordText& preposition, const WordText& object) {
  if (MeansRoomDoor(game, noun)) {
    AnswerForDoor(game, kOpenDoor);
    return;
  }
  const int n = NumberOf(game, noun);
  const int k = NumberOf(game, object, WordRole::kObject);
  const std::string word = LowerCase(noun);
  const std::string key_word = LowerCase(object);
  const std::string adjective = DisplayAdjective(game, n).str();
  if (!preposition.empty() && preposition != "WITH") {
    WriteLine(game, "I'm not sure what you mean by that.");
    return;
  }
  if (!IsPresent(game, n)) {
    WritePieces(game, {"There ", IsAreWord(game, n), " no ", adjective, " ", word, " here."});
    return;
  }
  if (!object.empty() && !IsPresent(game, k)) {
    WritePieces(game, {"There ", IsAreWord(game, k), " no ", key_word, " here."});
    return;
  }
  const Fastening f = FasteningOf(game, n);
  if (!f.closable) {
    WritePieces(game, {"There doesn't seem to be any way to open the ", word, "."});
    return;
  }
  if (f.open) {
    WritePieces(game, {"The ", adjective, " ", word, " ", IsAreWord(game, n), " already open!"});
    return;
  }
  if (f.locked) {
    if (preposition.empty()) {
      WritePieces(game, {"You need to unlock ", ItThemWord(game, n), " first!"});
    } else if (IsKeyOf(game, n, k)) {
      // OPEN ... WITH the key unlocks and opens at once; the key need only be here.
      NounAt(game, n).locked = false;
      NounAt(game, n).open = true;
      WritePieces(game, {"You have opened the ", adjective, " ", word, " with the ", key_word, "."});
    } else {
      WritePieces(game, {"You can't open the ", word, " with the ", key_word, "!"});
    }
    return;
  }
  NounAt(game, n).open = true;
  WritePieces(game, {"The ", adjective, " ", word, " ", IsAreWord(game, n), " now open."});
}

void CloseOne(Game& game, const WordText& noun) {
  const int n = NumberOf(game, noun);
  const std::string word = LowerCase(noun);
  const std::string adjective = DisplayAdjective(game, n).str();
  if (!IsPresent(game, n)) {
    if (IsDoorWord(noun)) {
      AnswerForDoor(game, kCloseDoor);
    } else {
      WritePieces(game, {"The ", adjective, " ", word, " ", IsAreWord(game, n), " not here!"});
    }
    return;
  }
  const Fastening f = FasteningOf(game, n);
  if (!f.closable) {
    WritePieces(game, {"The ", word, " can't be closed!"});
    return;
  }
  if (!f.open) {
    WritePieces(game, {"The ", word, " isn't open!"});
    return;
  }
  NounAt(game, n).open = false;
  WritePieces(game, {"The ", adjective, " ", word, " ", IsAreWord(game, n), " now closed."});
}

// LOCK and UNLOCK are twins: the same tests with their own words.
struct LockingVerb {
  bool locks;
  const DoorAnswer& door;
  std::string_view toolText;
  std::string_view notLockableText;
  std::string_view cannotText;
  std::string_view doneText;
  std::string_view doneWithText;
};

const LockingVerb kUnlock = {false,
                             kUnlockDoor,
                             "Perhaps, you need to specify a tool to unlock the ",
                             " can't be locked or unlocked!",
                             "You can't seem to unlock the ",
                             "You have now unlocked the ",
                             ", using the "};
const LockingVerb kLock = {true,
                           kLockDoor,
                           "Perhaps, you need to specify a tool to lock the ",
                           " can't be locked!",
                           "You can't seem to lock the ",
                           "You have now locked the ",
                           " securely with the "};

void LockOrUnlockOne(Game& game, const LockingVerb& v, const WordText& noun, const WordText& preposition,
                     const WordText& object) {
  const int n = NumberOf(game, noun);
  const int k = NumberOf(game, object, WordRole::kObject);
  const std::string word = LowerCase(noun);
  const std::string key_word = LowerCase(object);
  if (MeansRoomDoor(game, noun)) {
    AnswerForDoor(game, v.door);
    return;
  }
  if (preposition != "WITH") {
    WriteLine(game, "What a strange request!  I really can't figure out what you mean by that.");
    WritePieces(game, {v.toolText, word, " with."});
    game.parser.command.failed = true;  // the rest of the line is dropped
    return;
  }
  const std::string adjective = DisplayAdjective(game, n).str();
  if (!IsPresent(game, n)) {
    WritePieces(game, {"The ", adjective, " ", word, " ", IsAreWord(game, n), " not here."});
    return;
  }
  // Only a key in the hands serves; a worn key or one in a closed noun does not.
  if (ResolvedLocation(game, k) != kCarried) {
    WritePieces(game, {"You aren't carrying the ", key_word, "!"});
    return;
  }
  const Fastening f = FasteningOf(game, n);
  if (!f.lockable) {
    WritePieces(game, {"The ", word, v.notLockableText});
    return;
  }
  if (v.locks && f.locked) {
    WritePieces(game, {"The ", word, " ", IsAreWord(game, n), " already locked!"});
    return;
  }
  if (!v.locks && !f.locked) {
    WritePieces(game, {"The ", word, " isn't locked!"});
    return;
  }
  if (f.open) {
    if (v.locks) {
      WritePieces(game,
                  {"The ", adjective, " ", word, " has to be closed before you can lock ", ItThemWord(game, n), "!"});
    } else {
      WritePieces(game, {"The ", word, " ", IsAreWord(game, n), " open. Why unlock ", ItThemWord(game, n), "?"});
    }
    return;
  }
  if (!IsKeyOf(game, n, k)) {
    WritePieces(game, {v.cannotText, word, " with the ", key_word, "."});
    return;
  }
  NounAt(game, n).locked = v.locks;
  WritePieces(game, {v.doneText, adjective, " ", word, v.doneWithText, key_word, "."});
}

void LockOrUnlock(Game& game, const LockingVerb& v, const WordText& noun, const WordText& preposition,
                  const WordText& object) {
  if (noun == "ALL") {
    ForEachPresent(game, &Fastening::lockable,
                   v.locks ? "There's nothing here to lock!" : "There's nothing here to unlock!",
                   [&](const WordText& name) { LockOrUnlockOne(game, v, name, preposition, object); });
    return;
  }
  LockOrUnlockOne(game, v, noun, preposition, object);
}

}  // namespace

bool IsDoorWord(std::string_view upper_word) { return upper_word == "DOOR" || upper_word == "DOORS"; }

void OpenObject(Game& game, const WordText& noun, const WordText& preposition, const WordText& object) {
  if (MeansRoomDoor(game, noun)) {
    AnswerForDoor(game, kOpenDoor);
    return;
  }
  if (noun == "ALL") {
    ForEachPresent(game, &Fastening::closable, "There's nothing here to open!",
                   [&](const WordText& name) { OpenOne(game, name, preposition, object); });
    return;
  }
  OpenOne(game, noun, preposition, object);
}

void CloseObject(Game& game, const WordText& noun) {
  if (noun == "ALL") {
    ForEachPresent(game, &Fastening::closable, "There's nothing here to close!",
                   [&](const WordText& name) { CloseOne(game, name); });
    return;
  }
  CloseOne(game, noun);
}

void LockObject(Game& game, const WordText& noun, const WordText& preposition, const WordText& object) {
  LockOrUnlock(game, kLock, noun, preposition, object);
}

void UnlockObject(Game& game, const WordText& noun, const WordText& preposition, const WordText& object) {
  LockOrUnlock(game, kUnlock, noun, preposition, object);
}

}  // namespace yol
