/*
 * Tests light, flags, score, turns, counters, variables, the player's answers and chance. The
 * numeric templates share Compare, so their EQ, GT and LT forms differ only in the Sign argument.
 * Tests that index flags, counters or variables check the index first and give false when it is
 * out of range. The random tests draw a number and the yes/no tests put a question whenever they
 * run, so their place in a command matters.
 */
#include "engine/conditions_state.h"

#include <array>

#include "console/input.h"
#include "narration/room_description.h"
#include "parser/vocabulary.h"
#include "world/score.h"

namespace yol {
namespace {

const World& W(const TokenCall& c) { return c.game.world; }

// -1, 0 or 1 compared against P1 (or P2): the three forms EQ, GT and LT.
template <int Sign>
bool Compare(int value, int against) {
  if constexpr (Sign == 0) return value == against;
  if constexpr (Sign > 0) return value > against;
  return value < against;
}

bool Lit(const TokenCall& c) { return RoomIsLit(c.game); }
bool RoomNeedsLight(const TokenCall& c) { return RoomAt(c.game, W(c).currentRoom).light > 0; }
bool FlagSet(const TokenCall& c) { return IsFlag(c.p1) && W(c).flags[c.p1]; }
// A number that is no flag makes this false as well as FlagSet, so it is not the same as NOT
// IF_FLAG_SET.
bool FlagClear(const TokenCall& c) { return IsFlag(c.p1) && !W(c).flags[c.p1]; }

template <int Sign>
bool Score(const TokenCall& c) {
  return Compare<Sign>(TotalScore(c.game), c.p1);
}
template <int Sign>
bool Number(const TokenCall& c) {
  return Compare<Sign>(W(c).enteredNumber, c.p1);
}
bool AnswerRight(const TokenCall& c) { return W(c).answerCorrect; }
bool AnswerWrong(const TokenCall& c) { return !W(c).answerCorrect; }
template <int Sign>
bool Turns(const TokenCall& c) {
  return Compare<Sign>(W(c).turnCount, c.p1);
}
template <int Sign>
bool Counter(const TokenCall& c) {
  // P1 picks the counter and P2 is the value compared: with P1 = 3 and P2 = 10, IF_COUNTER_GT
  // holds once counters[3] is 11 or more.
  return IsCounter(c.p1) && Compare<Sign>(W(c).counters[c.p1], c.p2);
}
template <int Sign>
bool Variable(const TokenCall& c) {
  return IsVariable(c.p1) && Compare<Sign>(W(c).variables[c.p1], c.p2);
}
bool VarLtVar(const TokenCall& c) {
  return IsVariable(c.p1) && IsVariable(c.p2) && W(c).variables[c.p1] < W(c).variables[c.p2];
}
// A number from 0 to P2, drawn anew for every test.
bool VarLtRandom(const TokenCall& c) {
  // With P2 = 5 the draw is 0 to 5, so a variable at 5 or more never passes and one at 0 fails
  // only on a draw of 0.
  return IsVariable(c.p1) && W(c).variables[c.p1] < c.game.Random(c.p2 + 1);
}
bool AddresseeEq(const TokenCall& c) { return c.game.parser.addressedCreature == c.p1; }
// The draw runs from 0 to 99: P1 = 30 passes on 0 to 29, 100 passes every time and 0 never does.
bool Percent(const TokenCall& c) { return c.p1 > c.game.Random(100); }
// Each test asks anew; an answer that is neither yes nor no makes both false.
bool PlayerSaysYes(const TokenCall& c) { return AskYesNo(c.game) == 'Y'; }
// After an OR, RunStream goes on testing the group whatever the earlier terms gave, so the
// question is put even when the result is already settled.
bool PlayerSaysNo(const TokenCall& c) { return AskYesNo(c.game) == 'N'; }
bool MovementVerb(const TokenCall& c) { return IsMovementVerb(c.game, c.game.parser.command.verb); }

constexpr std::array<ConditionEntry, 28> kEntries = {{
    {55, "IF_LIT", Lit},
    {56, "IF_ROOM_NEEDS_LIGHT", RoomNeedsLight},
    {57, "IF_FLAG_SET", FlagSet},
    {58, "IF_FLAG_CLEAR", FlagClear},
    {59, "IF_SCORE_EQ", Score<0>},
    {60, "IF_SCORE_GT", Score<1>},
    {61, "IF_SCORE_LT", Score<-1>},
    {62, "IF_NUMBER_EQ", Number<0>},
    {63, "IF_NUMBER_GT", Number<1>},
    {64, "IF_NUMBER_LT", Number<-1>},
    {65, "IF_ANSWER_RIGHT", AnswerRight},
    {66, "IF_ANSWER_WRONG", AnswerWrong},
    {67, "IF_TURNS_EQ", Turns<0>},
    {68, "IF_TURNS_GT", Turns<1>},
    {69, "IF_TURNS_LT", Turns<-1>},
    {70, "IF_COUNTER_EQ", Counter<0>},
    {71, "IF_COUNTER_GT", Counter<1>},
    {72, "IF_COUNTER_LT", Counter<-1>},
    {73, "IF_VAR_EQ", Variable<0>},
    {74, "IF_VAR_GT", Variable<1>},
    {75, "IF_VAR_LT", Variable<-1>},
    {76, "IF_VAR_LT_VAR", VarLtVar},
    {77, "IF_VAR_LT_RANDOM", VarLtRandom},
    {79, "IF_ADDRESSEE_EQ", AddresseeEq},
    {83, "IF_PERCENT", Percent},
    {84, "IF_PLAYER_SAYS_YES", PlayerSaysYes},
    {85, "IF_PLAYER_SAYS_NO", PlayerSaysNo},
    {86, "IF_MOVEMENT_VERB", MovementVerb},
}};

}  // namespace

std::span<const ConditionEntry> StateConditions() { return kEntries; }

}  // namespace yol
