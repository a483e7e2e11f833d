// The warnings: what compiles but will not play as the author meant. They
// run on a game that compiled, so every name and number in it is sound.
#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <tuple>

#include "compiler/command_items.h"
#include "compiler/compilation.h"
#include "compiler/fields.h"
#include "compiler/verb_forms.h"
#include "format/standard_verbs.h"
#include "format/tokens.h"

namespace yol::compiler {
namespace {

// Lets callers pass exits and destinations as they stand, and must hold before a number is used as
// an index into the rooms.
bool IsRoom(const GameHeader& h, int n) { return n >= kFirstRoom && n <= h.roomCount; }

// Splits at white space; runs of blanks give no empty words, and a blank line gives an empty list.
std::vector<std::string> Words(std::string_view line) {
  std::istringstream in{std::string(line)};
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

class Checker {
 public:
  Checker(Compilation& c, const std::vector<Statement>& statements)
      : c_(c), s_(statements), g_(c.game()), h_(g_.header), counts_(BuildTokenParameterCounts()) {
    for (const auto& r : g_.commands) {
      if (r.verbCode < 2000) commands_.push_back(ItemsOf(r));
    }
  }

  void Run() {
    // Must come first, since the later checks read the sets and the two flags it fills.
    CollectUses();
    Rooms();
    Points();
    SameWords();
    VerbSynonyms();
    // Must come before Unused, which takes a counter shown by a marker as used.
    Markers();
    Unused();
    CommandWords();
    NegativeValues();
  }

 private:
  void Warn(SourcePosition at, std::string_view name, std::string message) {
    c_.d.Warning(at, name, std::move(message));
  }

  // The numbers the metacommands read or set, by kind.
  void CollectUses() {
    const ParameterKinds& kinds = TokenParameterKinds();
    for (const auto& items : commands_) {
      for (const auto& item : items) {
        if (item.token >= kTokenCount) continue;
        for (int p = 0; p < counts_[item.token]; ++p) {
          used_[kinds[item.token][p]].insert(p == 0 ? item.a : item.b);
        }
        if (item.token == kDoRandomMessage) {
          for (int m = item.a; m <= item.b && m <= kMaxMessages; ++m) used_[ParameterKind::kMessage].insert(m);
        }
        if (item.token == kDoMessageVar) anyMessage_ = true;
        if (item.token == kDoGotoVar) anyRoom_ = true;
      }
    }
  }

  void Rooms() {
    std::set<int> reached;
    std::vector<int> todo = {h_.startRoom};
    if (h_.maxLives > 0) todo.push_back(h_.resurrectionRoom);
    for (const auto& room : g_.rooms) todo.push_back(room.specialDestination);
    for (const auto& items : commands_) {
      for (const auto& item : items) {
        if (item.token == kDoGoto || item.token == kDoSendFollowers) todo.push_back(item.a);
        if (item.token == kDoLinkExit) todo.push_back(item.b);
        if (item.token == kDoGotoRandom) {
          for (int r = std::max<int>(item.a, kFirstRoom); r <= item.b && r <= h_.roomCount; ++r) todo.push_back(r);
        }
      }
    }
    while (!todo.empty()) {
      const int r = todo.back();
      todo.pop_back();
      if (!IsRoom(h_, r) || !reached.insert(r).second) continue;
      for (Int16 e : g_.rooms[r - kFirstRoom].exits) todo.push_back(e);
    }
    for (const auto& s : s_) {
      if (!s.keyword.Is("room")) continue;
      const int r = NumberOf(c_, s, SymbolKind::kRoom);
      if (r == 0) continue;
      const RoomRecord& room = g_.rooms[r - kFirstRoom];
      const std::string name = "\"" + LowerAscii(s.args[0].text) + "\"";
      if (!anyRoom_ && !reached.count(r)) {
        Warn(s.args[0].at, "unreachable-room", "the room " + name + " cannot be reached: " + WhyUnreached(r));
      } else if (r != h_.startRoom && !HasWayOut(r, room)) {  // a game of one room is no trap
        Warn(s.args[0].at, "no-way-out",
             "the room " + name + " has no way out: no exit, special move or action leads from it");
      }
      if (!h_.roomTexts[r - kFirstRoom].roomDescr.HasText())
        Warn(s.args[0].at, "undescribed-room", "the room " + name + " has no description");
      std::map<int, const Statement*> exits;
      for (const auto& field : s.body) {
        for (int e = 0; e < kExitCount; ++e) {
          const std::string key = LowerAscii(field.keyword.text);
          if (key != kExitWords[e][0] && key != kExitWords[e][1]) continue;
          if (const auto it = exits.find(e); it != exits.end()) {
            Warn(field.keyword.at, "duplicate-exit",
                 "the " + std::string(kExitWords[e][0]) + " exit is given twice (line " +
                     std::to_string(it->second->at.line) + "); this one counts");
          }
          exits[e] = &field;
        }
      }
    }
  }

  // Why a room that cannot be reached is not: nothing leads to it, or only
  // the exits of rooms that cannot be reached themselves.
  std::string WhyUnreached(int r) const {
    std::string from;
    for (const auto& s : s_) {
      const int other = s.keyword.Is("room") ? NumberOf(c_, s, SymbolKind::kRoom) : 0;
      if (other == 0 || other == r) continue;
      const RoomRecord& room = g_.rooms[other - kFirstRoom];
      const bool leads =
          room.specialDestination == r || std::find(room.exits.begin(), room.exits.end(), r) != room.exits.end();
      if (leads) from += (from.empty() ? "\"" : ", \"") + LowerAscii(s.args[0].text) + "\"";
    }
    if (from.empty()) return "no exit, special move or action leads to it";
    return "only exits of rooms that cannot be reached themselves lead to it (" + from + ")";
  }

  bool HasWayOut(int r, const RoomRecord& room) const {
    if (room.winsGame || room.endsGame || room.killsPlayer || IsRoom(h_, room.specialDestination)) return true;
    for (Int16 e : room.exits) {
      if (IsRoom(h_, e)) return true;
    }
    // A command that moves the player on, or ends the game, in this room or
    // in any room.
    for (const auto& items : commands_) {
      bool here = true, moves = false;
      for (const auto& item : items) {
        if (item.token == kIfRoomEq) here = (item.a == r) != item.negated;
        if (item.token == kDoGoto || item.token == kDoGotoRandom || item.token == kDoGotoVar ||
            item.token == kDoLinkExit || item.token == kDoKillPlayer || item.token == kDoWinHere ||
            item.token == kDoEndHere) {
          moves = true;
        }
      }
      if (here && moves) return true;
    }
    return false;
  }

  void Points() {
    if (h_.maxScore <= 0) return;
    long total = 0;
    for (const auto& r : g_.rooms) total += r.name != "none" && r.points > 0 ? r.points : 0;
    for (const auto& n : g_.nouns) total += n.name != "none" && n.points > 0 ? n.points : 0;
    for (const auto& k : g_.creatures) total += k.name != "none" && k.points > 0 ? k.points : 0;
    for (const auto& items : commands_) {
      for (const auto& item : items) total += item.token == kDoAddPoints && item.a > 0 ? item.a : 0;
    }
    if (total < h_.maxScore) {
      for (const auto& s : s_) {
        if (!s.keyword.Is("max_score")) continue;
        Warn(s.args.empty() ? s.at : s.args[0].at, "points-under-max-score",
             "the points to be had add up to " + std::to_string(total) + ", less than max_score " +
                 std::to_string(h_.maxScore) +
                 " (rooms, nouns, creatures and DO_ADD_POINTS): no one gets a full score");
      }
    }
    if (total <= h_.maxScore) return;
    for (const auto& s : s_) {
      if (s.keyword.Is("max_score")) {
        Warn(s.args.empty() ? s.at : s.args[0].at, "points-over-max-score",
             "the points to be had add up to " + std::to_string(total) + ", more than max_score " +
                 std::to_string(h_.maxScore) + " (rooms, nouns, creatures and DO_ADD_POINTS)");
      }
    }
  }

  void SameWords() {
    std::map<std::pair<std::string, std::string>, const Statement*> seen;
    for (const auto& s : s_) {
      const bool noun = s.keyword.Is("noun"), creature = s.keyword.Is("creature");
      if (!noun && !creature) continue;
      const int n = NumberOf(c_, s, noun ? SymbolKind::kNoun : SymbolKind::kCreature);
      if (n == 0) continue;
      // The adjective and the words a noun or a creature answers to.
      const auto answers = [](const auto& r) {
        return std::make_pair(r.adjective == " " ? std::string() : r.adjective.str(),
                              r.hasSynonyms ? Words(r.synonyms.view()) : std::vector<std::string>{r.name.str()});
      };
      const auto [adj, words] = noun ? answers(g_.nouns[n - kFirstNoun]) : answers(g_.creatures[n - kFirstCreature]);
      std::set<std::string> mine(words.begin(), words.end());
      for (const auto& w : mine) {
        const auto key = std::make_pair(adj, w);
        if (const auto it = seen.find(key); it != seen.end()) {
          Warn(s.args[0].at, "same-words",
               "\"" + LowerAscii(s.args[0].text) + "\" answers to " + (adj.empty() ? "" : adj + " ") + w + " as \"" +
                   LowerAscii(it->second->args[0].text) + "\" (line " + std::to_string(it->second->at.line) +
                   ") does: the player cannot tell them apart");
          break;
        }
      }
      for (const auto& w : mine) seen.emplace(std::make_pair(adj, w), &s);
    }
  }

  void VerbSynonyms() {
    std::map<std::string, std::pair<int, SourcePosition>> first;  // word -> verb, where
    for (const auto& s : s_) {
      const bool synonyms = s.keyword.Is("synonyms"), verb = s.keyword.Is("verb");
      if ((!synonyms && !verb) || s.args.empty() || (s.args.size() > 1 && s.args[1].kind == TokenKind::kString)) {
        continue;
      }
      const int v = VerbOf(c_, s.args[0]);
      if (v < 0) continue;
      const std::string name = StandardVerbName(v);
      const std::string shown = verb ? UpperAscii(s.args[0].text) : name;
      for (std::size_t k = 1; k < s.args.size(); ++k) {
        const Token& t = s.args[k];
        const std::string w = UpperAscii(t.text);
        const Symbol* own = c_.Find(w);
        if (own != nullptr && own->kind == SymbolKind::kVerb && DummyVerbNumber(own->number) != v) {
          // The word in the synonyms of the verb numbered highest wins: the game's own.
          Warn(t.at, "synonym-is-verb",
               "\"" + w + "\" is the game's verb " + w + " (line " + std::to_string(own->at.line) +
                   "); as a synonym of " + shown + " it is never seen");
        } else if (const int other = StandardVerbNumber(w); other >= 0 && other != v) {
          Warn(t.at, "synonym-is-verb",
               "\"" + w + "\" is the verb " + w + " already; as a synonym of " + shown + " it takes that verb's place");
        } else if (const std::string_view built_in = BuiltInVerbFor(w); !built_in.empty() && built_in != name) {
          Warn(t.at, "synonym-never-seen",
               "\"" + w + "\" is a word the player types for " + std::string(built_in) + "; as a synonym of " + shown +
                   " it is never seen");
        } else if (const auto it = first.find(w); it != first.end() && it->second.first != v) {
          Warn(t.at, "synonym-of-two-verbs",
               "\"" + w + "\" is a synonym of another verb too (line " + std::to_string(it->second.second.line) +
                   "); the player gets the verb numbered higher");
        }
        first.emplace(w, std::make_pair(v, t.at));
      }
    }
  }

  void Unused() {
    const std::tuple<SymbolKind, ParameterKind, std::string_view> kinds[] = {
        {SymbolKind::kMessage, ParameterKind::kMessage, "unused-message"},
        {SymbolKind::kQuestion, ParameterKind::kQuestion, "unused-question"},
        {SymbolKind::kFlag, ParameterKind::kFlag, "unused-flag"},
        {SymbolKind::kCounter, ParameterKind::kCounter, "unused-counter"}};
    for (const auto& [symbol_kind, parameter_kind, warning] : kinds) {
      if (symbol_kind == SymbolKind::kMessage && anyMessage_) continue;
      const auto& used = used_[parameter_kind];
      for (const auto& [name, symbol] : c_.symbols) {
        if (symbol.kind != symbol_kind || used.count(symbol.number)) continue;
        if (symbol_kind == SymbolKind::kFlag && symbol.number == 0) continue;  // the trace
        if (symbol_kind == SymbolKind::kCounter && counterMarkers_.count(symbol.number)) continue;
        Warn(symbol.at, warning, "the " + KindName(symbol_kind) + " \"" + name + "\" is never used");
      }
    }
  }

  // Markers in the game's texts: $NOUN$ and its kind, #VARd# and #CTRd#.
  void Markers() {
    std::set<int> variables = used_[ParameterKind::kVariable];
    for (const auto& [name, symbol] : c_.symbols) {
      if (symbol.kind == SymbolKind::kVariable) variables.insert(symbol.number);
    }
    std::set<int> counters = used_[ParameterKind::kCounter];
    for (const auto& [name, symbol] : c_.symbols) {
      if (symbol.kind == SymbolKind::kCounter) counters.insert(symbol.number);
    }
    const auto check = [&](std::string_view line, SourcePosition at) {
      for (std::size_t p = line.find('$'); p != std::string_view::npos; p = line.find('$', p + 1)) {
        std::size_t q = p + 1;
        while (q < line.size() && line[q] >= 'A' && line[q] <= 'Z') ++q;
        if (q == p + 1 || q >= line.size() || line[q] != '$') continue;
        const std::string_view word = line.substr(p + 1, q - p - 1);
        static constexpr std::string_view kKnown[] = {"NOUN", "VERB", "OBJECT", "ADJECTIVE", "PREPOSITION", "NAME"};
        if (std::find(std::begin(kKnown), std::end(kKnown), word) == std::end(kKnown)) {
          Warn({at.line, at.column + static_cast<int>(p)}, "unknown-marker",
               "the marker $" + std::string(word) +
                   "$ names nothing: the markers are $NOUN$, $VERB$, $OBJECT$, $ADJECTIVE$, $PREPOSITION$ and $NAME$");
        }
        p = q;
      }
      for (const std::string_view marker : {"#VAR", "#CTR"}) {
        const bool var = marker == "#VAR";
        for (std::size_t p = line.find(marker); p != std::string_view::npos; p = line.find(marker, p + 1)) {
          const SourcePosition where{at.line, at.column + static_cast<int>(p)};
          const std::size_t d = p + 4;
          const bool digit = d < line.size() && line[d] >= '0' && line[d] <= '9';
          if (!digit || d + 1 >= line.size() || line[d + 1] != '#') {
            Warn(where, "unknown-marker",
                 std::string(marker) + " shows nothing unless one digit and \"#\" follow it (" + std::string(marker) +
                     "1#)");
            continue;
          }
          const int n = line[d] - '0';
          if (!var) counterMarkers_.insert(n);
          if (!(var ? variables : counters).count(n)) {
            Warn(where, "unknown-marker",
                 std::string(marker) + std::to_string(n) + "# names no " + (var ? "variable" : "counter") +
                     " of the game");
          }
        }
      }
    };
    const auto scan = [&](const Statement& s, auto& self) -> void {
      const std::string key = LowerAscii(s.keyword.text);
      if (IsTextField(key) || key == "message" || key == "intro") {
        if (s.hasText) {
          for (const auto& line : s.text) {
            const int skip = line.kind == TextLine::Kind::kVerbatim ? 1 : line.kind == TextLine::Kind::kQuoted ? 2 : 0;
            check(line.text, {line.at.line, line.at.column + skip});
          }
        } else {
          for (const auto& t : s.args) {
            if (t.kind == TokenKind::kString) check(t.text, {t.at.line, t.at.column + 1});
          }
        }
      }
      for (const auto& b : s.body) self(b, self);
    };
    for (const auto& s : s_) scan(s, scan);
  }

  // A command for a noun word no noun or creature answers to can never run:
  // the player's sentence stops at the unknown word.
  void CommandWords() {
    std::set<std::string> known = {"ALL", "EXITS", "DOORS", "GAME", "IT",   "THEM", "HIM",
                                   "HER", "VERB",  "NAME",  "NOUN", "OBJECT", "ANY", "DOOR"};
    for (const auto& n : g_.nouns) {
      known.insert(n.name.str());
      for (const auto& w : Words(n.synonyms.view())) known.insert(w);
    }
    for (const auto& k : g_.creatures) {
      known.insert(k.name.str());
      for (const auto& w : Words(k.synonyms.view())) known.insert(w);
    }
    for (const auto& s : s_) {
      if (!s.keyword.Is("command")) continue;
      int words = 0;
      for (std::size_t k = 0; k < s.args.size() && words < 3; ++k) {
        const Token& t = s.args[k];
        if (t.Is("under") || t.Is("code")) {
          ++k;
          continue;
        }
        if (t.kind != TokenKind::kWord && t.kind != TokenKind::kString) continue;
        if (words++ == 0) {
          // A verb taken as written that is no verb of the vocabulary: the
          // player's parser never gives it.
          if (t.kind == TokenKind::kString && t.text != "ANY" && StandardVerbNumber(t.text) < 0) {
            Warn(t.at, "unknown-quoted-verb",
                 "\"" + t.text +
                     "\" is no verb of the vocabulary, so the player can never type this command; "
                     "declare the game's own verbs with \"verb\"");
          }
          continue;
        }
        std::string word = t.kind == TokenKind::kString ? t.text : UpperAscii(t.text);
        if (const Symbol* symbol = t.kind == TokenKind::kWord ? c_.Find(t.text) : nullptr) {
          if (symbol->kind == SymbolKind::kNoun || symbol->kind == SymbolKind::kCreature) continue;
        }
        const bool number = !word.empty() && std::all_of(word.begin(), word.end(), [](char ch) {
          return ch >= '0' && ch <= '9';
        });
        if (number || known.count(word)) continue;
        static const std::set<std::string> kPrepositions = {
            "IN",    "ON",    "OFF",    "UP",     "DOWN",  "THRU",  "THROUGH", "INSIDE", "NEAR", "BESIDE", "BY", "UNDER",
            "OVER",  "ACROSS", "BEHIND", "ABOUT", "AT",    "FROM",  "FOR",     "WITH",   "INTO", "TO"};
        if (kPrepositions.count(word)) {
          // LOOK UNDER BED reaches the commands as LOOK BED BED.
          Warn(t.at, "preposition-in-command",
               "\"" + word + "\" is a preposition, never a noun or object word: the player's sentence VERB " + word +
                   " THING has THING as both its noun and its object: leave out the preposition");
          continue;
        }
        Warn(t.at, "unknown-command-word",
             "no noun or creature answers to \"" + word + "\", so the player can never type this command");
      }
    }
  }

  void NegativeValues() {
    for (const auto& s : s_) {
      if (s.keyword.Is("lives") && s.args.size() == 1 && s.args[0].kind == TokenKind::kNumber && s.args[0].number < 0) {
        Warn(s.args[0].at, "negative-value",
             "negative lives, " + std::to_string(s.args[0].number) + ": write 0 for a game without resurrection");
      }
      if (!s.keyword.Is("room") && !s.keyword.Is("noun") && !s.keyword.Is("creature")) continue;
      for (const auto& field : s.body) {
        const std::string key = LowerAscii(field.keyword.text);
        if (key != "weight" && key != "size" && key != "points") continue;
        if (field.args.size() == 1 && field.args[0].kind == TokenKind::kNumber && field.args[0].number < 0) {
          Warn(field.args[0].at, "negative-value",
               "a negative " + key + ", " + std::to_string(field.args[0].number) +
                   (key == "points" ? ", takes points away from the score"
                                    : ", lets the player carry more than the limit of 100"));
        }
      }
    }
  }

  Compilation& c_;
  const std::vector<Statement>& s_;
  const CompiledGame& g_;
  const GameHeader& h_;
  const std::array<std::uint8_t, kTokenCount> counts_;
  std::vector<std::vector<CommandItem>> commands_;
  // Looking up a kind no command uses adds an empty set, so the checks need not test for a missing
  // one.
  std::map<ParameterKind, std::set<int>> used_;
  std::set<int> counterMarkers_;
  bool anyMessage_ = false, anyRoom_ = false;
};

}  // namespace

// The checker lives only for this call, so the references it keeps cannot outlast the compilation
// and the statements.
void CheckForWarnings(Compilation& c, const std::vector<Statement>& statements) { Checker(c, statements).Run(); }

}  // namespace yol::compiler
