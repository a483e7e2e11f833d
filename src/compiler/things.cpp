// The rooms, nouns and creatures of a game: each block's fields into its
// record and its texts into the description file.
#include <array>

#include "compiler/compilation.h"
#include "compiler/fields.h"
#include "format/standard_verbs.h"

namespace yol::compiler {

namespace {

// A thing with synonyms answers only to the words of its synonym line, so a
// line given as words also holds the thing's own word. A line given as one
// string is stored as written.
void KeepOwnWord(Compilation& c, const Statement& s, LineText& synonyms, const WordText& name, bool as_words) {
  // The word is looked for with a blank on each side, so LAMP is not taken as present because of
  // LAMPS.
  if (!as_words || synonyms.view().find(" " + name.str() + " ") != std::string_view::npos) return;
  // No blank is put between the word and the synonyms, so the line relies on the synonyms
  // beginning with one: " LAMP" and " LANTERN " make " LAMP LANTERN ", 14 characters.
  const std::string line = " " + name.str() + synonyms.str();
  if (line.size() > 80) {
    c.d.Error(s.keyword.at, "the synonyms with the word " + name.str() + " make a line of " +
                                std::to_string(line.size()) + " characters; it holds 80");
  }
  synonyms = LineText::Cut(line);
}

// A block's name stands for the thing's word (or a room's shown name) unless
// the block gives one, so it must fit there rather than be cut.
void NameMustFit(Compilation& c, const Statement& s, std::string_view field, std::size_t capacity,
                 const std::string& what) {
  if (s.args.empty() || s.args[0].text.size() <= capacity) return;
  for (const auto& st : s.body) {
    // A block that gives the field itself never uses its name there, so the name's length no
    // longer matters. The field is compared with a lower-case keyword and must be passed in lower
    // case.
    if (LowerAscii(st.keyword.text) == field) return;
  }
  c.d.Error(s.args[0].at, "the name " + s.args[0].text + " is " + std::to_string(s.args[0].text.size()) +
                              " characters long; " + what + " holds " + std::to_string(capacity));
}

// The first argument alone decides, and a line without arguments counts as words.
bool GivenAsWords(const Statement& st) { return st.args.empty() || st.args[0].kind != TokenKind::kString; }

}  // namespace

// BuildRoom sets keyVerb and keyWords to "none" on its own, so changing them here does not change
// rooms built from a source.
RoomRecord FillerRoom() {
  RoomRecord r;
  r.name = "none";
  r.keyVerb = "none";
  r.keyWords = "none";
  return r;
}

// Leaves movable as the record has it, unlike BuildNoun, which sets it to true.
NounRecord FillerNoun() {
  NounRecord n;
  n.name = "none";
  n.adjective = " ";
  n.position = "none";
  return n;
}

CreatureRecord FillerCreature() {
  CreatureRecord c;
  c.name = "none";
  c.adjective = " ";
  return c;
}

namespace {

// Pairs each field name with a reader that writes straight into the record or its texts. The
// readers hold references, so the room, its texts and the compilation must outlive the table.
// "light" and "dark" write the same field, and "item_count" goes to the overrides under the room's
// number, not into the record.
FieldTable RoomFields(Compilation& c, RoomRecord& r, RoomTexts& t, int number) {
  FieldTable table = {
      {"name", WordField(c, r.name, false)},
      {"description", TextField(c, t.roomDescr)},
      {"help", TextField(c, t.help)},
      {"special", TextField(c, t.special)},
      {"special_to", ValueField(c, r.specialDestination, ParameterKind::kRoom, "special_to leads to a room")},
      {"special_noun", ValueField(c, r.specialNoun, ParameterKind::kNoun, "special_noun takes a noun")},
      {"locked_door", FlagField(c, r.lockedDoor)},
      {"seen", FlagField(c, r.seen)},
      {"ends_game", FlagField(c, r.endsGame)},
      {"wins_game", FlagField(c, r.winsGame)},
      {"kills_player", FlagField(c, r.killsPlayer)},
      {"points", ValueField(c, r.points)},
      {"light", ValueField(c, r.light, ParameterKind::kNoun, "a room is lit by a noun")},
      {"dark", [&r](const Statement&) { r.light = 1; }},
      {"key_verb", [&c, &r](const Statement& st) {
         // One argument that names a verb is stored under that verb's standard name. With several
         // arguments the verb is set to -1 without a lookup, and the words are stored as text.
         const int verb = st.args.size() == 1 ? VerbOf(c, st.args[0]) : -1;
         r.keyVerb = verb >= 0 ? WordText::Cut(StandardVerbName(verb)) : WordText::Cut(c.TextArgs(st, 22, true));
       }},
      {"key_words", WordListField(c, r.keyWords)},
      {"item_count", [&c, number](const Statement& st) { c.overrides.itemCounts[number] = c.ValueArg(st); }},
  };
  // An exit may have several words; each gets an entry of its own, and all of them write the same
  // element of exits.
  for (int e = 0; e < kExitCount; ++e) {
    for (const auto word : kExitWords[e]) {
      table.emplace_back(word, ValueField(c, r.exits[e], ParameterKind::kRoom, "an exit leads to a room"));
    }
  }
  return table;
}

}  // namespace

// The number counts from kFirstRoom, so it must not be below that, and the statement must have its
// name as first argument, which is read here without a check.
void BuildRoom(Compilation& c, const Statement& s, int number) {
  RoomRecord& r = c.game().rooms[number - kFirstRoom];
  RoomTexts& t = c.header().roomTexts[number - kFirstRoom];
  const Statement values = ValuesAfterName(s);
  if (values.args.empty()) NameMustFit(c, s, "name", RoomNameText::kCapacity, "a room's name");
  // A name given after the block's own name wins over it. Either one is only the starting value,
  // since a "name" field in the body is applied later.
  r.name = RoomNameText::Cut(values.args.empty() ? s.args[0].text : c.TextArgs(values, RoomNameText::kCapacity, false));
  r.keyVerb = "none";
  r.keyWords = "none";
  // Comes last, so that what the block says replaces the defaults set above.
  ApplyFields(c, s, RoomFields(c, r, t, number));
}

namespace {

// The synonym_words flag is set only when the "synonyms" reader runs, so the caller reads it after
// ApplyFields. "in" and "location" are two names for one field, and "fixed" clears the flag that
// "movable" sets.
FieldTable NounFields(Compilation& c, NounRecord& n, NounTexts& t, int number, bool& synonym_words) {
  return {
      {"word", WordField(c, n.name, true)},
      {"short", WordField(c, n.shortDescription, false)},
      {"adjective", WordField(c, n.adjective, true)},
      {"plural", FlagField(c, n.plural)},
      {"position", WordField(c, n.position, false)},
      {"has_positioned", FlagField(c, n.hasPositioned)},
      {"positioned_at", ValueField(c, n.positionedAt, ParameterKind::kNoun, "positioned_at takes a noun")},
      {"synonyms", [&c, &n, &synonym_words](const Statement& st) {
         // Giving synonyms also sets hasSynonyms, so a block needs no separate "has_synonyms" line
         // for them.
         n.synonyms = LineText::Cut(c.WordListArgs(st));
         n.hasSynonyms = true;
         synonym_words = GivenAsWords(st);
       }},
      {"has_synonyms", FlagField(c, n.hasSynonyms)},
      {"in", ValueField(c, n.location, ParameterKind::kPlace, "a noun lies in a room, a noun, a creature, carried, worn or nowhere")},
      {"location", ValueField(c, n.location, ParameterKind::kPlace, "a noun lies in a room, a noun, a creature, carried, worn or nowhere")},
      {"weight", ValueField(c, n.weight)},
      {"size", ValueField(c, n.size)},
      {"key", ValueField(c, n.key, ParameterKind::kNoun, "a key is a noun")},
      {"pushable", FlagField(c, n.pushable)},
      {"pullable", FlagField(c, n.pullable)},
      {"turnable", FlagField(c, n.turnable)},
      {"playable", FlagField(c, n.playable)},
      {"readable", FlagField(c, n.readable)},
      {"on", FlagField(c, n.on)},
      {"closable", FlagField(c, n.closable)},
      {"open", FlagField(c, n.open)},
      {"lockable", FlagField(c, n.lockable)},
      {"locked", FlagField(c, n.locked)},
      {"edible", FlagField(c, n.edible)},
      {"wearable", FlagField(c, n.wearable)},
      {"drinkable", FlagField(c, n.drinkable)},
      {"poisonous", FlagField(c, n.poisonous)},
      {"movable", FlagField(c, n.movable)},
      {"fixed", SetFlagField(n.movable, false)},
      {"light_source", FlagField(c, n.lightSource)},
      {"can_shoot", FlagField(c, n.canShoot)},
      {"shots", ValueField(c, n.shots)},
      {"points", ValueField(c, n.points)},
      {"item_count", [&c, number](const Statement& st) { c.overrides.itemCounts[number] = c.ValueArg(st); }},
      {"description", TextField(c, t.nounDescr)},
      {"push", TextField(c, t.pushDescr)},
      {"pull", TextField(c, t.pullDescr)},
      {"text", TextField(c, t.text)},
      {"turn", TextField(c, t.turnDescr)},
      {"play", TextField(c, t.playDescr)},
  };
}

}  // namespace

void BuildNoun(Compilation& c, const Statement& s, int number) {
  NounRecord& n = c.game().nouns[number - kFirstNoun];
  NounTexts& t = c.header().nounTexts[number - kFirstNoun];
  // When nothing is left after the name, the limit is the argument count itself and the check
  // passes: "lamp = 205" is three arguments with a limit of three. Otherwise the limit is 1, and
  // whatever follows the name is reported.
  c.NoMoreArgs(s, ValuesAfterName(s).args.empty() ? s.args.size() : 1);
  NameMustFit(c, s, "word", WordText::kCapacity, "a noun's word");
  // The block's name becomes the word in capitals, and stays so unless a "word" field replaces it.
  n.name = WordText::Cut(UpperAscii(s.args[0].text));
  n.adjective = " ";
  n.position = "none";
  // Nouns can be moved unless the block says otherwise, so this must stand before ApplyFields, or
  // "fixed" would be undone.
  n.movable = true;
  bool synonym_words = false;
  ApplyFields(c, s, NounFields(c, n, t, number, synonym_words));
  // Has to follow ApplyFields: a "word" field may have changed the name, and the flag is known
  // only then. Without a "synonyms" line the flag stays false and nothing is added.
  KeepOwnWord(c, s, n.synonyms, n.name, synonym_words);
}

namespace {

// Works as NounFields does, with the same flag for the caller, but a creature has a single text,
// its description.
FieldTable CreatureFields(Compilation& c, CreatureRecord& k, DescriptionRange& text, int number,
                          bool& synonym_words) {
  return {
      {"word", WordField(c, k.name, true)},
      {"short", WordField(c, k.shortDescription, false)},
      {"adjective", WordField(c, k.adjective, true)},
      {"synonyms", [&c, &k, &synonym_words](const Statement& st) {
         k.synonyms = LineText::Cut(c.WordListArgs(st));
         k.hasSynonyms = true;
         synonym_words = GivenAsWords(st);
       }},
      {"has_synonyms", FlagField(c, k.hasSynonyms)},
      {"follows", FlagField(c, k.follows)},
      {"in", ValueField(c, k.location, ParameterKind::kPlace, "a creature is in a room, a noun, a creature, carried, worn or nowhere")},
      {"location", ValueField(c, k.location, ParameterKind::kPlace, "a creature is in a room, a noun, a creature, carried, worn or nowhere")},
      {"weapon", ValueField(c, k.weapon, ParameterKind::kNoun, "a weapon is a noun")},
      {"hostile", FlagField(c, k.hostile)},
      {"points", ValueField(c, k.points)},
      {"attack_count", ValueField(c, k.attackCount)},
      {"attack_threshold", ValueField(c, k.attackThreshold)},
      {"time_threshold", ValueField(c, k.timeThreshold)},
      {"time_counter", ValueField(c, k.timeCounter)},
      {"gender", [&c, &k](const Statement& st) {
         // Without an argument the gender keeps the value it had.
         if (!c.NeedArgs(st, 1)) return;
         c.NoMoreArgs(st, 1);
         const Token& g = st.args[0];
         if (g.Is("thing") || g.Is("animal")) {
           k.gender = 0;
         } else if (g.Is("female")) {
           k.gender = 1;
         } else if (g.Is("male")) {
           k.gender = 2;
         } else if (g.kind == TokenKind::kNumber && g.number >= 0 && g.number <= 255) {
           k.gender = static_cast<std::uint8_t>(g.number);
         } else {
           c.d.Error(g.at, "a gender is thing, animal, female or male");
         }
       }},
      {"item_count", [&c, number](const Statement& st) { c.overrides.itemCounts[number] = c.ValueArg(st); }},
      {"description", TextField(c, text)},
  };
}

}  // namespace

// Follows the order of BuildNoun: defaults from the block's name, then the fields, then the
// creature's own word added to its synonyms.
void BuildCreature(Compilation& c, const Statement& s, int number) {
  CreatureRecord& k = c.game().creatures[number - kFirstCreature];
  DescriptionRange& text = c.header().creatureTexts[number - kFirstCreature];
  c.NoMoreArgs(s, ValuesAfterName(s).args.empty() ? s.args.size() : 1);
  NameMustFit(c, s, "word", WordText::kCapacity, "a creature's word");
  k.name = WordText::Cut(UpperAscii(s.args[0].text));
  k.adjective = " ";
  bool synonym_words = false;
  ApplyFields(c, s, CreatureFields(c, k, text, number, synonym_words));
  KeepOwnWord(c, s, k.synonyms, k.name, synonym_words);
}

// Builds the same tables the compiler reads blocks with, over records that are thrown away, so the
// names always match the fields accepted. No reader is run, and the names are copied out before
// the records go. For "room" the list also holds every exit word; a block that is none of the
// three gives an empty list.
std::vector<std::string> FieldNames(std::string_view block) {
  Diagnostics d;
  Compilation c(d);
  RoomRecord room;
  RoomTexts room_texts;
  NounRecord noun;
  NounTexts noun_texts;
  CreatureRecord creature;
  DescriptionRange creature_text;
  bool words = false;
  FieldTable table;
  if (block == "room") table = RoomFields(c, room, room_texts, kFirstRoom);
  if (block == "noun") table = NounFields(c, noun, noun_texts, kFirstNoun, words);
  if (block == "creature") table = CreatureFields(c, creature, creature_text, kFirstCreature, words);
  std::vector<std::string> names;
  for (const auto& [name, reader] : table) names.emplace_back(name);
  return names;
}

}  // namespace yol::compiler
