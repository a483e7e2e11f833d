// What each parameter of a token names, and what the token does in play, so
// that the compiler can refuse a name of the wrong kind, the decompiler can
// show names again, and `qlnmake --tokens` can print the language's tokens.
#pragma once

#include <array>
#include <string_view>

#include "format/tokens.h"

namespace yol::compiler {

enum class ParameterKind : char {
  kNumber,    // a plain number: points, a weight, a value, a direction
  kPlace,     // a room, noun or creature, or carried, worn, nowhere
  kThing,     // a noun or creature: something that can be moved
  kRoom,
  kNoun,
  kCreature,
  kMessage,
  kQuestion,
  kFlag,
  kCounter,
  kVariable,
};

using ParameterKinds = std::array<std::array<ParameterKind, 2>, kTokenCount>;

// Built once; indexed by token number, then parameter 0 or 1.
const ParameterKinds& TokenParameterKinds();

// What a parameter of the kind takes, for messages: "a room", "a noun or creature".
std::string_view KindWanted(ParameterKind kind);
// The short name of a kind in the token table: "room", "thing", "number".
std::string_view KindShortName(ParameterKind kind);

// Whether a number names what the kind takes: a room 2 to 199, a noun 200 to
// 299, a creature 300 to 399, a place any of these or 0, 1, 1000. Numbers of
// the other kinds always fit.
bool NumberFitsKind(ParameterKind kind, int number);

// One line on what the token tests or does in play.
std::string_view TokenMeaning(int token);

}  // namespace yol::compiler
