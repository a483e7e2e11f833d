/*
 * Turns a verb number into its name, from a table for the first 56 numbers and by arithmetic for
 * the rest up to kLastVerb.
 */
#include "format/standard_verbs.h"

#include <array>
#include <string_view>

namespace yol {
namespace {

// The position is the verb number, so the order is fixed: NORTH at 1 to SPECIAL at 13 must match
// the movement range in the header.
constexpr std::array<std::string_view, 56> kBuiltInVerbs = {
    "ANY",        "NORTH",   "SOUTH",   "EAST",      "WEST",    "SOUTHEAST",        "SOUTHWEST", "NORTHEAST",
    "NORTHWEST",  "UP",      "DOWN",    "ENTER",     "EXIT",    "SPECIAL",          "THROW",     "OPEN",
    "CLOSE",      "LOCK",    "UNLOCK",  "LOOK",      "EXAMINE", "CHANGE_LOCATIONS", "READ",      "EAT",
    "DRINK",      "SCORE",   "ATTACK",  "WAIT",      "YELL",    "PUT",              "QUIT",      "TELL",
    "INVENTORY",  "GET",     "ASK",     "TURN",      "PUSH",    "PULL",             "PLAY",      "LIST",
    "SHOW",       "DROP",    "LIST_EXITS", "BRIEF",  "VERBOSE", "SAVE",             "RESTORE",   "LIGHT",
    "EXTINGUISH", "FIRE",    "HELP",    "WEAR",      "REMOVE",  "SCRIPT",           "UNSCRIPT",  "MAGIC_WORD",
};

}  // namespace

std::string StandardVerbName(int v) {
  if (v < 0 || v > kLastVerb) return "none";
  if (v < static_cast<int>(kBuiltInVerbs.size())) return std::string(kBuiltInVerbs[v]);
  // The place-holder verbs in two interleaved runs: 56 DUMMY_VERB1, 57
  // DUMMY_VERB26, 58 DUMMY_VERB2, ... 105 DUMMY_VERB50.
  const int k = (v - 56) / 2;
  // Even distances from 56 count up from 1, odd ones from 26: 104 gives k = 24 and DUMMY_VERB25,
  // 105 the same k and DUMMY_VERB50.
  return "DUMMY_VERB" + std::to_string((v - 56) % 2 == 0 ? k + 1 : k + 26);
}

}  // namespace yol
