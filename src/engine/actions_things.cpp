#include "engine/actions_things.h"

#include <array>
#include <utility>

#include "world/placement.h"

namespace yol {
namespace {

ObjectNumber Here(const TokenCall& c) { return c.game.world.currentRoom; }
// A redirection rewrites the words of the call but leaves this number as it was, so the noun
// actions still move the noun of the sentence.
ObjectNumber TheNoun(const TokenCall& c) { return c.game.parser.command.nounNum; }

Flow Put(const TokenCall& c, int thing, int place) {
  PutThing(c.game, thing, place);
  return Flow::kGoOn;
}

Flow SendToVar(const TokenCall& c) {
  // The index is checked before the array is read. With P2 = 4 and variables[4] = 12, thing P1
  // goes to place 12.
  if (!IsVariable(c.p2)) return Flow::kGoOn;
  return Put(c, c.p1, c.game.world.variables[c.p2]);
}
Flow CarryVar(const TokenCall& c) {
  if (!IsVariable(c.p1)) return Flow::kGoOn;
  return Put(c, c.game.world.variables[c.p1], kCarried);
}
Flow Carry(const TokenCall& c) { return Put(c, c.p1, kCarried); }
Flow Wear(const TokenCall& c) { return Put(c, c.p1, kWorn); }
Flow PutHere(const TokenCall& c) { return Put(c, c.p1, Here(c)); }
Flow CarryNoun(const TokenCall& c) { return Put(c, TheNoun(c), kCarried); }
Flow WearNoun(const TokenCall& c) { return Put(c, TheNoun(c), kWorn); }
Flow NounHere(const TokenCall& c) { return Put(c, TheNoun(c), Here(c)); }

// Every noun whose own Location is the place (not its contents) moves on.
Flow MoveAllAt(const TokenCall& c, int from, int to, int above_points = -32769) {
  if (!IsPlace(c.game, to)) return Flow::kGoOn;
  for (int n = kFirstNoun; n <= c.game.world.header.lastNoun; ++n) {
    const NounRecord& noun = NounAt(std::as_const(c.game), n);
    if (noun.location == from && noun.points > above_points) PutThing(c.game, n, to);
  }
  return Flow::kGoOn;
}
Flow DropAllCarried(const TokenCall& c) { return MoveAllAt(c, kCarried, Here(c)); }
Flow DropAllWorn(const TokenCall& c) { return MoveAllAt(c, kWorn, Here(c)); }
Flow Send(const TokenCall& c) { return Put(c, c.p1, c.p2); }
Flow SendNoun(const TokenCall& c) { return Put(c, TheNoun(c), c.p1); }
Flow SendTreasures(const TokenCall& c) { return MoveAllAt(c, kCarried, c.p1, -1); }
Flow SendTreasuresAbove(const TokenCall& c) { return MoveAllAt(c, kCarried, c.p1, c.p2); }
Flow MoveContents(const TokenCall& c) { return MoveAllAt(c, c.p1, c.p2); }
Flow Destroy(const TokenCall& c) { return Put(c, c.p1, kNowhere); }
Flow DestroyNoun(const TokenCall& c) { return Put(c, TheNoun(c), kNowhere); }

// Both places are taken before either thing moves.
Flow Swap(const TokenCall& c) {
  // Both numbers are tested first, so that one bad number moves neither thing.
  if (!IsThing(c.game, c.p1) || !IsThing(c.game, c.p2)) return Flow::kGoOn;
  const ObjectNumber a = LocationOf(c.game, c.p1);
  const ObjectNumber b = LocationOf(c.game, c.p2);
  PutThing(c.game, c.p1, b);
  PutThing(c.game, c.p2, a);
  return Flow::kGoOn;
}
Flow SendToThing(const TokenCall& c) {
  if (!IsThing(c.game, c.p2)) return Flow::kGoOn;
  // The target is where the other thing is, not the other thing itself: if that lies in a box,
  // this one goes into the same box.
  return Put(c, c.p1, LocationOf(c.game, c.p2));
}
Flow SendNounToThing(const TokenCall& c) {
  if (!IsThing(c.game, c.p1)) return Flow::kGoOn;
  return Put(c, TheNoun(c), LocationOf(c.game, c.p1));
}

template <auto Field, bool Value>
Flow SetParameterNoun(const TokenCall& c) {
  if (IsNoun(c.game, c.p1)) NounAt(c.game, c.p1).*Field = Value;
  return Flow::kGoOn;
}
template <auto Field, bool Value>
Flow SetSentenceNoun(const TokenCall& c) {
  if (IsNoun(c.game, TheNoun(c))) NounAt(c.game, TheNoun(c)).*Field = Value;
  return Flow::kGoOn;
}

using N = NounRecord;
// Rows may share a function: DO_DROP_HERE, DO_PLACE_HERE and DO_BRING_HERE all run PutHere, which
// does not ask where the thing was before. A row added without raising the size fails to compile.
constexpr std::array<ActionEntry, 32> kEntries = {{
    {98, "DO_SEND_TO_VAR", SendToVar},
    {99, "DO_CARRY_VAR", CarryVar},
    {101, "DO_CARRY", Carry},
    {102, "DO_WEAR", Wear},
    {103, "DO_DROP_HERE", PutHere},
    {104, "DO_PLACE_HERE", PutHere},
    {105, "DO_CARRY_NOUN", CarryNoun},
    {106, "DO_WEAR_NOUN", WearNoun},
    {107, "DO_DROP_NOUN_HERE", NounHere},
    {108, "DO_PLACE_NOUN_HERE", NounHere},
    {109, "DO_DROP_ALL_CARRIED", DropAllCarried},
    {110, "DO_DROP_ALL_WORN", DropAllWorn},
    {112, "DO_BRING_HERE", PutHere},
    {113, "DO_SEND", Send},
    {114, "DO_BRING_NOUN_HERE", NounHere},
    {115, "DO_SEND_NOUN", SendNoun},
    {116, "DO_SEND_TREASURES", SendTreasures},
    {117, "DO_SEND_TREASURES_ABOVE", SendTreasuresAbove},
    {118, "DO_MOVE_CONTENTS", MoveContents},
    {119, "DO_DESTROY", Destroy},
    {120, "DO_DESTROY_NOUN", DestroyNoun},
    {121, "DO_SWAP", Swap},
    {122, "DO_SEND_TO_THING", SendToThing},
    {123, "DO_SEND_NOUN_TO_THING", SendNounToThing},
    {130, "DO_OPEN", SetParameterNoun<&N::open, true>},
    {131, "DO_CLOSE", SetParameterNoun<&N::open, false>},
    {132, "DO_LOCK", SetParameterNoun<&N::locked, true>},
    {133, "DO_UNLOCK", SetParameterNoun<&N::locked, false>},
    {134, "DO_OPEN_NOUN", SetSentenceNoun<&N::open, true>},
    {135, "DO_CLOSE_NOUN", SetSentenceNoun<&N::open, false>},
    {136, "DO_LOCK_NOUN", SetSentenceNoun<&N::locked, true>},
    {137, "DO_UNLOCK_NOUN", SetSentenceNoun<&N::locked, false>},
}};

}  // namespace

std::span<const ActionEntry> ThingActions() { return kEntries; }

void PutThing(Game& game, int thing, int place) {
  if (!IsPlace(game, place)) return;
  if (IsCreature(game, thing)) {
    // A creature's location can be written directly, but a noun has to go through MoveThing, or
    // the item counts would no longer match the locations.
    CreatureAt(game, thing).location = static_cast<Int16>(place);
  } else if (IsNoun(game, thing)) {
    MoveThing(game, thing, place);
  }
}

}  // namespace yol
