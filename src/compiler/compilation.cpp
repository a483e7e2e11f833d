#include "compiler/compilation.h"

#include <algorithm>
#include <cctype>

#include <set>

#include "compiler/suggest.h"
#include "compiler/text_layout.h"
#include "format/standard_verbs.h"

namespace yol::compiler {
namespace {

// A number given in the source must lie from first to last, while automatic numbering begins at
// autoFirst. The two differ for flags, where 0 is had only by asking for it. `plural` is a whole
// phrase that ends an error message.
struct KindLimits {
  SymbolKind kind;
  int first, last, autoFirst;
  const char* name;
  const char* plural;
};

// The ranges of rooms, nouns and creatures do not overlap, so a number alone tells which of the
// three is meant; NameOfNumber relies on that. The other kinds reuse low numbers.
constexpr KindLimits kLimits[] = {
    {SymbolKind::kRoom, 2, 199, 2, "room", "room numbers run from 2 to 199"},
    {SymbolKind::kNoun, 200, 299, 200, "noun", "noun numbers run from 200 to 299"},
    {SymbolKind::kCreature, 300, 399, 300, "creature", "creature numbers run from 300 to 399"},
    {SymbolKind::kMessage, 1, 250, 1, "message", "a game holds messages 1 to 250"},
    {SymbolKind::kQuestion, 1, 25, 1, "question", "a game holds questions 1 to 25"},
    {SymbolKind::kFlag, 0, 255, 1, "flag", "flags run from 0 to 255"},
    {SymbolKind::kCounter, 0, 25, 0, "counter", "counters run from 0 to 25"},
    {SymbolKind::kVariable, 0, 25, 0, "variable", "variables run from 0 to 25"},
    {SymbolKind::kVerb, 1, 50, 1, "verb", "a game has 50 verbs of its own"},
};

const KindLimits& LimitsOf(SymbolKind kind) {
  for (const auto& l : kLimits) {
    if (l.kind == kind) return l;
  }
  // Each kind of the enum has a row above. A new kind without one would end here and be numbered
  // and reported as a room.
  return kLimits[0];
}

// Declare refuses these whatever their case, so Value can read "carried", "worn" and "nowhere"
// before it looks at the symbols without hiding a name that Declare accepted.
constexpr const char* kReserved[] = {"any", "carried", "worn", "nowhere", "yes", "no", "anyone", "everyone", "range"};

}  // namespace

std::string KindName(SymbolKind kind) { return LimitsOf(kind).name; }

// The comparison is exact, so the caller must pass upper case, as VerbOf does.
int StandardVerbNumber(std::string_view upper_word) {
  for (int v = 0; v <= kLastVerb; ++v) {
    if (StandardVerbName(v) == upper_word) return v;
  }
  return -1;
}

// The statement without its name and "= N": what is left are its values.
Statement ValuesAfterName(const Statement& s) {
  Statement rest = s;
  auto& args = rest.args;
  if (args.empty()) return rest;
  args.erase(args.begin());
  // "= N" right after the name, or after a room's shown name.
  const std::size_t at = !args.empty() && args[0].kind == TokenKind::kEquals ? 0 : 1;
  if (args.size() >= at + 2 && args[at].kind == TokenKind::kEquals && (at == 0 || args[0].kind == TokenKind::kString)) {
    args.erase(args.begin() + static_cast<long>(at), args.begin() + static_cast<long>(at) + 2);
  }
  return rest;
}

// The number the statement's name was given, 0 when the name was refused
// (it may then name something of another kind, declared before).
int NumberOf(const Compilation& c, const Statement& s, SymbolKind kind) {
  if (s.args.empty() || s.args[0].kind != TokenKind::kWord) return 0;
  const Symbol* symbol = c.Find(s.args[0].text);
  return symbol == nullptr || symbol->kind != kind || symbol->at.line != s.args[0].at.line ? 0 : symbol->number;
}

// The two halves interleave: verbs 1 to 25 take the even numbers 56 to 104, verbs 26 to 50 the odd
// numbers 57 to 105. Verb 3 gives 56 + 2 * 2 = 60, verb 27 gives 57 + 2 * 1 = 59. The range of k
// is not checked here.
int DummyVerbNumber(int k) { return k <= 25 ? 56 + 2 * (k - 1) : 57 + 2 * (k - 26); }

int VerbOf(const Compilation& c, const Token& word) {
  if (word.kind != TokenKind::kWord) return -1;
  // The game's own verbs come first, so one of them hides a vocabulary verb of the same word. A
  // symbol of another kind does not: its word is still sought in the vocabulary.
  if (const Symbol* symbol = c.Find(word.text); symbol != nullptr && symbol->kind == SymbolKind::kVerb) {
    return DummyVerbNumber(symbol->number);
  }
  return StandardVerbNumber(UpperAscii(word.text));
}

std::optional<int> NumberClause(Compilation& c, const Statement& s, std::size_t index) {
  // A room's shown name may stand before the "= N" or after it.
  if (s.args.size() > index + 2 && s.args[index + 1].kind == TokenKind::kString &&
      s.args[index + 2].kind == TokenKind::kEquals) {
    ++index;
  }
  if (s.args.size() <= index + 1 || s.args[index + 1].kind != TokenKind::kEquals) return std::nullopt;
  if (s.args.size() <= index + 2 || s.args[index + 2].kind != TokenKind::kNumber) {
    c.d.Error(s.args[index + 1].at, "\"=\" is followed by the number to give");
    return std::nullopt;
  }
  return s.args[index + 2].number;
}

int Compilation::HighestOf(SymbolKind kind) const {
  // Starts below 0 because 0 is a valid number for flags, counters and variables; -1 thus means
  // that the kind has no symbol yet.
  int highest = -1;
  for (const auto& [name, symbol] : symbols) {
    if (symbol.kind == kind && symbol.number > highest) highest = symbol.number;
  }
  return highest;
}

std::optional<int> Compilation::Declare(const Token& name, SymbolKind kind, std::optional<int> number) {
  const KindLimits& limits = LimitsOf(kind);
  if (name.kind != TokenKind::kWord) {
    d.Error(name.at, std::string("a ") + limits.name + " needs a name, a word that is not a number");
    return std::nullopt;
  }
  const std::string key = LowerAscii(name.text);
  for (const char* reserved : kReserved) {
    if (key == reserved) {
      d.Error(name.at, "\"" + key + "\" is a word of the language and cannot name a " + limits.name);
      return std::nullopt;
    }
  }
  if (const Symbol* old = Find(key)) {
    refusedNames.push_back({kind, key, d.ErrorCount()});
    d.Error(name.at, "the name \"" + key + "\" already names the " + KindName(old->kind) + " of line " +
                         std::to_string(old->at.line));
    return std::nullopt;
  }
  int n = 0;
  if (number) {
    n = *number;
    if (n < limits.first || n > limits.last) {
      d.Error(name.at, std::string("the ") + limits.name + " number " + std::to_string(n) + " is out of range: " +
                           limits.plural);
      return std::nullopt;
    }
    for (const auto& [other, symbol] : symbols) {
      if (symbol.kind == kind && symbol.number == n) {
        d.Error(name.at, std::string("the ") + limits.name + " number " + std::to_string(n) + " is already given to \"" +
                             other + "\"");
        return std::nullopt;
      }
    }
  } else {
    const int highest = HighestOf(kind);
    n = highest < limits.autoFirst ? limits.autoFirst : highest + 1;
    if (n > limits.last) {
      d.Error(name.at, std::string("too many: \"") + key + "\" would be " + limits.name + " " + std::to_string(n) +
                           ", but " + limits.plural);
      return std::nullopt;
    }
  }
  symbols[key] = Symbol{kind, n, name.at};
  return n;
}

std::string Compilation::NameOfNumber(int number) const {
  for (const auto& [name, symbol] : symbols) {
    // Messages, flags and the like are left out because their numbers coincide with those of
    // rooms: message 5 must not lend its name to room 5.
    const bool thing = symbol.kind == SymbolKind::kRoom || symbol.kind == SymbolKind::kNoun ||
                       symbol.kind == SymbolKind::kCreature;
    if (thing && symbol.number == number) return "\"" + name + "\"";
  }
  return std::to_string(number);
}

const Symbol* Compilation::Find(std::string_view name) const {
  const auto it = symbols.find(LowerAscii(name));
  return it == symbols.end() ? nullptr : &it->second;
}

bool Compilation::NeedArgs(const Statement& s, std::size_t count) {
  if (s.args.size() >= count) return true;
  // A missing value has no token of its own, so the keyword's position is reported.
  d.Error(s.keyword.at, "\"" + LowerAscii(s.keyword.text) + "\" needs " + std::to_string(count) +
                            (count == 1 ? " value" : " values"));
  return false;
}

void Compilation::NoMoreArgs(const Statement& s, std::size_t count) {
  if (s.args.size() <= count) return;
  const std::string keyword = LowerAscii(s.keyword.text);
  // "He said "hi" to me": the string ended at the quote meant inside it.
  if (count > 0 && s.args[count - 1].kind == TokenKind::kString &&
      s.args[count].at.column == s.args[count - 1].endColumn) {
    d.Error(s.args[count - 1].at, "the string ends at the quote before \"" + s.args[count].text +
                                      "\": a quote inside a string is written \\\"");
    return;
  }
  if (count == 0) {
    d.Error(s.args[0].at, "\"" + keyword + "\" takes no value; \"" + s.args[0].text + "\" is one too many");
  } else {
    d.Error(s.args[count].at, "\"" + keyword + "\" takes " + std::to_string(count) +
                                  (count == 1 ? " value" : " values") + "; \"" + s.args[count].text +
                                  "\" is one too many");
  }
}

namespace {

// The kind of symbol a parameter kind takes, for suggestions.
std::optional<SymbolKind> SymbolKindOf(ParameterKind kind) {
  switch (kind) {
    case ParameterKind::kRoom: return SymbolKind::kRoom;
    case ParameterKind::kNoun: return SymbolKind::kNoun;
    case ParameterKind::kCreature: return SymbolKind::kCreature;
    case ParameterKind::kMessage: return SymbolKind::kMessage;
    case ParameterKind::kQuestion: return SymbolKind::kQuestion;
    case ParameterKind::kFlag: return SymbolKind::kFlag;
    case ParameterKind::kCounter: return SymbolKind::kCounter;
    case ParameterKind::kVariable: return SymbolKind::kVariable;
    // No single kind fits, as for a place or a thing; DidYouMean then searches the names of all
    // kinds.
    default: return std::nullopt;
  }
}

bool SymbolFits(SymbolKind symbol, ParameterKind kind) {
  switch (kind) {
    // A verb symbol holds its place among the game's own verbs, 1 to 50, which is not its verb
    // number; DummyVerbNumber makes that conversion.
    case ParameterKind::kNumber: return symbol != SymbolKind::kVerb;
    case ParameterKind::kPlace:
      return symbol == SymbolKind::kRoom || symbol == SymbolKind::kNoun || symbol == SymbolKind::kCreature;
    case ParameterKind::kThing: return symbol == SymbolKind::kNoun || symbol == SymbolKind::kCreature;
    default: return SymbolKindOf(kind) == symbol;
  }
}

}  // namespace

std::string Compilation::DidYouMean(std::string_view typed, std::optional<SymbolKind> kind) const {
  // Each call uses up one of the limited suggestions, even when no near name is found.
  if (!MaySuggest()) return "";
  std::vector<std::string> names;
  for (const auto& [name, symbol] : symbols) {
    if (!kind || symbol.kind == *kind) names.push_back(name);
  }
  return SuggestionText(Nearest(typed, names));
}

std::string Compilation::DidYouMean(std::string_view typed, const std::vector<std::string>& names) const {
  return MaySuggest() ? SuggestionText(Nearest(typed, names)) : "";
}

Int16 Compilation::Value(const Token& token, ParameterKind kind, std::string_view role) {
  if (token.kind == TokenKind::kNumber) return token.number;
  const std::string wanted(KindWanted(kind));
  const std::string key = LowerAscii(token.text);
  if (token.kind != TokenKind::kWord) {
    std::string hint;
    if (const auto room = roomsByShownName.find(key); room != roomsByShownName.end()) {
      hint = ": use the room's name, " + room->second.first;  // IF_ROOM_EQ "Sea Cave"
    } else if (token.kind == TokenKind::kString && Find(key) != nullptr) {
      hint = ": a name is written without quotes, " + key;  // IF_CARRIED "lamp"
    }
    d.Error(token.at, "expected " + wanted + ", found \"" + token.text + "\"" + hint);
    return 0;
  }
  const auto wrong = [&](const std::string& is) {
    d.Error(token.at, "\"" + token.text + "\" is " + is + "; " +
                          (role.empty() ? "it takes " + wanted + " here" : std::string(role)));
    return Int16{0};
  };
  std::optional<Int16> place;
  if (key == "carried") place = 1;
  if (key == "worn") place = 1000;
  if (key == "nowhere") place = 0;
  if (place) return kind == ParameterKind::kNumber || kind == ParameterKind::kPlace ? *place : wrong("a place");
  if (const Symbol* symbol = Find(key)) {
    if (!SymbolFits(symbol->kind, kind)) return wrong("a " + KindName(symbol->kind));
    return static_cast<Int16>(symbol->number);
  }
  if (kind == ParameterKind::kNumber) {
    d.Error(token.at, "expected a number, found \"" + token.text + "\"" + DidYouMean(key, std::nullopt));
    return 0;
  }
  // The player's own place has a word of the language.
  static const std::set<std::string> kThePlayer = {"player", "me", "inventory", "hand", "hands", "held", "carrying"};
  if (kind == ParameterKind::kPlace && kThePlayer.count(key)) {
    d.Error(token.at, "unknown name \"" + token.text + "\" (did you mean carried?)");
    return 0;
  }
  // The first word of a room's shown name, written without its quotes: in Sea Cave.
  if (kind == ParameterKind::kRoom || kind == ParameterKind::kPlace) {
    for (const auto& [lower, room] : roomsByShownName) {
      if (lower.rfind(key + " ", 0) != 0 || !MaySuggest()) continue;
      d.Error(token.at, "unknown name \"" + token.text + "\": \"" + room.second +
                            "\" is the shown name of a room; use the room's name, " + room.first);
      return 0;
    }
  }
  unknownNames.push_back({SymbolKindOf(kind), key, d.ErrorCount()});
  d.Error(token.at, "unknown name \"" + token.text + "\"" + DidYouMean(key, SymbolKindOf(kind)));
  return 0;
}

namespace {

// Whether a block's name, shown name, fields or texts mention the word
// (a name, its parts joined by blanks): the copy was being made into it.
bool Mentions(const Statement& block, const std::string& name) {
  std::string spaced = name;
  std::replace(spaced.begin(), spaced.end(), '_', ' ');
  const auto in = [&](const std::string& text) {
    const std::string lower = LowerAscii(text);
    for (std::size_t at = lower.find(spaced); at != std::string::npos; at = lower.find(spaced, at + 1)) {
      const auto letter = [&](std::size_t k) {
        return k < lower.size() && std::isalnum(static_cast<unsigned char>(lower[k]));
      };
      if ((at == 0 || !letter(at - 1)) && !letter(at + spaced.size())) return true;
    }
    return false;
  };
  const auto statement = [&](const Statement& s) {
    return std::any_of(s.args.begin(), s.args.end(), [&](const Token& t) { return in(t.text); }) ||
           std::any_of(s.text.begin(), s.text.end(), [&](const TextLine& line) { return in(line.text); });
  };
  return std::any_of(block.args.begin() + (block.args.empty() ? 0 : 1), block.args.end(),
                     [&](const Token& t) { return in(t.text); }) ||
         std::any_of(block.body.begin(), block.body.end(), statement);
}

}  // namespace

void Compilation::ExplainUnknownNames() {
  const auto drop_uses = [&](const std::string& name) {
    std::erase_if(unknownNames, [&](const NameError& unknown) {
      if (unknown.name != name) return false;
      d.Drop(unknown.error);
      return true;
    });
  };
  for (const auto& name : misspeltDeclarations) drop_uses(name);
  // The names used but never declared that a refused block of a kind may
  // have been meant to declare, in the order of their first use.
  const auto candidates = [&](SymbolKind kind) {
    std::vector<std::string> names;
    for (const auto& unknown : unknownNames) {
      if (std::find(names.begin(), names.end(), unknown.name) != names.end()) continue;
      const bool fits = std::all_of(unknownNames.begin(), unknownNames.end(), [&](const NameError& other) {
        return other.name != unknown.name || !other.kind || other.kind == kind;
      });
      if (fits) names.push_back(unknown.name);
    }
    return names;
  };
  const auto explain = [&](const NameError& refused, const std::string& name) {
    drop_uses(name);
    d.Extend(refused.error, "; was it to be \"" + name + "\", which is used but never declared?");
  };
  // A copy names the name it was to have in its own lines, or is the one
  // copy left for the one name left.
  std::vector<const NameError*> left;
  for (const auto& refused : refusedNames) {
    if (!refused.kind) continue;
    std::vector<std::string> meant;
    for (const auto& name : candidates(*refused.kind)) {
      if (refused.block != nullptr && Mentions(*refused.block, name)) meant.push_back(name);
    }
    if (meant.size() == 1) {
      explain(refused, meant.front());
    } else {
      left.push_back(&refused);
    }
  }
  // As many copies left of a kind as names left of it: each copy was one of them.
  std::map<SymbolKind, std::vector<std::string>> names_left;
  for (const NameError* refused : left) names_left.emplace(*refused->kind, candidates(*refused->kind));
  for (const NameError* refused : left) {
    const auto& names = names_left[*refused->kind];
    const auto copies =
        std::count_if(left.begin(), left.end(), [&](const NameError* other) { return other->kind == refused->kind; });
    if (names.empty() || static_cast<std::size_t>(copies) != names.size()) continue;
    if (names.size() == 1) {
      explain(*refused, names.front());
      continue;
    }
    std::string list;
    for (std::size_t k = 0; k < names.size(); ++k) {
      list += (k == 0 ? "\"" : k + 1 == names.size() ? " or \"" : ", \"") + names[k] + "\"";
      drop_uses(names[k]);
    }
    d.Extend(refused->error, "; was it to be one of " + list + ", which are used but never declared?");
  }
}

Int16 Compilation::ValueArg(const Statement& s, std::size_t index, ParameterKind kind, std::string_view role) {
  if (!NeedArgs(s, index + 1)) return 0;
  // The first mistake of a statement is the one reported.
  const std::size_t before = d.ErrorCount();
  const Int16 value = Value(s.args[index], kind, role);
  if (d.ErrorCount() == before) NoMoreArgs(s, index + 1);
  return value;
}

bool Compilation::FlagArg(const Statement& s) {
  // The keyword alone means yes.
  if (s.args.empty()) return true;
  NoMoreArgs(s, 1);
  if (s.args[0].Is("yes")) return true;
  if (s.args[0].Is("no")) return false;
  d.Error(s.args[0].at, "expected yes or no");
  return false;
}

std::string Compilation::TextArgs(const Statement& s, std::size_t capacity, bool upper, std::size_t first) {
  if (!NeedArgs(s, first + 1)) return "";
  std::string text;
  // A string keeps its case even when `upper` is set; only bare words are converted.
  if (s.args[first].kind == TokenKind::kString) {
    NoMoreArgs(s, first + 1);
    text = s.args[first].text;
  } else {
    for (std::size_t k = first; k < s.args.size(); ++k) {
      if (s.args[k].kind == TokenKind::kString) d.Error(s.args[k].at, "write either words or one string");
      if (!text.empty()) text += ' ';
      text += upper ? UpperAscii(s.args[k].text) : s.args[k].text;
    }
  }
  // The text is returned at full length all the same; the error is what keeps it from passing.
  if (text.size() > capacity) {
    d.Error(s.args[first].at, "this text is " + std::to_string(text.size()) + " characters long; the field holds " +
                                  std::to_string(capacity));
  }
  return text;
}

std::string Compilation::WordListArgs(const Statement& s, std::size_t first) {
  if (s.args.size() > first && s.args[first].kind == TokenKind::kString) return TextArgs(s, 80, false, first);
  // The blanks around each word count towards the 80: "lamp lantern" becomes " LAMP LANTERN ", 14
  // characters. Unlike TextArgs, no words at all is accepted and gives a single blank.
  std::string text = " ";
  for (std::size_t k = first; k < s.args.size(); ++k) {
    if (s.args[k].kind == TokenKind::kString) d.Error(s.args[k].at, "write either words or one string");
    text += UpperAscii(s.args[k].text) + " ";
  }
  if (text.size() > 80) {
    d.Error(s.keyword.at, "these words make a line of " + std::to_string(text.size()) + " characters; it holds 80");
  }
  return text;
}

DescriptionRange Compilation::AddLines(const std::vector<std::string>& lines, SourcePosition at) {
  DescriptionRange range;
  if (lines.empty()) return range;
  auto& all = game().descriptionLines;
  // Start and count are stored as 16-bit numbers, whose highest value is 32767. The test comes
  // before the first line is added, so a refused text leaves the table unchanged.
  if (all.size() + lines.size() > 32767) {
    d.Error(at, "with this text the game's texts need more than 32767 description lines");
    return range;
  }
  // Taken before the lines are appended: with 120 lines in the table, a text of 3 gets start 120
  // and count 3.
  range.start = static_cast<Int16>(all.size());
  range.count = static_cast<Int16>(lines.size());
  for (const auto& line : lines) all.push_back(LineText::Cut(line));
  return range;
}

DescriptionRange Compilation::TextValue(const Statement& s) {
  if (s.hasText) {
    NoMoreArgs(s, 0);
    return AddLines(LayOutText(s.text, d), s.at);
  }
  if (!s.args.empty() && s.args[0].Is("range")) {
    if (!NeedArgs(s, 3)) return {};
    NoMoreArgs(s, 3);
    DescriptionRange range;
    for (int k = 1; k <= 2; ++k) {
      if (s.args[k].kind != TokenKind::kNumber) d.Error(s.args[k].at, "a range is two numbers: start and count");
    }
    range.start = s.args[1].number;
    range.count = s.args[2].number;
    // This form adds no lines. The numbers point into the table as they stand, so they are noted
    // with their position.
    overrides.ranges.emplace_back(range, s.args[1].at);
    return range;
  }
  const std::string line = TextArgs(s, 80, false);
  return AddLines({line}, s.at);
}

}  // namespace yol::compiler
