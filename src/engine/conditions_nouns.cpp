#include "engine/conditions_nouns.h"

#include <array>

#include "parser/nouns.h"
#include "world/placement.h"

namespace yol {
namespace {

ObjectNumber TheNoun(const TokenCall& c) { return c.game.parser.command.nounNum; }

// A test of a noun record's field (of the record or of its saved part);
// false when the number names no noun.
template <auto Field, bool Wanted>
bool NounHas(const Game& game, int n) {
  return IsNoun(game, n) && NounAt(game, n).*Field == Wanted;
}
template <auto Field, bool Wanted>
bool ParameterNoun(const TokenCall& c) {
  return NounHas<Field, Wanted>(c.game, c.p1);
}
template <auto Field, bool Wanted>
bool SentenceNoun(const TokenCall& c) {
  return NounHas<Field, Wanted>(c.game, TheNoun(c));
}

bool Following(const TokenCall& c) { return IsCreature(c.game, c.p1) && CreatureAt(c.game, c.p1).follows; }

template <typename Test>
bool NounAtPlace(const TokenCall& c, Test test) {
  // The test sees the resolved location and is not called for a number that names no thing, so
  // IF_NOUN_NOWHERE and IF_NOUN_IN_GAME can both be false.
  return IsThing(c.game, TheNoun(c)) && test(ResolvedLocation(c.game, TheNoun(c)));
}
bool NounAtHand(const TokenCall& c) { return IsThing(c.game, TheNoun(c)) && IsPresent(c.game, TheNoun(c)); }
bool NounWorn(const TokenCall& c) { return NounAtPlace(c, [](int at) { return at == kWorn; }); }
bool NounCarried(const TokenCall& c) { return NounAtPlace(c, [](int at) { return at == kCarried; }); }
bool NounNowhere(const TokenCall& c) { return NounAtPlace(c, [](int at) { return at == kNowhere; }); }
bool NounInGame(const TokenCall& c) { return NounAtPlace(c, [](int at) { return at != kNowhere; }); }
bool NounLyingHere(const TokenCall& c) {
  return NounAtPlace(c, [&](int at) { return at == c.game.world.currentRoom; });
}
// Unlike the tests above, this compares the raw location: a noun in a box is at the box, not at
// the room the box stands in.
bool NounLocationEq(const TokenCall& c) {
  return IsThing(c.game, TheNoun(c)) && LocationOf(c.game, TheNoun(c)) == c.p1;
}

// Comparisons of the sentence's noun's Points and Weight with P1.
template <auto Field, int Sign>
bool NounCompare(const TokenCall& c) {
  if (!IsNoun(c.game, TheNoun(c))) return false;
  const int value = NounAt(c.game, TheNoun(c)).*Field;
  // Sign picks the comparison at compile time: 0 for equal, 1 for greater, -1 for less. A noun of
  // weight 10 against P1 = 10 satisfies only IF_NOUN_WEIGHT_EQ.
  if constexpr (Sign == 0) return value == c.p1;
  if constexpr (Sign > 0) return value > c.p1;
  return value < c.p1;
}

// Only the numbers are compared, with no check that they name a noun, so P1 = 0 holds when the
// sentence's number is 0.
bool NounEq(const TokenCall& c) { return TheNoun(c) == c.p1; }
bool ObjectEq(const TokenCall& c) { return c.game.parser.command.objectNum == c.p1; }
// The words the player typed, not the words of the call: in the every-turn
// pass these still test the sentence.
bool NounIsCreature(const TokenCall& c) { return IsCreatureWord(c.game, c.game.parser.command.noun); }
bool ObjectIsCreature(const TokenCall& c) { return IsCreatureWord(c.game, c.game.parser.command.object); }

using N = NounRecord;
// The interpreter takes a token from the low byte of a stream word, so these numbers must stay
// within 0 to 255, and changing one changes the meaning of existing commands.
constexpr std::array<ConditionEntry, 38> kEntries = {{
    {21, "IF_ON", ParameterNoun<&N::on, true>},
    {22, "IF_OFF", ParameterNoun<&N::on, false>},
    {23, "IF_FOLLOWING", Following},
    {24, "IF_OPEN", ParameterNoun<&N::open, true>},
    {25, "IF_CLOSED", ParameterNoun<&N::open, false>},
    {26, "IF_LOCKED", ParameterNoun<&N::locked, true>},
    {27, "IF_UNLOCKED", ParameterNoun<&N::locked, false>},
    {28, "IF_EDIBLE", ParameterNoun<&N::edible, true>},
    {29, "IF_DRINKABLE", ParameterNoun<&N::drinkable, true>},
    {30, "IF_POISONOUS", ParameterNoun<&N::poisonous, true>},
    {31, "IF_MOVABLE", ParameterNoun<&N::movable, true>},
    {32, "IF_NOUN_AT_HAND", NounAtHand},
    {33, "IF_NOUN_WORN", NounWorn},
    {34, "IF_NOUN_CARRIED", NounCarried},
    {35, "IF_NOUN_NOWHERE", NounNowhere},
    {36, "IF_NOUN_IN_GAME", NounInGame},
    {37, "IF_NOUN_LYING_HERE", NounLyingHere},
    {38, "IF_NOUN_LOCATION_EQ", NounLocationEq},
    {39, "IF_NOUN_ON", SentenceNoun<&N::on, true>},
    {40, "IF_NOUN_OFF", SentenceNoun<&N::on, false>},
    {41, "IF_NOUN_OPEN", SentenceNoun<&N::open, true>},
    {42, "IF_NOUN_CLOSED", SentenceNoun<&N::open, false>},
    {43, "IF_NOUN_LOCKED", SentenceNoun<&N::locked, true>},
    {44, "IF_NOUN_UNLOCKED", SentenceNoun<&N::locked, false>},
    {45, "IF_NOUN_EDIBLE", SentenceNoun<&N::edible, true>},
    {46, "IF_NOUN_DRINKABLE", SentenceNoun<&N::drinkable, true>},
    {47, "IF_NOUN_POISONOUS", SentenceNoun<&N::poisonous, true>},
    {48, "IF_NOUN_MOVABLE", SentenceNoun<&N::movable, true>},
    {49, "IF_NOUN_POINTS_EQ", NounCompare<&N::points, 0>},
    {50, "IF_NOUN_POINTS_GT", NounCompare<&N::points, 1>},
    {51, "IF_NOUN_POINTS_LT", NounCompare<&N::points, -1>},
    {52, "IF_NOUN_WEIGHT_EQ", NounCompare<&N::weight, 0>},
    {53, "IF_NOUN_WEIGHT_GT", NounCompare<&N::weight, 1>},
    {54, "IF_NOUN_WEIGHT_LT", NounCompare<&N::weight, -1>},
    {80, "IF_NOUN_EQ", NounEq},
    {81, "IF_OBJECT_EQ", ObjectEq},
    {87, "IF_NOUN_IS_CREATURE", NounIsCreature},
    {88, "IF_OBJECT_IS_CREATURE", ObjectIsCreature},
}};

}  // namespace

std::span<const ConditionEntry> NounConditions() { return kEntries; }

}  // namespace yol
