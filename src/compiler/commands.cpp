// Metacommands: each command block becomes one record (and one redirection
// target record after it for every "redirect"), filed under its verb or
// creature in the per-verb index.
#include <algorithm>

#include "compiler/compilation.h"
#include "compiler/parameter_kinds.h"
#include "compiler/suggest.h"
#include "compiler/verb_forms.h"
#include "format/standard_verbs.h"
#include "format/tokens.h"

namespace yol::compiler {
namespace {

// Parses command blocks into records and lays them out so that each index entry covers one run of
// record numbers. BuildCommands has ReadCommand turn every block into a PendingCommand, sorts
// these by entry unless the index is given raw, then appends each record with its targets directly
// behind it and widens the entry's range. ReadCommand resolves header words through VerbWord and
// ThingWord, entries through EntryOf and tokens through ResolveTokenName. Mistakes are reported
// through c.d and replaced by a fallback value, so that reading goes on to the rest of the source.
constexpr int kAnyoneEntry = 106;
constexpr int kEveryoneEntry = 107;

struct PendingCommand {
  int entry = 0;
  CommandRecord record;
  std::vector<CommandRecord> targets;
  SourcePosition at;
  const Statement* source = nullptr;
};

// The index entry a word names: a number, anyone, everyone, a verb, a creature.
int EntryOf(Compilation& c, const Token& t) {
  if (t.kind == TokenKind::kNumber) {
    if (t.number < 0 || t.number >= kIndexEntries) c.d.Error(t.at, "index entries run from 0 to 399");
    return std::clamp<int>(t.number, 0, kIndexEntries - 1);
  }
  if (t.Is("anyone")) return kAnyoneEntry;
  if (t.Is("everyone")) return kEveryoneEntry;
  if (t.Is("any")) return 0;
  if (const int verb = VerbOf(c, t); verb >= 0) return verb;
  if (const Symbol* s = c.Find(t.text); s != nullptr && s->kind == SymbolKind::kCreature) return s->number;
  c.d.Error(t.at, "\"" + t.text + "\" is no verb, creature, anyone, everyone or entry number");
  return 0;
}

// Reports a word that is too long but still returns it whole; the callers in ReadCommand cut it to
// fit the record.
std::string CheckedWord(Compilation& c, const Token& t, std::string word) {
  if (word.size() > 22) c.d.Error(t.at, "a word of a metacommand holds 22 characters");
  return word;
}

// The verb word of a record: ANY, a vocabulary verb, one of the game's verbs,
// or a quoted word as written.
std::string VerbWord(Compilation& c, const Token& t, bool redirection) {
  if (t.kind == TokenKind::kString) return CheckedWord(c, t, t.text);
  if (t.Is("any")) return "ANY";
  if (redirection && (t.Is("verb") || t.Is("noun") || t.Is("object") || t.Is("name"))) return UpperAscii(t.text);
  if (const int verb = VerbOf(c, t); verb >= 0) return StandardVerbName(verb);
  std::string upper = UpperAscii(t.text);
  if (c.misspeltDeclarations.count(LowerAscii(t.text))) return upper;  // its misspelt "verb" line was reported
  if (const std::string_view verb = BuiltInVerbFor(upper); !verb.empty()) {
    c.d.Error(t.at, "\"" + t.text + "\" is a word the player types for " + std::string(verb) + "; a command answers " +
                        std::string(verb));
  } else {
    c.d.Error(t.at, "\"" + t.text + "\" is not a verb of the vocabulary or of the game: declare it with \"verb " +
                        LowerAscii(t.text) + "\"");
  }
  return upper;
}

// A noun or object word: ANY, the word of a noun or creature named, or the
// word itself in upper case.
std::string ThingWord(Compilation& c, const Token& t, bool redirection) {
  if (t.kind == TokenKind::kString) return CheckedWord(c, t, t.text);
  if (t.Is("any")) return "ANY";
  if (redirection && (t.Is("verb") || t.Is("noun") || t.Is("object") || t.Is("name"))) return UpperAscii(t.text);
  if (t.kind == TokenKind::kWord) {
    // A source name gives way to the vocabulary word of the thing it names: if the noun "lamp" has
    // the word LANTERN, the record gets LANTERN. A quoted word has already returned above, which
    // is how a source can ask for LAMP itself. The game's nouns and creatures must therefore have
    // their names before commands are built.
    if (const Symbol* s = c.Find(t.text)) {
      if (s->kind == SymbolKind::kNoun) return c.game().nouns[s->number - kFirstNoun].name.str();
      if (s->kind == SymbolKind::kCreature) return c.game().creatures[s->number - kFirstCreature].name.str();
    }
  }
  return CheckedWord(c, t, UpperAscii(t.text));
}

bool IsWordLike(const Token& t) { return t.kind == TokenKind::kWord || t.kind == TokenKind::kString; }

int ResolveTokenName(Compilation& c, const Token& t, char prefix) {
  const std::string upper = UpperAscii(t.text);
  const auto with = [&](const char* p) {
    return upper.rfind(p, 0) == 0 ? TokenNumber(upper) : TokenNumber(std::string(p) + upper);
  };
  int token = -1;
  if (prefix == 'I') {
    token = with("IF_");
  } else if (prefix == 'D') {
    token = with("DO_");
  } else {
    token = TokenNumber(upper);
    if (token < 0) {
      const int condition = TokenNumber("IF_" + upper);
      const int action = TokenNumber("DO_" + upper);
      if (condition >= 0 && action >= 0) {
        c.d.Error(t.at, "\"" + t.text + "\" is both a condition and an action: write \"if " + t.text + "\" or \"do " +
                            t.text + "\"");
        return -1;
      }
      token = std::max(condition, action);
    }
  }
  if (token < 0) {
    // Tokens by what they mean rather than how they are spelt.
    static const std::vector<std::pair<std::string_view, std::string_view>> kMeant = {
        {"IF_HERE", "IF_AT_HAND or IF_LYING_HERE"},
        {"IF_PRESENT", "IF_AT_HAND or IF_LYING_HERE"},
        {"IF_HAS", "IF_CARRIED"},
        {"IF_HAVE", "IF_CARRIED"},
        {"IF_HOLDING", "IF_CARRIED"},
        {"IF_HOLDS", "IF_CARRIED"},
        {"IF_IN_ROOM", "IF_ROOM_EQ"},
        {"IF_AT", "IF_ROOM_EQ"},
        {"IF_ROOM", "IF_ROOM_EQ"},
        {"IF_FLAG", "IF_FLAG_SET"},
        {"IF_DARK", "IF_ROOM_NEEDS_LIGHT or NOT IF_LIT"},
        {"DO_SAY", "DO_MESSAGE"},
        {"DO_PRINT", "DO_MESSAGE"},
        {"DO_SHOW", "DO_MESSAGE"},
        {"DO_GIVE", "DO_CARRY"},
        {"DO_TAKE", "DO_CARRY"},
        {"DO_GET", "DO_CARRY"},
        {"DO_WIN", "DO_WIN_HERE"},
        {"DO_END", "DO_END_HERE or DO_END_TURN"},
        {"DO_DIE", "DO_KILL_PLAYER"},
        {"DO_KILL", "DO_KILL_PLAYER"},
        {"DO_MOVE", "DO_GOTO"},
        {"DO_GO", "DO_GOTO"},
        {"DO_SCORE", "DO_ADD_POINTS"},
        {"DO_POINTS", "DO_ADD_POINTS"},
        {"DO_SET_FLAG", "DO_FLAG_SET"},
        {"DO_CLEAR_FLAG", "DO_FLAG_CLEAR"},
        {"DO_REMOVE", "DO_DESTROY"},
        {"DO_STOP", "DO_END_TURN"},
    };
    // Without a prefix the word may be meant with either.
    const bool prefixed = upper.rfind("IF_", 0) == 0 || upper.rfind("DO_", 0) == 0;
    const auto as_typed = [&](std::string_view typed) {
      if (prefixed) return upper == typed;
      if (prefix != 0) return std::string(prefix == 'I' ? "IF_" : "DO_") + upper == typed;
      return "IF_" + upper == typed || "DO_" + upper == typed;
    };
    for (const auto& [typed, meant] : kMeant) {
      if (as_typed(typed)) {
        c.d.Error(t.at, "unknown token \"" + t.text + "\" (did you mean " + std::string(meant) + "?)");
        return -1;
      }
    }
    const std::vector<std::string> names(kTokenNames.begin(), kTokenNames.end());
    std::string nearest = c.MaySuggest() ? Nearest(upper, names) : "";
    if (nearest.empty() && c.MaySuggest()) {
      for (const char* p : {"IF_", "DO_"}) {
        if (nearest.empty()) nearest = Nearest(p + upper, names);
      }
    }
    c.d.Error(t.at, "unknown token \"" + t.text + "\"" + SuggestionText(nearest));
  }
  return token;
}

// Whether a word of a command's lines can begin an item: a token, with or
// without its prefix, or one of the words of the command language.
bool StartsAnItem(const Token& t) {
  if (t.kind != TokenKind::kWord) return false;
  for (const char* word : {"if", "do", "not", "or", "raw", "redirect"}) {
    if (t.Is(word)) return true;
  }
  const std::string upper = UpperAscii(t.text);
  // A name that is both a condition and an action counts as well, so that it reaches
  // ResolveTokenName and gets the error about the missing "if" or "do" instead of passing for a
  // surplus value.
  return TokenNumber(upper) >= 0 || TokenNumber("IF_" + upper) >= 0 || TokenNumber("DO_" + upper) >= 0;
}

PendingCommand ReadCommand(Compilation& c, const Statement& s, const std::array<std::uint8_t, kTokenCount>& counts) {
  const ParameterKinds& kinds = TokenParameterKinds();
  PendingCommand pending;
  pending.at = s.at;
  pending.source = &s;
  CommandRecord& r = pending.record;
  r.verb = "ANY";
  r.noun = "ANY";
  r.object = "ANY";
  std::size_t k = 0;
  int words = 0;
  std::optional<int> entry;
  for (; k < s.args.size(); ++k) {
    const Token& t = s.args[k];
    if (t.Is("under") || t.Is("code")) {
      if (k + 1 >= s.args.size()) {
        c.d.Error(t.at, "\"" + t.text + "\" needs a value");
        break;
      }
      if (t.Is("under")) {
        entry = EntryOf(c, s.args[k + 1]);
      } else if (s.args[k + 1].kind == TokenKind::kNumber) {
        r.verbCode = s.args[k + 1].number;
      } else {
        c.d.Error(s.args[k + 1].at, "\"code\" needs a number");
      }
      ++k;
      continue;
    }
    if (!IsWordLike(t) || words == 3) {
      c.d.Error(t.at, "a command names a verb, a noun and an object, then \"under\" or \"code\"");
      continue;
    }
    if (words == 0) r.verb = WordText::Cut(VerbWord(c, t, false));
    if (words == 1) r.noun = WordText::Cut(ThingWord(c, t, false));
    if (words == 2) r.object = WordText::Cut(ThingWord(c, t, false));
    ++words;
  }
  if (words == 0) c.d.Error(s.keyword.at, "a command needs at least its verb");
  const int verb = StandardVerbNumber(r.verb.view());
  pending.entry = entry.value_or(verb >= 0 ? verb : 0);

  std::vector<Token> items;
  std::vector<std::size_t> lineOf;  // a token's values stand on its own line
  for (std::size_t l = 0; l < s.body.size(); ++l) {
    const auto& line = s.body[l];
    if (line.hasText) c.d.Error(line.at, "a command holds no texts; give messages their own statement");
    items.push_back(line.keyword);
    items.insert(items.end(), line.args.begin(), line.args.end());
    lineOf.resize(items.size(), l);
  }
  std::vector<Int16> stream;
  bool overflow = false;
  const auto push = [&](Int16 word, const Token& at) {
    if (stream.size() == kTokenWords && !overflow) {
      overflow = true;
      c.d.Error(at.at, "the command's tokens need more than the 30 words a metacommand holds");
    }
    stream.push_back(word);
  };
  char prefix = 0;
  // What came last, to place NOT and OR: nothing yet, a condition, NOT, OR,
  // or an action.
  enum class Last { kNothing, kCondition, kNot, kOr, kAction } last = Last::kNothing;
  const Token* open_or = nullptr;
  // Skips what follows an item on its line that cannot begin another item.
  const auto skip_values = [&](std::size_t& i) {
    while (i + 1 < items.size() && lineOf[i + 1] == lineOf[i] && !StartsAnItem(items[i + 1])) ++i;
  };
  for (std::size_t i = 0; i < items.size(); ++i) {
    const Token& t = items[i];
    if (t.kind != TokenKind::kWord) {
      c.d.Error(t.at, "expected a condition or an action, found \"" + t.text + "\"");
      continue;
    }
    if (t.Is("if") || t.Is("do")) {
      prefix = t.Is("if") ? 'I' : 'D';
      continue;
    }
    if (t.Is("not")) {
      push(kTokenNot, t);
      last = Last::kNot;
      continue;
    }
    if (t.Is("or")) {
      if (last == Last::kNothing || last == Last::kAction) {
        c.d.Error(t.at, "OR joins conditions: a command or a group of actions cannot begin with it");
      } else if (last != Last::kCondition) {
        c.d.Error(t.at, "OR follows a condition");
      }
      push(kTokenOr, t);
      prefix = 0;
      last = Last::kOr;
      open_or = &t;
      continue;
    }
    if (t.Is("raw")) {
      while (i + 1 < items.size() && items[i + 1].kind == TokenKind::kNumber) {
        ++i;
        push(items[i].number, items[i]);
      }
      prefix = 0;
      last = Last::kCondition;  // written as given
      open_or = nullptr;
      continue;
    }
    if (t.Is("redirect")) {
      if (last == Last::kNot) c.d.Error(t.at, "NOT goes before a condition; redirect is an action");
      if (open_or != nullptr) c.d.Error(open_or->at, "OR needs a condition after it");
      open_or = nullptr;
      last = Last::kAction;
      push(127, t);
      CommandRecord target;
      std::array<std::string, 3> target_words = {"ANY", "ANY", "ANY"};
      int given = 0;
      for (; given < 3 && i + 1 < items.size() && IsWordLike(items[i + 1]); ++given) {
        const Token& w = items[++i];
        target_words[given] = given == 0 ? VerbWord(c, w, true) : ThingWord(c, w, true);
      }
      if (given < 3) c.d.Error(t.at, "\"redirect\" names the new verb, noun and object");
      target.verb = WordText::Cut(target_words[0]);
      target.noun = WordText::Cut(target_words[1]);
      target.object = WordText::Cut(target_words[2]);
      int to = StandardVerbNumber(target.verb.view());
      if (i + 1 < items.size() && items[i + 1].Is("under")) {
        if (i + 2 < items.size()) {
          to = EntryOf(c, items[i + 2]);
          i += 2;
        } else {
          c.d.Error(items[i + 1].at, "\"under\" needs an entry");
          ++i;
        }
      } else if (to < 0) {
        // A verb whose misspelt "verb" line was reported needs no word more.
        if (!c.misspeltDeclarations.count(LowerAscii(target.verb.view()))) {
          c.d.Error(t.at, "say with \"under\" whose commands the redirection runs");
        }
        to = 0;
      }
      target.verbCode = static_cast<Int16>(2000 + to);
      pending.targets.push_back(target);
      prefix = 0;
      continue;
    }
    const int token = ResolveTokenName(c, t, prefix);
    prefix = 0;
    if (token < 0) {
      skip_values(i);  // its values are not reported as tokens of their own
      // Nor is a NOT or OR around it: it is taken for the condition it
      // most likely was.
      last = Last::kCondition;
      open_or = nullptr;
      continue;
    }
    const bool action = token >= kFirstAction;
    if (action && last == Last::kNot) {
      c.d.Error(t.at, std::string("NOT goes before a condition; ") + std::string(kTokenNames[token]) +
                          " is an action");
    }
    if (action && open_or != nullptr) c.d.Error(open_or->at, "OR needs a condition after it");
    open_or = nullptr;
    last = action ? Last::kAction : Last::kCondition;
    push(static_cast<Int16>(token), t);
    const std::string name(kTokenNames[token]);
    const std::string takes = name + " takes " + std::to_string(counts[token]) +
                              (counts[token] == 1 ? " value" : " values");
    int p = 0;
    for (; p < counts[token]; ++p) {
      if (i + 1 >= items.size() || lineOf[i + 1] != lineOf[i]) {
        c.d.Error(t.at, name + " needs " + std::to_string(counts[token]) + (counts[token] == 1 ? " value" : " values"));
        break;
      }
      const Token& value = items[++i];
      const ParameterKind kind = kinds[token][p];
      push(c.Value(value, kind, name + " takes " + std::string(KindWanted(kind)) + " there"), value);
    }
    if (p == counts[token] && i + 1 < items.size() && lineOf[i + 1] == lineOf[i] && !StartsAnItem(items[i + 1])) {
      c.d.Error(items[i + 1].at, takes + "; \"" + items[i + 1].text + "\" is one too many");
      skip_values(i);
    }
  }
  if (open_or != nullptr) c.d.Error(open_or->at, "OR needs a condition after it");
  for (std::size_t w = 0; w < stream.size() && w < r.tokens.size(); ++w) r.tokens[w] = stream[w];
  return pending;
}

}  // namespace

void BuildCommands(Compilation& c, const std::vector<Statement>& statements) {
  const auto counts = BuildTokenParameterCounts();
  std::vector<PendingCommand> pending;
  GameHeader& h = c.header();
  h.commandStart.fill(0);
  h.commandEnd.fill(-1);
  for (const auto& s : statements) {
    if (s.keyword.Is("command")) pending.push_back(ReadCommand(c, s, counts));
    if (s.keyword.Is("index")) {
      if (!c.NeedArgs(s, 3)) continue;
      c.NoMoreArgs(s, 3);
      const int entry = EntryOf(c, s.args[0]);
      h.commandStart[entry] = c.Value(s.args[1]);
      h.commandEnd[entry] = c.Value(s.args[2]);
    }
  }
  if (!c.overrides.rawIndex) {
    std::stable_sort(pending.begin(), pending.end(),
                     [](const PendingCommand& a, const PendingCommand& b) { return a.entry < b.entry; });
  }
  auto& records = c.game().commands;
  bool reported = false;
  for (const auto& p : pending) {
    if (records.size() + 1 + p.targets.size() > static_cast<std::size_t>(kMaxCommands) && !reported) {
      reported = true;
      c.d.Error(p.at, "too many metacommands: a game holds 400 records, redirection targets included");
    }
    const int number = static_cast<int>(records.size()) + 1;
    records.push_back(p.record);
    records.insert(records.end(), p.targets.begin(), p.targets.end());
    c.commandSources.resize(records.size());
    c.commandSources[static_cast<std::size_t>(number - 1)] = p.source;
    if (c.overrides.rawIndex) continue;
    if (h.commandEnd[p.entry] < 0) h.commandStart[p.entry] = static_cast<Int16>(number);
    h.commandEnd[p.entry] = static_cast<Int16>(records.size());
  }
  if (records.size() > static_cast<std::size_t>(kMaxCommands)) records.resize(kMaxCommands);
  c.commandSources.resize(records.size());
}

}  // namespace yol::compiler
