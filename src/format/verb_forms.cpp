#include "format/verb_forms.h"

#include <deque>
#include <string>
#include <vector>

namespace yol {
namespace {

constexpr std::array<VerbAbbreviation, 17> kAbbreviations = {{
    {"E", "EAST"},
    {"S", "SOUTH"},
    {"N", "NORTH"},
    {"W", "WEST"},
    {"U", "UP"},
    {"D", "DOWN"},
    {"L", "LOOK"},
    {"I", "INVENTORY"},
    {"H", "HELP"},
    {"Q", "QUIT"},
    {"EX", "EXAMINE"},
    {"NE", "NORTHEAST"},
    {"SE", "SOUTHEAST"},
    {"NW", "NORTHWEST"},
    {"SW", "SOUTHWEST"},
    {"EXT", "EXTINGUISH"},
    {"LEAVE", "EXIT"},
}};

constexpr std::array<VerbSynonymRow, 18> kSynonyms = {{
    {{"PICK"}, {"UP"}, "GET", "PICK UP", true},
    {{"TAKE"}, {"OFF"}, "REMOVE", "TAKE OFF", true},
    {{"TAKE", "GET"}, {}, "GET", "", false},
    {{"THROW", "CAST", "DUMP"}, {}, "THROW", "", false},
    {{"SCREAM", "YELL", "SHOUT"}, {}, "YELL", "", false},
    {{"EXAMINE", "INSPECT", "CHECK"}, {}, "EXAMINE", "", false},
    {{"KILL", "ATTACK", "HIT", "FIGHT"}, {}, "ATTACK", "", false},
    {{"PUSH", "TOUCH"}, {}, "PUSH", "", false},
    {{"SHOOT", "FIRE"}, {}, "FIRE", "", false},
    {{"CLOSE", "SHUT"}, {}, "CLOSE", "", false},
    {{"LOOK"}, {"AT", "IN"}, "EXAMINE", "LOOK AT", true},
    {{"GO"}, {"IN", "INTO"}, "ENTER", "GO INTO", true},
    {{"TALK"}, {"TO"}, "TELL", "TALK TO", true},
    {{"TALK"}, {"WITH"}, "TELL", "TALK WITH", true},
    {{"PUT"}, {"DOWN"}, "DROP", "PUT DOWN", true},
    {{"PUT"}, {"ON"}, "WEAR", "PUT ON", true},
    {{"PUT"}, {"OUT"}, "EXTINGUISH", "PUT OUT", true},
    {{"PUT", "PLACE"}, {}, "PUT", "", false},
}};

}  // namespace

std::span<const VerbAbbreviation> VerbAbbreviations() { return kAbbreviations; }
std::span<const VerbSynonymRow> VerbSynonymRows() { return kSynonyms; }

std::span<const VerbForm> VerbForms() {
  struct Table {
    std::deque<std::string> words;  // the two-word forms, kept where the views can see them
    std::vector<VerbForm> forms;
  };
  static const Table table = [] {
    Table t;
    for (const VerbAbbreviation& a : kAbbreviations) t.forms.push_back({a.typed, a.verb});
    for (const VerbSynonymRow& row : kSynonyms) {
      for (std::string_view first : row.first) {
        if (first.empty()) continue;
        if (row.second[0].empty()) {
          if (first != row.verb) t.forms.push_back({first, row.verb});
          continue;
        }
        for (std::string_view second : row.second) {
          if (second.empty()) continue;
          t.forms.push_back({t.words.emplace_back(std::string(first) + " " + std::string(second)), row.verb});
        }
      }
    }
    t.forms.push_back({kLastVerbForm.typed, kLastVerbForm.verb});
    return t;
  }();
  return table.forms;
}

}  // namespace yol
