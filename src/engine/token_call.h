// What one condition or action of a metacommand sees: the game, its token
// number and parameters, the words of the interpreter's call and whether the
// trace is on. Conditions and actions are kept in tables indexed by token
// number, one small function per token, grouped by family.
#pragma once

#include <span>
#include <string_view>

#include "world/game.h"

namespace yol {

struct TokenCall {
  Game& game;
  int token = 0;
  Int16 p1 = 0;
  Int16 p2 = 0;
  // The verb, noun and object words of the interpreter's call ("ANY" in the
  // every-turn pass).
  const WordText& verb;
  const WordText& noun;
  const WordText& object;
  bool trace = false;
};

// What an action asks of the interpreter once it has done its work.
enum class Flow {
  kGoOn,          // the next item of the command
  kNextCommand,   // the rest of this command is skipped
  kStopCommands,  // no further command of this call runs
  kEndTurn,       // as kStopCommands, and the built-in verbs do not run
  kRedirect,      // the sentence goes to the commands of another verb
};

using ConditionTest = bool (*)(const TokenCall&);
using ActionRun = Flow (*)(const TokenCall&);

struct ConditionEntry {
  int token;
  std::string_view name;
  ConditionTest test;
};

struct ActionEntry {
  int token;
  std::string_view name;
  ActionRun run;
};

// Range tests for the parameters of conditions and actions: a parameter
// that names no entry of its table makes a condition false and an action do
// nothing.
inline bool IsThing(const Game& game, int n) { return IsNoun(game, n) || IsCreature(game, n); }
// Where a noun or creature can be put: nowhere, carried, worn, a room, or
// inside a noun or creature.
inline bool IsPlace(const Game& game, int n) {
  return n == kNowhere || n == kCarried || n == kWorn || IsRoom(game, n) || IsThing(game, n);
}
inline bool IsFlag(int n) { return n >= 0 && n < kFlagCount; }
inline bool IsCounter(int n) { return n >= 0 && n < kCounterCount; }
inline bool IsVariable(int n) { return n >= 0 && n < kVariableCount; }
inline bool IsMessage(int n) { return n >= 1 && n <= kMaxMessages; }

}  // namespace yol
