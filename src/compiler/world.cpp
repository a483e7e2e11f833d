// The declaration pass, the rooms, nouns and creatures, and the statements of
// the game as a whole (header values, messages, questions, verb synonyms).
#include <array>

#include "compiler/compilation.h"
#include "compiler/fields.h"
#include "compiler/text_layout.h"
#include "format/format_error.h"
#include "parser/vocabulary.h"

namespace yol::compiler {
namespace {

constexpr std::array<std::pair<std::string_view, SymbolKind>, 8> kDeclaring = {{
    {"room", SymbolKind::kRoom},
    {"noun", SymbolKind::kNoun},
    {"creature", SymbolKind::kCreature},
    {"message", SymbolKind::kMessage},
    {"question", SymbolKind::kQuestion},
    {"flag", SymbolKind::kFlag},
    {"counter", SymbolKind::kCounter},
    {"variable", SymbolKind::kVariable},
}};

// The statement without its name and "= N": what is left are its values.
Statement ValuesAfterName(const Statement& s) {
  Statement rest = s;
  std::size_t skip = s.args.empty() ? 0 : 1;
  if (s.args.size() >= 3 && s.args[1].kind == TokenKind::kEquals) skip = 3;
  rest.args.erase(rest.args.begin(), rest.args.begin() + static_cast<long>(std::min(skip, rest.args.size())));
  return rest;
}

// The number the statement's name was given, 0 when the name was refused
// (it may then name something of another kind, declared before).
int NumberOf(const Compilation& c, const Statement& s, SymbolKind kind) {
  if (s.args.empty() || s.args[0].kind != TokenKind::kWord) return 0;
  const Symbol* symbol = c.Find(s.args[0].text);
  return symbol == nullptr || symbol->kind != kind || symbol->at.line != s.args[0].at.line ? 0 : symbol->number;
}

RoomRecord FillerRoom() {
  RoomRecord r;
  r.name = "none";
  r.keyVerb = "none";
  r.keyWords = "none";
  return r;
}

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

void BuildRoom(Compilation& c, const Statement& s, int number) {
  RoomRecord& r = c.game().rooms[number - kFirstRoom];
  RoomTexts& t = c.header().roomTexts[number - kFirstRoom];
  const Statement values = ValuesAfterName(s);
  r.name = values.args.empty() ? s.args[0].text : c.TextArgs(values, 30, false);
  r.keyVerb = "none";
  r.keyWords = "none";
  FieldTable table = {
      {"name", WordField(c, r.name, false)},
      {"description", TextField(c, t.roomDescr)},
      {"help", TextField(c, t.help)},
      {"special", TextField(c, t.special)},
      {"special_to", ValueField(c, r.specialDestination)},
      {"special_noun", ValueField(c, r.specialNoun)},
      {"locked_door", FlagField(c, r.lockedDoor)},
      {"seen", FlagField(c, r.seen)},
      {"ends_game", FlagField(c, r.endsGame)},
      {"wins_game", FlagField(c, r.winsGame)},
      {"kills_player", FlagField(c, r.killsPlayer)},
      {"points", ValueField(c, r.points)},
      {"light", ValueField(c, r.light)},
      {"dark", [&r](const Statement&) { r.light = 1; }},
      {"key_verb", [&c, &r](const Statement& st) {
         const int verb = st.args.size() == 1 ? VerbOf(c, st.args[0]) : -1;
         r.keyVerb = verb >= 0 ? WordText(StandardVerbName(verb)) : WordText(c.TextArgs(st, 22, true));
       }},
      {"key_words", WordListField(c, r.keyWords)},
      {"item_count", [&c, number](const Statement& st) { c.overrides.itemCounts[number] = c.ValueArg(st); }},
  };
  static constexpr std::array<std::array<std::string_view, 2>, kExitCount> kExitWords = {{
      {"north", "n"}, {"south", "s"}, {"east", "e"}, {"west", "w"}, {"northeast", "ne"}, {"northwest", "nw"},
      {"southeast", "se"}, {"southwest", "sw"}, {"up", "u"}, {"down", "d"}, {"enter", "in"}, {"exit", "out"},
  }};
  for (int e = 0; e < kExitCount; ++e) {
    for (const auto word : kExitWords[e]) table.emplace_back(word, ValueField(c, r.exits[e]));
  }
  ApplyFields(c, s, table);
}

void BuildNoun(Compilation& c, const Statement& s, int number) {
  NounRecord& n = c.game().nouns[number - kFirstNoun];
  NounTexts& t = c.header().nounTexts[number - kFirstNoun];
  c.NoMoreArgs(s, ValuesAfterName(s).args.empty() ? s.args.size() : 1);
  n.name = UpperAscii(s.args[0].text);
  n.adjective = " ";
  n.position = "none";
  n.movable = true;
  const FieldTable table = {
      {"word", WordField(c, n.name, true)},
      {"short", WordField(c, n.shortDescription, false)},
      {"adjective", WordField(c, n.adjective, true)},
      {"plural", FlagField(c, n.plural)},
      {"position", WordField(c, n.position, false)},
      {"has_positioned", FlagField(c, n.hasPositioned)},
      {"positioned_at", ValueField(c, n.positionedAt)},
      {"synonyms", [&c, &n](const Statement& st) {
         n.synonyms = c.WordListArgs(st);
         n.hasSynonyms = true;
       }},
      {"has_synonyms", FlagField(c, n.hasSynonyms)},
      {"in", ValueField(c, n.location)},
      {"location", ValueField(c, n.location)},
      {"weight", ValueField(c, n.weight)},
      {"size", ValueField(c, n.size)},
      {"key", ValueField(c, n.key)},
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
  ApplyFields(c, s, table);
}

void BuildCreature(Compilation& c, const Statement& s, int number) {
  CreatureRecord& k = c.game().creatures[number - kFirstCreature];
  DescriptionRange& text = c.header().creatureTexts[number - kFirstCreature];
  c.NoMoreArgs(s, ValuesAfterName(s).args.empty() ? s.args.size() : 1);
  k.name = UpperAscii(s.args[0].text);
  k.adjective = " ";
  const FieldTable table = {
      {"word", WordField(c, k.name, true)},
      {"short", WordField(c, k.shortDescription, false)},
      {"adjective", WordField(c, k.adjective, true)},
      {"synonyms", [&c, &k](const Statement& st) {
         k.synonyms = c.WordListArgs(st);
         k.hasSynonyms = true;
       }},
      {"has_synonyms", FlagField(c, k.hasSynonyms)},
      {"follows", FlagField(c, k.follows)},
      {"in", ValueField(c, k.location)},
      {"location", ValueField(c, k.location)},
      {"weapon", ValueField(c, k.weapon)},
      {"hostile", FlagField(c, k.hostile)},
      {"points", ValueField(c, k.points)},
      {"attack_count", ValueField(c, k.attackCount)},
      {"attack_threshold", ValueField(c, k.attackThreshold)},
      {"time_threshold", ValueField(c, k.timeThreshold)},
      {"time_counter", ValueField(c, k.timeCounter)},
      {"gender", [&c, &k](const Statement& st) {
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
  ApplyFields(c, s, table);
}

void CheckBaseName(Compilation& c, const Statement& s) {
  if (!c.NeedArgs(s, 1)) return;
  c.NoMoreArgs(s, 1);
  const std::string name = UpperAscii(s.args[0].text);
  bool good = !name.empty() && name.size() <= 22;
  for (char ch : name) good = good && static_cast<unsigned char>(ch) > ' ' && ch != '/' && ch != '\\' && ch != ':';
  if (!good) {
    c.d.Error(s.args[0].at, "a game's name is the base name of its files: 1 to 8 letters or digits");
    return;
  }
  c.result->baseName = name;
}

// Verb synonym lines: the words of every statement for a verb, in order.
struct SynonymLines {
  std::map<int, std::vector<std::string>> words;
  std::map<int, std::string> exact;
};

void AddSynonyms(Compilation& c, SynonymLines& lines, int verb, const Statement& s, std::size_t first) {
  if (s.args.size() > first && s.args[first].kind == TokenKind::kString) {
    lines.exact[verb] = c.TextArgs(s, 80, false, first);
    return;
  }
  for (std::size_t k = first; k < s.args.size(); ++k) lines.words[verb].push_back(UpperAscii(s.args[k].text));
}

void BuildTopLevel(Compilation& c, const Statement& s, SynonymLines& synonyms) {
  const std::string key = LowerAscii(s.keyword.text);
  GameHeader& h = c.header();
  const auto set_override = [&](std::optional<Int16>& field) { field = c.ValueArg(s); };
  if (key == "game") {
    CheckBaseName(c, s);
  } else if (key == "start") {
    h.startRoom = c.ValueArg(s);
    c.overrides.startGiven = true;
    c.overrides.startAt = s.at;
  } else if (key == "treasure") {
    h.treasureRoom = c.ValueArg(s);
  } else if (key == "resurrect") {
    h.resurrectionRoom = c.ValueArg(s);
    c.overrides.resurrectionGiven = true;
    c.overrides.resurrectionAt = s.at;
  } else if (key == "lives") {
    h.maxLives = c.ValueArg(s);
  } else if (key == "max_score") {
    h.maxScore = c.ValueArg(s);
  } else if (key == "room_count") {
    set_override(c.overrides.roomCount);
  } else if (key == "last_noun") {
    set_override(c.overrides.lastNoun);
  } else if (key == "last_creature") {
    set_override(c.overrides.lastCreature);
  } else if (key == "command_count") {
    set_override(c.overrides.commandCount);
  } else if (key == "carried_count") {
    set_override(c.overrides.carriedCount);
  } else if (key == "worn_count") {
    set_override(c.overrides.wornCount);
  } else if (key == "has_commands") {
    c.overrides.hasCommands = c.FlagArg(s);
  } else if (key == "intro") {
    h.intro = c.TextValue(s);
  } else if (key == "title" || key == "instructions") {
    if (!s.hasText) {
      c.d.Error(s.at, "\"" + key + "\" is followed by \"{\" and its lines");
      return;
    }
    c.NoMoreArgs(s, 0);
    (key == "title" ? c.result->title : c.result->instructions) = LayOutText(s.text, c.d);
  } else if (key == "message") {
    if (const int n = NumberOf(c, s, SymbolKind::kMessage); n > 0) h.messages[n] = c.TextValue(ValuesAfterName(s));
  } else if (key == "question") {
    const int n = NumberOf(c, s, SymbolKind::kQuestion);
    const Statement values = ValuesAfterName(s);
    if (n == 0 || !c.NeedArgs(values, 2)) return;
    c.NoMoreArgs(values, 2);
    for (int k = 0; k < 2; ++k) {
      const Token& t = values.args[k];
      if (t.kind != TokenKind::kString && t.kind != TokenKind::kWord) c.d.Error(t.at, "expected a string");
      if (t.text.size() > 80) c.d.Error(t.at, "a question or answer holds 80 characters");
    }
    h.questions[n] = values.args[0].text;
    h.answers[n] = values.args[1].kind == TokenKind::kString ? values.args[1].text : UpperAscii(values.args[1].text);
  } else if (key == "synonyms") {
    if (!c.NeedArgs(s, 1)) return;
    const int verb = VerbOf(c, s.args[0]);
    if (verb < 0) {
      c.d.Error(s.args[0].at, "\"" + s.args[0].text + "\" is not a verb of the vocabulary or of the game");
      return;
    }
    AddSynonyms(c, synonyms, verb, s, 1);
  } else if (key == "verb") {
    const Symbol* symbol = s.args.empty() ? nullptr : c.Find(s.args[0].text);
    if (symbol == nullptr || symbol->kind != SymbolKind::kVerb) return;
    const int verb = DummyVerbNumber(symbol->number);
    synonyms.words[verb].push_back(UpperAscii(s.args[0].text));
    AddSynonyms(c, synonyms, verb, s, 1);
  } else if (key == "flag" || key == "counter" || key == "variable") {
    c.NoMoreArgs(s, ValuesAfterName(s).args.empty() ? s.args.size() : 1);
  } else if (key == "lines" || key == "index" || key == "command") {
    // The description lines come first; the index and commands are built later.
  } else {
    c.d.Error(s.keyword.at, "unknown statement \"" + s.keyword.text + "\"");
  }
}

}  // namespace

void DeclareSymbols(Compilation& c, const std::vector<Statement>& statements) {
  int verbs = 0;
  for (const auto& s : statements) {
    const std::string key = LowerAscii(s.keyword.text);
    if (key == "lines") {
      if (c.overrides.rawLines) c.d.Error(s.at, "a game has one \"lines\" statement");
      c.overrides.rawLines = true;
      if (!s.hasText) c.d.Error(s.at, "\"lines\" is followed by \"{\" and the description lines");
    }
    if (key == "index") c.overrides.rawIndex = true;
    if (key == "room") c.overrides.anyRoom = true;
    if (key == "verb") {
      if (!c.NeedArgs(s, 1)) continue;
      if (StandardVerbNumber(UpperAscii(s.args[0].text)) >= 0) {
        c.d.Error(s.args[0].at, "\"" + s.args[0].text + "\" is a verb of the vocabulary already; give it synonyms");
        continue;
      }
      ++verbs;
      c.Declare(s.args[0], SymbolKind::kVerb, std::nullopt);
    }
    for (const auto& [word, kind] : kDeclaring) {
      if (key != word) continue;
      if (!c.NeedArgs(s, 1)) break;
      const auto declared = c.Declare(s.args[0], kind, NumberClause(c, s, 0));
      if (declared && kind == SymbolKind::kRoom && c.firstRoom == 0) c.firstRoom = *declared;
    }
  }
}

void BuildWorld(Compilation& c, const std::vector<Statement>& statements) {
  CompiledGame& g = c.game();
  GameHeader& h = g.header;
  for (auto& q : h.questions) q = "NONE";
  for (auto& a : h.answers) a = "NONE";
  for (auto& line : h.verbSynonyms) line = "none";
  const int rooms = std::max(c.HighestOf(SymbolKind::kRoom), 1);
  const int nouns = std::max(c.HighestOf(SymbolKind::kNoun), 199);
  const int creatures = std::max(c.HighestOf(SymbolKind::kCreature), 299);
  g.rooms.assign(rooms - 1, FillerRoom());
  h.roomTexts.assign(rooms - 1, RoomTexts{});
  g.nouns.assign(nouns - 199, FillerNoun());
  h.nounTexts.assign(nouns - 199, NounTexts{});
  g.creatures.assign(creatures - 299, FillerCreature());
  h.creatureTexts.assign(creatures - 299, DescriptionRange{});
  h.startRoom = static_cast<Int16>(c.firstRoom);

  bool raw_lines = false;
  for (const auto& s : statements) {
    if (!s.keyword.Is("lines") || raw_lines) continue;
    raw_lines = true;
    c.NoMoreArgs(s, 0);
    for (const auto& line : s.text) {
      if (line.text.size() > kLineCapacity) c.d.Error(line.at, "a description line holds 80 characters");
      g.descriptionLines.push_back(LineText(line.text));
    }
  }
  if (!raw_lines) g.descriptionLines.push_back(LineText());  // record 0 holds no text

  SynonymLines synonyms;
  for (const auto& s : statements) {
    if (s.keyword.Is("room")) {
      const int number = NumberOf(c, s, SymbolKind::kRoom);
      if (number > 0) BuildRoom(c, s, number);
    } else if (s.keyword.Is("noun")) {
      const int number = NumberOf(c, s, SymbolKind::kNoun);
      if (number > 0) BuildNoun(c, s, number);
    } else if (s.keyword.Is("creature")) {
      const int number = NumberOf(c, s, SymbolKind::kCreature);
      if (number > 0) BuildCreature(c, s, number);
    } else {
      BuildTopLevel(c, s, synonyms);
    }
  }
  for (int v = 0; v < kVerbCount; ++v) {
    if (synonyms.exact.count(v)) {
      h.verbSynonyms[v] = synonyms.exact[v];
      continue;
    }
    if (!synonyms.words.count(v)) continue;
    std::string line = " ";
    for (const auto& word : synonyms.words[v]) line += word + " ";
    if (line.size() > 80) c.d.Error({0, 0}, "the synonyms of " + StandardVerbName(v) + " are longer than 80 characters");
    h.verbSynonyms[v] = line;
  }
  if (!c.overrides.resurrectionGiven) h.resurrectionRoom = h.startRoom;
}

void FinishHeader(Compilation& c) {
  CompiledGame& g = c.game();
  GameHeader& h = g.header;
  const auto size_to = [&](std::optional<Int16> wanted, int declared, int none, int most, const char* what) {
    const int count = wanted.value_or(static_cast<Int16>(declared));
    if (count < declared || count > most || (wanted && count < none)) {
      c.d.Error({1, 1}, std::string("the highest ") + what + " number given, " + std::to_string(count) +
                            ", is outside " + std::to_string(std::max(declared, none)) + " to " +
                            std::to_string(most));
      return static_cast<Int16>(declared);
    }
    return static_cast<Int16>(count);
  };
  h.roomCount = size_to(c.overrides.roomCount, static_cast<int>(g.rooms.size()) + 1, -32768, kMaxRoom, "room");
  h.lastNoun = size_to(c.overrides.lastNoun, static_cast<int>(g.nouns.size()) + 199, -32768, kMaxNoun, "noun");
  const int declared_creatures = g.creatures.empty() ? 0 : static_cast<int>(g.creatures.size()) + 299;
  h.lastCreature = size_to(c.overrides.lastCreature, declared_creatures, -32768, kMaxCreature, "creature");
  g.rooms.resize(h.RoomRecordCount(), FillerRoom());
  h.roomTexts.resize(h.RoomRecordCount());
  g.nouns.resize(h.NounRecordCount(), FillerNoun());
  h.nounTexts.resize(h.NounRecordCount());
  g.creatures.resize(h.CreatureRecordCount(), FillerCreature());
  h.creatureTexts.resize(h.CreatureRecordCount());
  if (g.rooms.empty() && !c.overrides.anyRoom) c.d.Error({1, 1}, "a game needs at least one room");
  const auto is_room = [&](int n) { return n >= kFirstRoom && n <= h.roomCount; };
  if (!g.rooms.empty() && !is_room(h.startRoom)) {
    c.d.Error(c.overrides.startAt, "the start, " + std::to_string(h.startRoom) + ", is not a room of the game");
  }
  if (!g.rooms.empty() && h.maxLives > 0 && !is_room(h.resurrectionRoom)) {
    c.d.Error(c.overrides.resurrectionAt,
              "the resurrection room, " + std::to_string(h.resurrectionRoom) + ", is not a room of the game");
  }

  // Count the things placed at each place, unless the source says otherwise.
  const auto count_at = [&](int place) {
    int n = 0;
    for (const auto& noun : g.nouns) n += noun.location == place;
    for (const auto& creature : g.creatures) n += creature.location == place;
    return static_cast<Int16>(n);
  };
  const auto item_count = [&](int number) {
    const auto it = c.overrides.itemCounts.find(number);
    return it != c.overrides.itemCounts.end() ? it->second : count_at(number);
  };
  for (std::size_t r = 0; r < g.rooms.size(); ++r) g.rooms[r].itemCount = item_count(static_cast<int>(r) + 2);
  for (std::size_t n = 0; n < g.nouns.size(); ++n) g.nouns[n].itemCount = item_count(static_cast<int>(n) + 200);
  for (std::size_t k = 0; k < g.creatures.size(); ++k) {
    g.creatures[k].itemCount = item_count(static_cast<int>(k) + 300);
  }
  h.carriedCount = c.overrides.carriedCount.value_or(count_at(1));
  h.wornCount = c.overrides.wornCount.value_or(count_at(1000));
  h.hasCommands = c.overrides.hasCommands.value_or(!g.commands.empty());
  h.commandCount = c.overrides.commandCount.value_or(static_cast<Int16>(g.commands.size()));
  if (h.commandCount < 0 || h.commandCount > kMaxCommands) {
    c.d.Error({1, 1}, "the number of metacommands given is outside 0 to 400");
    h.commandCount = 0;
  }
  // What the player's loader checks, checked here too, so that qlnmake never
  // writes a game the player refuses (only explicit lines, ranges and index
  // entries can get this far).
  if (c.d.Empty()) {
    try {
      CheckGameConsistency(h, static_cast<int>(g.descriptionLines.size()), "the game");
    } catch (const FormatError& e) {
      c.d.Error({1, 1}, e.problem());
    }
  }
  if (!h.hasCommands && !c.overrides.rawIndex) {
    h.commandStart.fill(0);
    h.commandEnd.fill(0);
  }
}

}  // namespace yol::compiler
