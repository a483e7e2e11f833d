/*
 * Maps short or alternative words a player may type to the verbs they stand for. One fixed table
 * serves both functions: the whole list, phrases included, and a lookup for single words that
 * scans it from the front.
 */
#include "compiler/verb_forms.h"

#include <array>

namespace yol::compiler {
namespace {

// The size must match the entries: too small does not compile, too large leaves empty forms at the
// end. No verb on the right is also typed on the left, so one lookup is enough.
constexpr std::array<VerbForm, 43> kForms = {{
    {"N", "NORTH"},         {"S", "SOUTH"},          {"E", "EAST"},          {"W", "WEST"},
    {"NE", "NORTHEAST"},    {"NW", "NORTHWEST"},     {"SE", "SOUTHEAST"},    {"SW", "SOUTHWEST"},
    {"U", "UP"},            {"D", "DOWN"},           {"LEAVE", "EXIT"},      {"GO IN", "ENTER"},
    {"GO INTO", "ENTER"},   {"L", "LOOK"},           {"I", "INVENTORY"},     {"H", "HELP"},
    {"Q", "QUIT"},          {"EX", "EXAMINE"},       {"INSPECT", "EXAMINE"}, {"CHECK", "EXAMINE"},
    {"LOOK AT", "EXAMINE"}, {"LOOK IN", "EXAMINE"},  {"EXT", "EXTINGUISH"},  {"PUT OUT", "EXTINGUISH"},
    {"TAKE", "GET"},        {"PICK UP", "GET"},      {"TAKE OFF", "REMOVE"}, {"CAST", "THROW"},
    {"DUMP", "THROW"},      {"SCREAM", "YELL"},      {"SHOUT", "YELL"},      {"KILL", "ATTACK"},
    {"HIT", "ATTACK"},      {"FIGHT", "ATTACK"},     {"TOUCH", "PUSH"},      {"SHOOT", "FIRE"},
    {"SHUT", "CLOSE"},      {"TALK TO", "TELL"},     {"TALK WITH", "TELL"},  {"PUT DOWN", "DROP"},
    {"PUT ON", "WEAR"},     {"PLACE", "PUT"},        {"CHANGE_LOCATION", "CHANGE_LOCATIONS"},
}};

}  // namespace

std::span<const VerbForm> BuiltInVerbForms() { return kForms; }

// The word must already be in capitals, as the comparison is exact. Phrases are passed over, so
// "TAKE" gives "GET" while "PICK UP" gives an empty view, as does an unknown word.
std::string_view BuiltInVerbFor(std::string_view upper_word) {
  for (const auto& f : BuiltInVerbForms()) {
    if (f.typed == upper_word && f.typed.find(' ') == std::string_view::npos) return f.verb;
  }
  return {};
}

}  // namespace yol::compiler
