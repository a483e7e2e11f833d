#include "engine/conditions_places.h"

#include <array>
#include <utility>

#include "world/placement.h"

namespace yol {
namespace {

const World& W(const TokenCall& c) { return c.game.world; }
ObjectNumber Room(const TokenCall& c) { return W(c).currentRoom; }

// The resolved place of a thing named by a parameter; a number that names no
// noun or creature makes the condition false.
template <typename Test>
bool ThingAt(const TokenCall& c, int thing, Test test) {
  return IsThing(c.game, thing) && test(ResolvedLocation(c.game, thing));
}

// FailsAtOnce in the interpreter makes this same comparison, by token number 0, to skip commands
// early, so a change here must be made there too.
bool RoomEq(const TokenCall& c) { return Room(c) == c.p1; }
bool RoomGt(const TokenCall& c) { return Room(c) > c.p1; }
bool RoomLt(const TokenCall& c) { return Room(c) < c.p1; }
bool FirstVisit(const TokenCall& c) { return W(c).firstVisit; }
bool NewLife(const TokenCall& c) { return W(c).newLife; }
bool Carrying(const TokenCall& c) { return W(c).carriedCount > 0; }
bool EmptyHanded(const TokenCall& c) { return W(c).carriedCount < 1; }
bool Wearing(const TokenCall& c) { return W(c).wornCount > 0; }
bool NotWearing(const TokenCall& c) { return W(c).wornCount < 1; }

// Only nouns lying directly in the player's hands count, not their contents.
bool CarryingPoints(const TokenCall& c) {
  for (int n = kFirstNoun; n <= W(c).header.lastNoun; ++n) {
    const NounRecord& noun = NounAt(std::as_const(c.game), n);
    if (noun.location == kCarried && noun.points >= c.p1) return true;
  }
  return false;
}

bool LoadEq(const TokenCall& c) { return CarriedWeight(c.game) == c.p1; }
bool LoadGt(const TokenCall& c) { return CarriedWeight(c.game) > c.p1; }
bool LoadLt(const TokenCall& c) { return CarriedWeight(c.game) < c.p1; }

bool AtHand(const TokenCall& c) { return IsThing(c.game, c.p1) && IsPresent(c.game, c.p1); }
bool Worn(const TokenCall& c) { return ThingAt(c, c.p1, [](int at) { return at == kWorn; }); }
bool Carried(const TokenCall& c) { return ThingAt(c, c.p1, [](int at) { return at == kCarried; }); }
bool Nowhere(const TokenCall& c) { return ThingAt(c, c.p1, [](int at) { return at == kNowhere; }); }
bool InGame(const TokenCall& c) { return ThingAt(c, c.p1, [](int at) { return at != kNowhere; }); }
bool LyingHere(const TokenCall& c) {
  return ThingAt(c, c.p1, [&](int at) { return at == Room(c); });
}
// The raw Location: a key in a closed box is at the box.
bool LocationEq(const TokenCall& c) { return IsThing(c.game, c.p1) && LocationOf(c.game, c.p1) == c.p2; }
bool SamePlace(const TokenCall& c) {
  // Equal resolved locations are enough, so two things that are both nowhere count as being in the
  // same place.
  return IsThing(c.game, c.p1) && IsThing(c.game, c.p2) &&
         ResolvedLocation(c.game, c.p1) == ResolvedLocation(c.game, c.p2);
}

bool AddresseeAtHand(const TokenCall& c) {
  // RunMetacommands replaces a nonzero addressee with the saved one before it runs any command, so
  // in a stream this is the saved creature; 0 means that there is none.
  const ObjectNumber addressee = c.game.parser.addressedCreature;
  return addressee != 0 && IsThing(c.game, addressee) && IsPresent(c.game, addressee);
}
// Moving a creature changes no item count, so putting one at P1 does not make this true.
bool HoldsThings(const TokenCall& c) { return ItemCountAt(c.game, c.p1) > 0; }
bool ObjectAtHand(const TokenCall& c) {
  const ObjectNumber object = c.game.parser.command.objectNum;
  return IsThing(c.game, object) && IsPresent(c.game, object);
}

constexpr std::array<ConditionEntry, 24> kEntries = {{
    {0, "IF_ROOM_EQ", RoomEq},
    {1, "IF_ROOM_GT", RoomGt},
    {2, "IF_ROOM_LT", RoomLt},
    {3, "IF_FIRST_VISIT", FirstVisit},
    {4, "IF_NEW_LIFE", NewLife},
    {5, "IF_CARRYING", Carrying},
    {6, "IF_EMPTY_HANDED", EmptyHanded},
    {7, "IF_WEARING", Wearing},
    {8, "IF_CARRYING_POINTS", CarryingPoints},
    {9, "IF_NOT_WEARING", NotWearing},
    {10, "IF_LOAD_EQ", LoadEq},
    {11, "IF_LOAD_GT", LoadGt},
    {12, "IF_LOAD_LT", LoadLt},
    {13, "IF_AT_HAND", AtHand},
    {14, "IF_WORN", Worn},
    {15, "IF_CARRIED", Carried},
    {16, "IF_NOWHERE", Nowhere},
    {17, "IF_IN_GAME", InGame},
    {18, "IF_LYING_HERE", LyingHere},
    {19, "IF_LOCATION_EQ", LocationEq},
    {20, "IF_SAME_PLACE", SamePlace},
    {78, "IF_ADDRESSEE_AT_HAND", AddresseeAtHand},
    {82, "IF_HOLDS_THINGS", HoldsThings},
    {89, "IF_OBJECT_AT_HAND", ObjectAtHand},
}};

}  // namespace

std::span<const ConditionEntry> PlaceConditions() { return kEntries; }

}  // namespace yol
