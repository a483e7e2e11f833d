// The words a player may type for the built-in verbs besides their names:
// abbreviations, standard synonyms and two-word forms. The parser turns them
// into the verb before any command is matched, so a command answers the
// verb, never the word typed; the compiler lists them and warns of a game
// word that one of them would take.
#pragma once

#include <array>
#include <span>
#include <string_view>

namespace yol {

// A word that stands for a verb wherever it is typed ("N" for NORTH).
struct VerbAbbreviation {
  std::string_view typed, verb;
};
std::span<const VerbAbbreviation> VerbAbbreviations();

// A built-in synonym or two-word verb: the first row whose first word (and
// second word, where one is given) fits applies.
struct VerbSynonymRow {
  std::array<std::string_view, 4> first;
  std::array<std::string_view, 2> second;  // none: any second word
  std::string_view verb;
  std::string_view typed;  // what the player is told was typed; empty: the first word as typed
  bool removeSecond;
};
std::span<const VerbSynonymRow> VerbSynonymRows();

// The word taken for a verb last of all, after the game's own synonyms.
inline constexpr VerbAbbreviation kLastVerbForm = {"CHANGE_LOCATION", "CHANGE_LOCATIONS"};

// Every form as typed (upper case; two words for a two-word form) with the
// verb it stands for: the abbreviations, then the rows' words in their
// order, then the last form; a verb's own name is not among them.
struct VerbForm {
  std::string_view typed;
  std::string_view verb;
};
std::span<const VerbForm> VerbForms();

}  // namespace yol
