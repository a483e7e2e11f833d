// The statements of the game as a whole (header values, messages, questions,
// verb synonyms, title and instructions) and the header's computed values.
#include <algorithm>
#include <limits>
#include <set>

#include "compiler/compilation.h"
#include "compiler/suggest.h"
#include "compiler/text_layout.h"
#include "format/format_error.h"
#include "format/standard_verbs.h"

namespace yol::compiler {
namespace {

// Stores the name in upper case, and only when it passes; after an error baseName keeps what it
// had.
void CheckBaseName(Compilation& c, const Statement& s) {
  if (!c.NeedArgs(s, 1)) return;
  c.NoMoreArgs(s, 1);
  const std::string name = UpperAscii(s.args[0].text);
  bool good = !name.empty() && name.size() <= 22;
  // Compared as unsigned, so that characters above 127 are not taken for negative ones and refused
  // as blanks.
  for (char ch : name) good = good && static_cast<unsigned char>(ch) > ' ' && ch != '/' && ch != '\\' && ch != ':';
  if (!good) {
    c.d.Error(s.args[0].at, "a game's name is the base name of its files: 1 to 22 characters, none of them a blank, /, \\ or :");
    return;
  }
  c.result->baseName = name;
}

// Verb synonym lines: the words of every statement for a verb, in order.
struct SynonymLines {
  std::map<int, std::vector<std::string>> words;
  std::map<int, std::vector<SourcePosition>> wordsAt;  // where each word stands
  // A line given as a string, used as it stands in place of the collected words.
  std::map<int, std::string> exact;
};

// Takes the arguments from `first` on, the earlier ones naming the verb. A string there sets the
// exact line, and a later string for the same verb replaces it. Words are added to those of
// earlier statements; both lists grow together, so index k is the same word in each.
void AddSynonyms(Compilation& c, SynonymLines& lines, int verb, const Statement& s, std::size_t first) {
  if (s.args.size() > first && s.args[first].kind == TokenKind::kString) {
    lines.exact[verb] = c.TextArgs(s, 80, false, first);
    return;
  }
  for (std::size_t k = first; k < s.args.size(); ++k) {
    lines.words[verb].push_back(UpperAscii(s.args[k].text));
    lines.wordsAt[verb].push_back(s.args[k].at);
  }
}

void BuildTopLevel(Compilation& c, const Statement& s, SynonymLines& synonyms) {
  const std::string key = LowerAscii(s.keyword.text);
  GameHeader& h = c.header();
  const auto set_override = [&](std::optional<Int16>& field) { field = c.ValueArg(s); };
  if (key == "game") {
    CheckBaseName(c, s);
  } else if (key == "start") {
    const std::size_t before = c.d.ErrorCount();
    h.startRoom = c.ValueArg(s, 0, ParameterKind::kRoom, "the start is a room");
    c.overrides.startChecked = c.d.ErrorCount() == before;
    c.overrides.startAt = s.at;
  } else if (key == "treasure") {
    h.treasureRoom = c.ValueArg(s, 0, ParameterKind::kRoom, "the treasure room is a room");
  } else if (key == "resurrect") {
    const std::size_t before = c.d.ErrorCount();
    h.resurrectionRoom = c.ValueArg(s, 0, ParameterKind::kRoom, "the resurrection room is a room");
    c.overrides.resurrectionGiven = true;
    c.overrides.resurrectionChecked = c.d.ErrorCount() == before;
    c.overrides.resurrectionAt = s.at;
  } else if (key == "lives") {
    h.maxLives = c.ValueArg(s);
  } else if (key == "max_score") {
    h.maxScore = c.ValueArg(s);
  } else if (key == "room_count") {
    set_override(c.overrides.roomCount);
    c.overrides.countAt["room"] = s.at;
  } else if (key == "last_noun") {
    set_override(c.overrides.lastNoun);
    c.overrides.countAt["noun"] = s.at;
  } else if (key == "last_creature") {
    set_override(c.overrides.lastCreature);
    c.overrides.countAt["creature"] = s.at;
  } else if (key == "command_count") {
    set_override(c.overrides.commandCount);
    c.overrides.countAt["command"] = s.at;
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
    // The title and instructions files are plain text lines, which the
    // player shows cut at 80 characters: a longer line is taken as it is.
    (key == "title" ? c.result->title : c.result->instructions) =
        LayOutText(s.text, c.d, std::numeric_limits<std::size_t>::max());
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
    h.questions[n] = LineText::Cut(values.args[0].text);
    h.answers[n] = LineText::Cut(values.args[1].kind == TokenKind::kString ? values.args[1].text : UpperAscii(values.args[1].text));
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
    synonyms.wordsAt[verb].push_back(s.args[0].at);
    AddSynonyms(c, synonyms, verb, ValuesAfterName(s), 0);
  } else if (key == "flag" || key == "counter" || key == "variable") {
    c.NoMoreArgs(s, ValuesAfterName(s).args.empty() ? s.args.size() : 1);
  } else if (key == "lines" || key == "index" || key == "command") {
    // The description lines come first; the index and commands are built later.
  } else if (!BuildBibliographic(c, s)) {
    // The spelt-out statements of written-back games are never suggested.
    std::vector<std::string> suggested;
    for (const auto& k : StatementKeywords()) {
      if ((k.find('_') == std::string::npos || k == "max_score") && k != "lines" && k != "index") {
        suggested.push_back(k);
      }
    }
    suggested.insert(suggested.end(), BibliographicKeywords().begin(), BibliographicKeywords().end());
    // A misspelt declaration: the uses of the name it was to give follow on.
    static const std::set<std::string> kDeclaring = {"flag", "counter", "variable", "message", "question", "verb"};
    if (!s.args.empty() && s.args[0].kind == TokenKind::kWord &&
        kDeclaring.count(Nearest(LowerAscii(s.keyword.text), suggested))) {
      c.misspeltDeclarations.insert(LowerAscii(s.args[0].text));
    }
    c.d.Error(s.keyword.at,
              "unknown statement \"" + s.keyword.text + "\"" + c.DidYouMean(LowerAscii(s.keyword.text), suggested));
  }
}

}  // namespace

// Sizes the records, takes in the raw description lines, then builds each statement in source
// order and joins the synonyms. FinishHeader must come later, since it reads the records and the
// overrides filled here.
void BuildWorld(Compilation& c, const std::vector<Statement>& statements) {
  CompiledGame& g = c.game();
  GameHeader& h = g.header;
  // Every slot gets its default first, so the ones no statement fills still hold a value.
  for (auto& q : h.questions) q = "NONE";
  for (auto& a : h.answers) a = "NONE";
  for (auto& line : h.verbSynonyms) line = "none";
  // Rooms are numbered from 2, nouns from 200 and creatures from 300. The lower bounds give zero
  // records when a kind is not used. A highest room of 5 gives four records, for rooms 2 to 5, and
  // numbers skipped by the source keep their filler.
  const int rooms = std::max(c.HighestOf(SymbolKind::kRoom), 1);
  const int nouns = std::max(c.HighestOf(SymbolKind::kNoun), 199);
  const int creatures = std::max(c.HighestOf(SymbolKind::kCreature), 299);
  g.rooms.assign(rooms - 1, FillerRoom());
  h.roomTexts.assign(rooms - 1, RoomTexts{});
  g.nouns.assign(nouns - 199, FillerNoun());
  h.nounTexts.assign(nouns - 199, NounTexts{});
  g.creatures.assign(creatures - 299, FillerCreature());
  h.creatureTexts.assign(creatures - 299, DescriptionRange{});
  // The start until a "start" statement replaces it.
  h.startRoom = static_cast<Int16>(c.firstRoom);

  // A pass of its own, so that wherever "lines" stands in the source, its lines become records 0,
  // 1 and so on before any room, noun or creature is built.
  bool raw_lines = false;
  for (const auto& s : statements) {
    if (!s.keyword.Is("lines") || raw_lines) continue;
    raw_lines = true;
    c.NoMoreArgs(s, 0);
    for (const auto& line : s.text) {
      // A line that is too long is reported but still added, cut, so the numbers of the records
      // after it do not shift.
      if (line.text.size() > kLineCapacity) c.d.Error(line.at, "a description line holds 80 characters");
      g.descriptionLines.push_back(LineText::Cut(line.text));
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
  // Joined only now, because several statements may add words for the same verb. An exact line
  // wins over any collected words.
  for (int v = 0; v < kVerbCount; ++v) {
    if (synonyms.exact.count(v)) {
      h.verbSynonyms[v] = LineText::Cut(synonyms.exact[v]);
      continue;
    }
    if (!synonyms.words.count(v)) continue;
    // Every word gets a blank on both sides, the first and last included: TAKE and GRAB become "
    // TAKE GRAB ".
    std::string line = " ";
    bool reported = false;
    for (std::size_t k = 0; k < synonyms.words[v].size(); ++k) {
      line += synonyms.words[v][k] + " ";
      // The blanks count too: a line of 78 characters plus "GO" and its blank makes 81. The error
      // is placed at the first word that goes over and given once for each verb.
      if (line.size() > 80 && !reported) {
        c.d.Error(synonyms.wordsAt[v][k], "the synonyms of " + StandardVerbName(v) +
                                              " are longer than 80 characters from this word on");
        reported = true;
      }
    }
    h.verbSynonyms[v] = LineText::Cut(line);
  }
  // Waits until all statements are read, since "start" may stand anywhere in the source.
  if (!c.overrides.resurrectionGiven) h.resurrectionRoom = h.startRoom;
}

// Settles the counts, fills up the records, then checks the whole game. It needs the rooms, nouns,
// creatures, commands and description lines all in place, because it counts them.
void FinishHeader(Compilation& c) {
  CompiledGame& g = c.game();
  GameHeader& h = g.header;
  // Position 1, 1 is used when the limit was passed without a statement giving the count.
  const auto count_at_line = [&](const std::string& what) {
    const auto it = c.overrides.countAt.find(what);
    return it != c.overrides.countAt.end() ? it->second : SourcePosition{1, 1};
  };
  // A given number may raise the highest number but not lower it below what is declared, nor pass
  // the limit. With rooms up to 5, a room_count of 8 adds fillers for 6 to 8, while 4 is an error
  // and 5 is used, so no declared record is cut off.
  const auto size_to = [&](std::optional<Int16> wanted, int declared, int most, const char* what) {
    const int count = wanted.value_or(static_cast<Int16>(declared));
    if (count < declared || count > most) {
      c.d.Error(count_at_line(what), std::string("the highest ") + what + " number given, " + std::to_string(count) +
                            ", is outside " + std::to_string(declared) + " to " + std::to_string(most));
      return static_cast<Int16>(declared);
    }
    return static_cast<Int16>(count);
  };
  h.roomCount = size_to(c.overrides.roomCount, static_cast<int>(g.rooms.size()) + 1, kMaxRoom, "room");
  h.lastNoun = size_to(c.overrides.lastNoun, static_cast<int>(g.nouns.size()) + 199, kMaxNoun, "noun");
  // A game without creatures has 0 as its last creature, not 299, whereas one without nouns keeps
  // 199.
  const int declared_creatures = g.creatures.empty() ? 0 : static_cast<int>(g.creatures.size()) + 299;
  h.lastCreature = size_to(c.overrides.lastCreature, declared_creatures, kMaxCreature, "creature");
  // The text lists are resized together with their records because both are reached by the same
  // index.
  g.rooms.resize(h.RoomRecordCount(), FillerRoom());
  h.roomTexts.resize(h.RoomRecordCount());
  g.nouns.resize(h.NounRecordCount(), FillerNoun());
  h.nounTexts.resize(h.NounRecordCount());
  g.creatures.resize(h.CreatureRecordCount(), FillerCreature());
  h.creatureTexts.resize(h.CreatureRecordCount());
  if (g.rooms.empty() && !c.overrides.anyRoom) c.d.Error({1, 1}, "a game needs at least one room");
  const auto is_room = [&](int n) { return n >= kFirstRoom && n <= h.roomCount; };
  // A start given as a name of another kind was reported where it stands.
  if (!g.rooms.empty() && c.overrides.startChecked && !is_room(h.startRoom)) {
    c.d.Error(c.overrides.startAt, "the start, " + c.NameOfNumber(h.startRoom) + ", is not a room of the game");
  }
  // The resurrection room matters only when the game gives lives, so a bad one passes when
  // maxLives is 0.
  if (!g.rooms.empty() && h.maxLives > 0 && c.overrides.resurrectionChecked && !is_room(h.resurrectionRoom)) {
    c.d.Error(c.overrides.resurrectionAt,
              "the resurrection room, " + c.NameOfNumber(h.resurrectionRoom) + ", is not a room of the game");
  }

  // Count the nouns placed at each place, unless the source says otherwise.
  const auto count_at = [&](int place) { return PlacedNounCount(g, place); };
  // Rooms, nouns and creatures share one numbering of places, so a single map holds the counts
  // given for any of them.
  const auto item_count = [&](int number) {
    const auto it = c.overrides.itemCounts.find(number);
    return it != c.overrides.itemCounts.end() ? it->second : count_at(number);
  };
  // Turns an index back into a place number: rooms[0] is room 2, nouns[0] noun 200 and
  // creatures[0] creature 300.
  for (std::size_t r = 0; r < g.rooms.size(); ++r) g.rooms[r].itemCount = item_count(static_cast<int>(r) + 2);
  for (std::size_t n = 0; n < g.nouns.size(); ++n) g.nouns[n].itemCount = item_count(static_cast<int>(n) + 200);
  for (std::size_t k = 0; k < g.creatures.size(); ++k) {
    g.creatures[k].itemCount = item_count(static_cast<int>(k) + 300);
  }
  // Place 1 holds what is carried and place 1000 what is worn.
  h.carriedCount = c.overrides.carriedCount.value_or(count_at(1));
  h.wornCount = c.overrides.wornCount.value_or(count_at(1000));
  h.hasCommands = c.overrides.hasCommands.value_or(!g.commands.empty());
  h.commandCount = c.overrides.commandCount.value_or(static_cast<Int16>(g.commands.size()));
  if (h.commandCount < 0 || h.commandCount > kMaxCommands) {
    c.d.Error(count_at_line("command"), "the number of metacommands given is outside 0 to 400");
    h.commandCount = 0;
  }
  // What the player's loader checks, checked here too, so that qlnmake never
  // writes a game the player refuses (only explicit lines, ranges and index
  // entries can get this far).
  const long lines = static_cast<long>(g.descriptionLines.size());
  for (const auto& [range, at] : c.overrides.ranges) {
    // A range starting at record 10 with 3 lines covers 10 to 12 and needs 13 records, so start
    // plus count may equal the number of lines but not pass it.
    if (range.HasText() && static_cast<long>(range.start) + range.count > lines) {
      c.d.Error(at, "the text range (records " + std::to_string(range.start) + " to " +
                        std::to_string(static_cast<long>(range.start) + range.count - 1) +
                        ") lies past the end of the description lines, which hold " + std::to_string(lines) +
                        " records");
    }
  }
  // Run only on a game without errors, as an earlier mistake could make this check fail as well.
  // It reports by throwing, so at most one problem comes from it, placed at the top of the source.
  if (c.d.Empty()) {
    try {
      CheckGameConsistency(h, static_cast<int>(g.descriptionLines.size()), "the game");
    } catch (const FormatError& e) {
      c.d.Error({1, 1}, e.problem());
    }
  }
  // Comes after the check, which therefore sees the index as it was built. An index written out in
  // the source is kept even when the game has no commands.
  if (!h.hasCommands && !c.overrides.rawIndex) {
    h.commandStart.fill(0);
    h.commandEnd.fill(0);
  }
}

}  // namespace yol::compiler
