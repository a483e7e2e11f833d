/*
 * Carries out the actions that change numbers and marks in the world: variables, flags, counters,
 * bonus points and the end marks of the current room. Every handler returns kGoOn, even when a
 * number is out of range and nothing was changed. Writes to variables all pass through
 * SetVariable, which checks the index and wraps the value to 16 bits.
 */
#include "engine/actions_state.h"

#include <array>

namespace yol {
namespace {

World& W(const TokenCall& c) { return c.game.world; }

// The value arrives as long long so that callers can add or subtract first and only the stored
// result wraps: 32767 plus 1 is kept as -32768.
Flow SetVariable(const TokenCall& c, int variable, long long value) {
  if (IsVariable(variable)) W(c).variables[variable] = Wrap16(value);
  return Flow::kGoOn;
}

Flow VarGetsRoom(const TokenCall& c) { return SetVariable(c, c.p1, W(c).currentRoom); }
// Reads the parsed command, not the words of the call, so the pass for ANY still gets the number
// of the sentence's noun.
Flow VarGetsNoun(const TokenCall& c) { return SetVariable(c, c.p1, c.game.parser.command.nounNum); }
Flow VarGetsObject(const TokenCall& c) { return SetVariable(c, c.p1, c.game.parser.command.objectNum); }

Flow AddPoints(const TokenCall& c) {
  W(c).bonusScore = Wrap16(W(c).bonusScore + c.p1);
  return Flow::kGoOn;
}
Flow SubPoints(const TokenCall& c) {
  W(c).bonusScore = Wrap16(W(c).bonusScore - c.p1);
  return Flow::kGoOn;
}

Flow FlagSet(const TokenCall& c) {
  if (IsFlag(c.p1)) W(c).flags[c.p1] = true;
  return Flow::kGoOn;
}
Flow FlagClear(const TokenCall& c) {
  if (IsFlag(c.p1)) W(c).flags[c.p1] = false;
  return Flow::kGoOn;
}
Flow FlagToggle(const TokenCall& c) {
  if (IsFlag(c.p1)) W(c).flags[c.p1] = !W(c).flags[c.p1];
  return Flow::kGoOn;
}
// A started counter grows by one after every parsed sentence.
Flow CounterStart(const TokenCall& c) {
  // Starting a counter that already runs sets it back to 1; 0 means stopped.
  if (IsCounter(c.p1)) W(c).counters[c.p1] = 1;
  return Flow::kGoOn;
}
Flow CounterStop(const TokenCall& c) {
  if (IsCounter(c.p1)) W(c).counters[c.p1] = 0;
  return Flow::kGoOn;
}

// The value of a variable named by a parameter, or nothing.
bool VariableValue(const TokenCall& c, int variable, long long& value) {
  // On false, value is left untouched, so callers must test the result before using it.
  if (!IsVariable(variable)) return false;
  value = W(c).variables[variable];
  return true;
}

Flow VarSet(const TokenCall& c) { return SetVariable(c, c.p1, c.p2); }
Flow VarAdd(const TokenCall& c) {
  long long v = 0;
  return VariableValue(c, c.p1, v) ? SetVariable(c, c.p1, v + c.p2) : Flow::kGoOn;
}
Flow VarSub(const TokenCall& c) {
  long long v = 0;
  return VariableValue(c, c.p1, v) ? SetVariable(c, c.p1, v - c.p2) : Flow::kGoOn;
}
Flow VarAddVar(const TokenCall& c) {
  long long a = 0, b = 0;
  // Both operands are read before the write, so naming one variable twice doubles it; if either
  // index is invalid, nothing is stored.
  return VariableValue(c, c.p1, a) && VariableValue(c, c.p2, b) ? SetVariable(c, c.p1, a + b) : Flow::kGoOn;
}
Flow VarSubVar(const TokenCall& c) {
  long long a = 0, b = 0;
  return VariableValue(c, c.p1, a) && VariableValue(c, c.p2, b) ? SetVariable(c, c.p1, a - b) : Flow::kGoOn;
}
// A number from 0 to P2.
Flow VarRandom(const TokenCall& c) {
  if (!IsVariable(c.p1)) return Flow::kGoOn;
  // The bound passed is one past the highest result: P2 of 5 asks for Random(6), giving 0 to 5.
  return SetVariable(c, c.p1, c.game.Random(c.p2 + 1));
}
// The words of the call: in the every-turn pass they are "ANY", which gives 0.
Flow VarFromNounWord(const TokenCall& c) { return SetVariable(c, c.p1, WordAsNumber(c.noun)); }
Flow VarFromObjectWord(const TokenCall& c) { return SetVariable(c, c.p1, WordAsNumber(c.object)); }

Flow WinHere(const TokenCall& c) {
  // Marks the room's record rather than setting gameWon, so the actions after this one still run.
  RoomAt(c.game, W(c).currentRoom).winsGame = true;
  return Flow::kGoOn;
}
Flow EndHere(const TokenCall& c) {
  RoomAt(c.game, W(c).currentRoom).endsGame = true;
  return Flow::kGoOn;
}

constexpr std::array<ActionEntry, 20> kEntries = {{
    {94, "DO_VAR_GETS_ROOM", VarGetsRoom},
    {95, "DO_VAR_GETS_NOUN", VarGetsNoun},
    {96, "DO_VAR_GETS_OBJECT", VarGetsObject},
    {139, "DO_ADD_POINTS", AddPoints},
    {140, "DO_SUB_POINTS", SubPoints},
    {154, "DO_FLAG_SET", FlagSet},
    {155, "DO_FLAG_CLEAR", FlagClear},
    {156, "DO_FLAG_TOGGLE", FlagToggle},
    {157, "DO_COUNTER_START", CounterStart},
    {158, "DO_COUNTER_STOP", CounterStop},
    {159, "DO_VAR_SET", VarSet},
    {160, "DO_VAR_ADD", VarAdd},
    {161, "DO_VAR_SUB", VarSub},
    {162, "DO_VAR_ADD_VAR", VarAddVar},
    {163, "DO_VAR_SUB_VAR", VarSubVar},
    {164, "DO_VAR_RANDOM", VarRandom},
    {165, "DO_VAR_FROM_NOUN_WORD", VarFromNounWord},
    {166, "DO_VAR_FROM_OBJECT_WORD", VarFromObjectWord},
    {167, "DO_WIN_HERE", WinHere},
    {168, "DO_END_HERE", EndHere},
}};

int DigitValue(char ch, int base) {
  // 99 lies above either base, so a character that is no digit fails the last test; so does 'A' in
  // base 10, since its value is 10.
  int value = 99;
  if (ch >= '0' && ch <= '9') value = ch - '0';
  if (ch >= 'A' && ch <= 'F') value = ch - 'A' + 10;
  if (ch >= 'a' && ch <= 'f') value = ch - 'a' + 10;
  return value < base ? value : -1;
}

}  // namespace

std::span<const ActionEntry> StateActions() { return kEntries; }

// Accepts leading blanks, one sign, then '$' for hexadecimal, in that order: "-$1F" gives -31. Any
// other character, even a trailing blank, makes the whole word 0.
Int16 WordAsNumber(std::string_view word) {
  std::size_t at = word.find_first_not_of(' ');
  if (at == std::string_view::npos) return 0;
  bool negative = false;
  if (word[at] == '+' || word[at] == '-') negative = word[at++] == '-';
  int base = 10;
  if (at < word.size() && word[at] == '$') {
    base = 16;
    ++at;
  }
  // A sign or '$' with no digits after it counts as 0.
  if (at >= word.size()) return 0;
  std::uint32_t value = 0;  // only the low 16 bits are kept
  for (; at < word.size(); ++at) {
    const int digit = DigitValue(word[at], base);
    if (digit < 0) return 0;
    // Masking at each step keeps a long row of digits from overflowing: 70000 becomes 4464, and
    // 65535 comes out of Wrap16 as -1.
    value = (value * static_cast<std::uint32_t>(base) + static_cast<std::uint32_t>(digit)) & 0xFFFFu;
  }
  return Wrap16(negative ? -static_cast<long long>(value) : static_cast<long long>(value));
}

}  // namespace yol
