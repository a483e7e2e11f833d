#include "compiler/reference.h"

#include "compiler/compilation.h"
#include "compiler/parameter_kinds.h"
#include "compiler/verb_forms.h"
#include "format/tokens.h"
#include "format/standard_verbs.h"

namespace yol::compiler {

// One entry can cover several keywords that share a description, with the names joined by commas
// in one string. Entries of a block must stay together, because FieldReference starts a new table
// whenever the block changes: a noun entry placed among the creatures would cut their table in
// two. The order within a block is the order of the printed rows. The fields are views of string
// literals, so an entry made from a temporary string would be left dangling.
const std::vector<FieldDoc>& FieldDocs() {
  static const std::vector<FieldDoc> docs = {
      {"room", "name", "string of 30", "the block's name", "shown on the status line and in the \"<< name >>\" headings"},
      {"room", "description", "text", "none", "shown on arrival (every arrival while VERBOSE) and for LOOK"},
      {"room", "help", "text", "none", "shown for HELP here"},
      {"room", "special", "text", "none", "shown when a special move brings the player here"},
      {"room", "north, n, south, s, east, e, west, w", "room", "none", "where the exit leads"},
      {"room", "northeast, ne, northwest, nw, southeast, se, southwest, sw", "room", "none", "where the exit leads"},
      {"room", "up, u, down, d, enter, in, exit, out", "room", "none", "where the exit leads (LEAVE is EXIT)"},
      {"room", "special_to", "room", "none",
       "where a special move leads: the magic word (verb MAGIC_WORD) or handling special_noun"},
      {"room", "special_noun", "noun", "none: the magic word moves",
       "the noun whose TURN, PUSH, PULL, PLAY or CHANGE_LOCATIONS (when it is turnable, pushable, ...) moves the "
       "player to special_to"},
      {"room", "locked_door", "yes or no", "no",
       "a locked door is here: the answers to OPEN, UNLOCK, GET and EXAMINE DOOR say so; it blocks no exit"},
      {"room", "seen", "yes or no", "no", "the room counts as seen (and scores) from the start"},
      {"room", "wins_game", "yes or no", "no", "being here at the end of a sentence wins the game"},
      {"room", "ends_game", "yes or no", "no", "being here at the end of a sentence ends the game, without victory"},
      {"room", "kills_player", "yes or no", "no", "being here at the end of a sentence kills the player"},
      {"room", "points", "number", "0", "scored once the room has been seen"},
      {"room", "light", "noun or number", "0: lit",
       "lit only while that noun is carried or lies here (on or not); 1 is `dark`"},
      {"room", "dark", "nothing", "lit", "lit only while a switched-on light_source is carried or lies here"},
      {"room", "key_verb", "verb", "none", "the verb that the room's key_words stand for"},
      {"room", "key_words", "words", "none", "words that mean key_verb while the player is here"},
      {"room", "item_count", "number", "counted", "the things here at the start; counted from the `in` fields"},
      {"noun", "word", "word of 22", "the block's name", "the word the player types for it"},
      {"noun", "adjective", "word of 22", "none", "the word that tells it from nouns of the same word"},
      {"noun", "short", "string of 80", "empty", "its line in room listings; shown when it has no description"},
      {"noun", "in, location", "place", "nowhere", "where it is at the start"},
      {"noun", "weight", "number", "0", "what it weighs; the player carries 100 at most"},
      {"noun", "size", "number", "0", "how bulky it is; the player carries 100 at most"},
      {"noun", "points", "number", "0",
       "counted while it is carried, worn, in the player's room or in the treasure room"},
      {"noun", "key", "noun", "none", "the noun that locks and unlocks it"},
      {"noun", "shots", "number", "0", "shots left in a noun that can_shoot"},
      {"noun", "synonyms", "words", "none", "more words it answers to, besides its own word"},
      {"noun", "has_synonyms", "yes or no", "yes when synonyms are given", "whether the synonyms are used"},
      {"noun", "position", "string of 22", "none", "where it was put, shown after its short line (PUT sets it)"},
      {"noun", "has_positioned", "yes or no", "no", "another noun is positioned at it"},
      {"noun", "positioned_at", "noun", "none", "the noun it was put at"},
      {"noun", "fixed", "nothing", "takeable", "it cannot be taken"},
      {"noun", "movable", "yes or no", "yes", "it can be taken (`fixed` is movable no)"},
      {"noun", "pushable, pullable, turnable, playable", "yes or no", "no",
       "PUSH, PULL, TURN, PLAY show its text (and may make the special move)"},
      {"noun", "readable", "yes or no", "no", "READ shows its text"},
      {"noun", "light_source", "yes or no", "no", "lights a dark room while it is on"},
      {"noun", "on", "yes or no", "no", "a light source is switched on (LIGHT, EXTINGUISH)"},
      {"noun", "closable, open, lockable, locked", "yes or no", "no",
       "OPEN, CLOSE, LOCK and UNLOCK; the contents of an open noun are seen and reached"},
      {"noun", "edible, drinkable, poisonous", "yes or no", "no", "EAT, DRINK; poisonous ones kill"},
      {"noun", "wearable", "yes or no", "no", "WEAR and REMOVE"},
      {"noun", "can_shoot", "yes or no", "no", "a weapon that FIRE shoots while it has shots"},
      {"noun", "plural", "yes or no", "no", "messages say \"are\" and \"them\""},
      {"noun", "item_count", "number", "counted", "the things in it at the start; counted from the `in` fields"},
      {"noun", "description", "text", "its short line", "shown for EXAMINE, followed by the contents when open"},
      {"noun", "text", "text", "its short line", "shown for READ"},
      {"noun", "push, pull, turn, play", "text", "its short line", "shown for PUSH, PULL, TURN, PLAY"},
      {"creature", "word", "word of 22", "the block's name", "the word the player types for it"},
      {"creature", "adjective", "word of 22", "none", "as for nouns"},
      {"creature", "short", "string of 80", "empty", "its line under the room's description"},
      {"creature", "in, location", "place", "nowhere", "where it is at the start"},
      {"creature", "synonyms", "words", "none", "more words it answers to"},
      {"creature", "has_synonyms", "yes or no", "yes when synonyms are given", "whether the synonyms are used"},
      {"creature", "gender", "thing, animal, female, male", "thing", "the pronouns: it, she, he"},
      {"creature", "follows", "yes or no", "no", "it goes along when the player leaves its room"},
      {"creature", "hostile", "yes or no", "no", "it attacks the player (with the thresholds below)"},
      {"creature", "weapon", "noun", "none", "the one noun that kills it, thrown or fired"},
      {"creature", "attack_threshold", "number", "0",
       "a hostile creature in the player's lit room kills once attacked this many times in vain; 0 kills at the "
       "end of the first turn"},
      {"creature", "time_threshold", "number", "0: never",
       "a hostile creature kills the player after this many turns with the player in its lit room, warning on the "
       "two turns before"},
      {"creature", "attack_count", "number", "0", "failed attacks so far"},
      {"creature", "time_counter", "number", "0", "turns counted towards time_threshold"},
      {"creature", "points", "number", "0", "counted while it is in the player's room"},
      {"creature", "item_count", "number", "counted", "the things it holds at the start"},
      {"creature", "description", "text", "its short line", "shown for EXAMINE"},
  };
  return docs;
}

// Walks the token numbers from 0 and joins four sources on that number: the parameter counts, the
// kinds, the names and the meanings. All of them must cover kTokenCount entries.
std::string TokenReference() {
  const auto counts = BuildTokenParameterCounts();
  const ParameterKinds& kinds = TokenParameterKinds();
  std::string out = "| No. | Token | Values | Words | In play |\n| --- | --- | --- | --- | --- |\n";
  for (int t = 0; t < kTokenCount; ++t) {
    std::string values;
    // Only as many kinds are shown as the token has parameters, which keeps the filler kinds of
    // the table out of the output. The count must not exceed 2, the number of kinds stored for a
    // token.
    for (int p = 0; p < counts[t]; ++p) {
      // The conversion to std::string is needed for the joining, as a literal and a string_view
      // have no plus operator between them here.
      values += (p > 0 ? ", " : "") + std::string(KindShortName(kinds[t][p]));
    }
    // The Words column counts the token itself and its values, hence the 1 added. A token with the
    // parameters thing and place shows "thing, place" and 3; one without parameters shows "-" and
    // 1.
    out += "| " + std::to_string(t) + " | " + std::string(kTokenNames[t]) + " | " + (values.empty() ? "-" : values) +
           " | " + std::to_string(1 + counts[t]) + " | " + std::string(TokenMeaning(t)) + " |\n";
  }
  return out;
}

// Lists the standard verbs, numbers 0 to 55, one row each, and then a single row for the 50 verbs
// a game can define, 56 to 105.
std::string VerbReference() {
  std::string out = "| No. | Verb | The player may also type |\n| --- | --- | --- |\n";
  // The limit is written as a plain number and has to agree with the first number in the closing
  // row below.
  for (int v = 0; v < 56; ++v) {
    const std::string name = StandardVerbName(v);
    std::string forms;
    // The forms are searched afresh for each verb, so they need not be sorted by verb; within a
    // row they keep the order of the list. The match is on the exact name, case included, so a
    // form whose verb is spelled differently from StandardVerbName appears in no row.
    for (const auto& f : BuiltInVerbForms()) {
      if (f.verb == name) forms += (forms.empty() ? "" : ", ") + std::string(f.typed);
    }
    out += "| " + std::to_string(v) + " | " + name + " | " + (forms.empty() ? "-" : forms) + " |\n";
  }
  // Fixed text, not drawn from a table: a change to the number of verbs must be made here by hand.
  out += "| 56-105 | DUMMY_VERB1 to DUMMY_VERB50 | the game's own verbs, made with `verb` |\n";
  return out;
}

// Turns the flat list into one table per block by watching for a change of the block name.
std::string FieldReference() {
  std::string out;
  // Starts empty, which no entry's block is, so the first entry always opens a table.
  std::string_view block;
  for (const auto& f : FieldDocs()) {
    if (f.block != block) {
      block = f.block;
      // A blank line goes before every table but the first, since Markdown needs it to end the
      // table above.
      out += std::string(out.empty() ? "" : "\n") + "| " + std::string(block) +
             " field | Takes | When left out | In play |\n| --- | --- | --- | --- |\n";
    }
    out += "| " + std::string(f.names) + " | " + std::string(f.value) + " | " + std::string(f.given) + " | " +
           std::string(f.meaning) + " |\n";
  }
  return out;
}

std::string WarningReference() {
  std::string out = "| Warning | Warns of |\n| --- | --- |\n";
  for (const auto& w : WarningDocs()) out += "| `" + std::string(w.name) + "` | " + std::string(w.about) + " |\n";
  return out;
}

}  // namespace yol::compiler
