// The whole-game checks: what makes a game unwinnable or mis-scored, read
// from the game as a whole (every room, thing and command together). Each
// warning stands where the fault shows and says the fact that shows it;
// where actions through variables or the sentence's words could change what
// the compiler sees, the checks that depend on it stay silent.
#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "compiler/command_items.h"
#include "compiler/compilation.h"
#include "format/tokens.h"

namespace yol::compiler {
namespace {

constexpr int kCarried = 1, kWorn = 1000;

struct SourceItem {
  int token = -1;
  std::array<int, 2> values{};
  bool negated = false;  // NOT stands before it
  SourcePosition at;
};

struct SourceCommand {
  const Statement* s = nullptr;
  bool everyTurn = false;  // "command any": tried on every turn
  int noun = -1;           // the thing its noun word names; 0 for ANY, -1 for a word that names none
  bool spelt = false;      // holds raw token words, which the checks do not read
  std::vector<SourceItem> items;
  std::optional<SourcePosition> redirectAt;  // its first redirection
};

bool IsThing(int n) { return n >= kFirstNoun && n <= kMaxCreature; }

// The strongly connected parts of a graph: for each node, the number of
// the part it lies in, nodes of one part reaching each other.
std::vector<std::size_t> Rings(const std::vector<std::vector<std::size_t>>& next) {
  const std::size_t n = next.size();
  // The nodes in the order their depth-first visits end.
  std::vector<std::size_t> finished;
  std::vector<bool> seen(n, false);
  for (std::size_t root = 0; root < n; ++root) {
    if (seen[root]) continue;
    seen[root] = true;
    std::vector<std::pair<std::size_t, std::size_t>> stack = {{root, 0}};
    while (!stack.empty()) {
      auto& [node, edge] = stack.back();
      if (edge < next[node].size()) {
        const std::size_t to = next[node][edge++];
        if (!seen[to]) {
          seen[to] = true;
          stack.emplace_back(to, 0);
        }
      } else {
        finished.push_back(node);
        stack.pop_back();
      }
    }
  }
  std::vector<std::vector<std::size_t>> back(n);
  for (std::size_t from = 0; from < n; ++from) {
    for (const std::size_t to : next[from]) back[to].push_back(from);
  }
  const std::size_t none = n;
  std::vector<std::size_t> part(n, none);
  std::size_t parts = 0;
  for (auto it = finished.rbegin(); it != finished.rend(); ++it) {
    if (part[*it] != none) continue;
    std::vector<std::size_t> stack = {*it};
    part[*it] = parts;
    while (!stack.empty()) {
      const std::size_t node = stack.back();
      stack.pop_back();
      for (const std::size_t from : back[node]) {
        if (part[from] != none) continue;
        part[from] = parts;
        stack.push_back(from);
      }
    }
    ++parts;
  }
  return part;
}

class GameChecker {
 public:
  GameChecker(Compilation& c, const std::vector<Statement>& statements)
      : c_(c), s_(statements), g_(c.game()), h_(g_.header), counts_(BuildTokenParameterCounts()) {}

  void Run() {
    for (const auto& s : s_) {
      if (s.keyword.Is("command")) commands_.push_back(Read(s));
    }
    for (const auto& cmd : commands_) {
      for (const auto& item : cmd.items) Note(cmd, item);
    }
    Winning();
    Needs();
    PointsNeverHad();
    FlagsAndCounters();
    Creatures();
    Darkness();
    InsideItself();
    Containers();
    Redirects();
    Repeated();
    Fastenings();
    HalfPairs();
    MarkersShownAsWritten();
    PointsEveryTurn();
  }

 private:
  void Warn(SourcePosition at, std::string_view name, std::string message) {
    c_.d.Warning(at, name, std::move(message));
  }

  std::string NameOf(int number) const { return c_.NameOfNumber(number); }

  // The token a word of a command's lines names, as the compiler read it.
  static int TokenOf(const Token& t, char prefix) {
    const std::string upper = UpperAscii(t.text);
    if (prefix != 0) {
      const std::string p = prefix == 'I' ? "IF_" : "DO_";
      return upper.rfind(p, 0) == 0 ? TokenNumber(upper) : TokenNumber(p + upper);
    }
    if (const int token = TokenNumber(upper); token >= 0) return token;
    return std::max(TokenNumber("IF_" + upper), TokenNumber("DO_" + upper));
  }

  // A value as the compiler read it, without a word about it: the game
  // compiled, so every value stands.
  int ValueOf(const Token& t) const {
    if (t.kind == TokenKind::kNumber) return t.number;
    if (t.Is("carried")) return kCarried;
    if (t.Is("worn")) return kWorn;
    const Symbol* symbol = t.kind == TokenKind::kWord ? c_.Find(t.text) : nullptr;
    return symbol != nullptr ? symbol->number : 0;
  }

  SourceCommand Read(const Statement& s) {
    SourceCommand cmd;
    cmd.s = &s;
    int words = 0;
    for (std::size_t k = 0; k < s.args.size(); ++k) {
      const Token& t = s.args[k];
      if (t.Is("under") || t.Is("code")) {
        ++k;
        continue;
      }
      if (words == 0) cmd.everyTurn = t.Is("any");
      if (words == 1) {
        const Symbol* symbol = t.kind == TokenKind::kWord ? c_.Find(t.text) : nullptr;
        cmd.noun = t.Is("any") ? 0 : symbol != nullptr && IsThing(symbol->number) ? symbol->number : -1;
      }
      ++words;
    }
    cmd.everyTurn = cmd.everyTurn || words == 0;
    if (words < 2) cmd.noun = 0;
    bool negate = false;
    for (const auto& line : s.body) {
      std::vector<Token> tokens = {line.keyword};
      tokens.insert(tokens.end(), line.args.begin(), line.args.end());
      char prefix = 0;
      for (std::size_t i = 0; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        if (t.Is("if") || t.Is("do")) {
          prefix = t.Is("if") ? 'I' : 'D';
          continue;
        }
        if (t.Is("not")) {
          negate = true;
          continue;
        }
        if (t.Is("or")) {
          negate = false;
          continue;
        }
        if (t.Is("raw")) {
          cmd.spelt = true;
          return cmd;
        }
        if (t.Is("redirect")) {
          // Its verb, noun and object, and "under ENTRY".
          i = std::min(i + 3, tokens.size() - 1);
          if (i + 1 < tokens.size() && tokens[i + 1].Is("under")) i += 2;
          if (!cmd.redirectAt) cmd.redirectAt = t.at;
          cmd.items.push_back({kDoRedirect, {}, false, t.at});
          continue;
        }
        const int token = TokenOf(t, prefix);
        prefix = 0;
        if (token < 0) continue;
        SourceItem item{token, {}, negate, t.at};
        negate = false;
        for (int p = 0; p < counts_[token] && i + 1 < tokens.size(); ++p) {
          item.values[static_cast<std::size_t>(p)] = ValueOf(tokens[++i]);
        }
        cmd.items.push_back(item);
      }
    }
    return cmd;
  }

  // What the actions do to things, flags and counters, gathered once.
  void Note(const SourceCommand& cmd, const SourceItem& item) {
    const int a = item.values[0], b = item.values[1];
    // An action on the sentence's noun acts on the thing the command names,
    // or on any thing at all.
    const auto noun_into = [&](std::set<int>& things) {
      if (cmd.noun > 0) {
        things.insert(cmd.noun);
      } else {
        unsure_ = true;
      }
    };
    const auto sentence_noun = [&](bool gives) {
      noun_into(placed_);
      if (gives && cmd.noun > 0) given_.insert(cmd.noun);
    };
    switch (item.token) {
      case kDoCarry:
      case kDoWear:
        placed_.insert(a);
        given_.insert(a);
        if (item.token == kDoWear) putOn_.insert(a);
        break;
      case kDoDropHere:
      case kDoPlaceHere:
      case kDoBringHere:
        placed_.insert(a);
        break;
      case kDoSend:
        if (b != 0) placed_.insert(a);
        if (b == kCarried || b == kWorn) given_.insert(a);
        if (b == kWorn) putOn_.insert(a);
        moved_.insert(a);
        break;
      case kDoSendToThing:
        placed_.insert(a);
        moved_.insert(a);
        break;
      case kDoSwap:
        placed_.insert(a);
        placed_.insert(b);
        moved_.insert(a);
        moved_.insert(b);
        break;
      case kDoMoveContents:
        // From nowhere it brings every thing not yet in the game.
        emptied_.insert(a);
        unsure_ = unsure_ || a == 0 || b == kCarried || b == kWorn;
        break;
      case kDoDestroy:
        moved_.insert(a);
        break;
      case kDoDestroyNoun:
        noun_into(moved_);
        break;
      case kDoSendToVar:
      case kDoCarryVar:
        unsure_ = true;
        break;
      case kDoOpen:
        opened_.insert(a);
        break;
      case kDoOpenNoun:
        noun_into(opened_);
        break;
      case kDoFlagSet:
      case kDoFlagToggle:
        flagSet_.emplace(a, item.at);
        break;
      case kIfFlagSet:
      case kIfFlagClear:
        flagTested_.emplace(a, item.at);
        break;
      case kDoCounterStart:
        counterStarted_.emplace(a, item.at);
        break;
      case kDoWinHere:
        wins_ = true;
        break;
      default:
        if (item.token >= kDoCarryNoun && item.token <= kDoPlaceNounHere) {
          sentence_noun(item.token <= kDoCarryNoun + 1);
          if (item.token == kDoCarryNoun + 1) noun_into(putOn_);  // DO_WEAR_NOUN
        } else if (item.token == kDoBringNounHere || item.token == kDoSendNoun || item.token == kDoSendNounToThing) {
          sentence_noun(item.token == kDoSendNoun && (a == kCarried || a == kWorn));
          if (cmd.noun > 0) moved_.insert(cmd.noun);
        } else if (item.token >= kIfCounterEq && item.token <= kIfCounterLt) {
          counterTested_.emplace(a, item.at);
        }
    }
  }

  // The block that declares a name, and its field of that keyword.
  const Statement* BlockOf(int number) const {
    for (const auto& s : s_) {
      if (!s.keyword.Is("room") && !s.keyword.Is("noun") && !s.keyword.Is("creature")) continue;
      const SymbolKind kind = s.keyword.Is("room")   ? SymbolKind::kRoom
                              : s.keyword.Is("noun") ? SymbolKind::kNoun
                                                     : SymbolKind::kCreature;
      if (NumberOf(c_, s, kind) == number) return &s;
    }
    return nullptr;
  }
  SourcePosition FieldAt(int number, std::initializer_list<std::string_view> keys) const {
    const Statement* s = BlockOf(number);
    if (s == nullptr) return {1, 1};
    for (const auto& field : s->body) {
      for (const auto key : keys) {
        if (field.keyword.Is(key)) return field.keyword.at;
      }
    }
    return s->args.empty() ? s->at : s->args[0].at;
  }

  const NounRecord* Noun(int n) const {
    return n >= kFirstNoun && n <= h_.lastNoun ? &g_.nouns[static_cast<std::size_t>(n - kFirstNoun)] : nullptr;
  }
  int LocationOf(int n) const {
    if (const NounRecord* noun = Noun(n)) return noun->location;
    if (n >= kFirstCreature && n <= h_.lastCreature)
      return g_.creatures[static_cast<std::size_t>(n - kFirstCreature)].location;
    return 0;
  }
  // Nowhere at the start, and no action puts it anywhere.
  bool NeverPlaced(int n) const { return !unsure_ && LocationOf(n) == 0 && !placed_.count(n); }

  void Winning() {
    bool room_wins = false;
    for (const auto& r : g_.rooms) room_wins = room_wins || (r.name != "none" && r.winsGame);
    if (room_wins || wins_) return;
    SourcePosition at{1, 1};
    for (const auto& s : s_) {
      if (s.keyword.Is("game")) at = s.at;
    }
    Warn(at, "unwinnable", "nothing wins the game: no room has wins_game and no command does DO_WIN_HERE");
  }

  // A noun that a condition needs carried or placed, which can never be.
  void Needs() {
    std::set<int> reported;
    for (const auto& cmd : commands_) {
      for (const auto& item : cmd.items) {
        const bool carried = item.token == kIfCarried || item.token == kIfWorn;
        const bool placed = carried || item.token == kIfAtHand || item.token == kIfLyingHere ||
                            (item.token == kIfLocationEq && item.values[1] != 0);
        const int n = item.values[0];
        if (!placed || item.negated || !IsThing(n) || reported.count(n)) continue;
        std::string condition = std::string(kTokenNames[static_cast<std::size_t>(item.token)]) + " " + NameOf(n);
        std::erase(condition, '"');
        std::string why;
        if (NeverPlaced(n)) {
          why = NameOf(n) + " is nowhere at the start and no action puts it anywhere";
        } else if (const NounRecord* noun = Noun(n); carried && noun != nullptr && !given_.count(n) && !unsure_ &&
                                                     noun->location != kCarried && noun->location != kWorn) {
          if (!noun->movable) {
            why = NameOf(n) + " is fixed and no action gives it to the player";
          } else if (item.token == kIfWorn && !noun->wearable && !putOn_.count(n)) {
            why = NameOf(n) + " is not wearable and no action puts it on the player";
          } else if (noun->weight > 100 || noun->size > 100) {
            why = NameOf(n) +
                  (noun->weight > 100 ? " weighs " + std::to_string(noun->weight)
                                      : " has a size of " + std::to_string(noun->size)) +
                  ", more than the 100 the player can carry, and no action gives it to the player";
          }
        }
        if (why.empty()) continue;
        reported.insert(n);
        Warn(item.at, "impossible-condition", condition + " can never hold: " + why);
      }
    }
  }

  // Points of a noun or creature that is never in the game: the possible
  // score counts them, and no one has them.
  void PointsNeverHad() {
    for (int n = kFirstNoun; n <= kMaxCreature; ++n) {
      const NounRecord* noun = Noun(n);
      const bool creature = n >= kFirstCreature && n <= h_.lastCreature;
      const int points = noun != nullptr ? noun->points
                         : creature      ? g_.creatures[static_cast<std::size_t>(n - kFirstCreature)].points
                                         : 0;
      if (points <= 0 || !NeverPlaced(n)) continue;
      Warn(FieldAt(n, {"points"}), "points-under-max-score",
           "the " + std::to_string(points) + " points of " + NameOf(n) +
               " can never be had: it is nowhere at the start and no action puts it anywhere, so no one gets a "
               "full score");
    }
  }

  void FlagsAndCounters() {
    for (const auto& [name, symbol] : c_.symbols) {
      const bool flag = symbol.kind == SymbolKind::kFlag;
      if ((!flag && symbol.kind != SymbolKind::kCounter) || (flag && symbol.number == 0)) continue;
      const auto& set = flag ? flagSet_ : counterStarted_;
      const auto& tested = flag ? flagTested_ : counterTested_;
      const auto set_at = set.find(symbol.number);
      const auto tested_at = tested.find(symbol.number);
      const std::string what = (flag ? "the flag \"" : "the counter \"") + name + "\"";
      if (tested_at != tested.end() && set_at == set.end()) {
        Warn(tested_at->second, "never-set",
             what + (flag ? " may never be set: no command sets it (DO_FLAG_SET or DO_FLAG_TOGGLE), so it stays clear"
                          : " may never be started: no command does DO_COUNTER_START, so it stays 0"));
      } else if (set_at != set.end() && tested_at == tested.end() && (flag || !ShownByMarker(symbol.number))) {
        Warn(symbol.at, "never-tested",
             what + (flag ? " is set (line " : " is started (line ") + std::to_string(set_at->second.line) +
                 ") but no command tests it" + (flag ? "" : " and no text shows it"));
      }
    }
  }

  bool ShownByMarker(int counter) const {
    const std::string marker = "#CTR" + std::to_string(counter) + "#";
    return counter <= 9 &&
           std::any_of(g_.descriptionLines.begin(), g_.descriptionLines.end(),
                       [&](const LineText& line) { return line.view().find(marker) != std::string_view::npos; });
  }

  // A hostile creature that nothing can ever stop.
  void Creatures() {
    if (unsure_) return;
    for (int k = kFirstCreature; k <= h_.lastCreature; ++k) {
      const CreatureRecord& creature = g_.creatures[static_cast<std::size_t>(k - kFirstCreature)];
      if (creature.name == "none" || !creature.hostile || NeverPlaced(k) || moved_.count(k)) continue;
      std::string why;
      if (creature.weapon == 0) {
        why = "it has no weapon";
      } else if (IsThing(creature.weapon) && NeverPlaced(creature.weapon)) {
        why = "its weapon, " + NameOf(creature.weapon) + ", is nowhere at the start and no action puts it anywhere";
      } else {
        continue;
      }
      Warn(FieldAt(k, {"hostile"}), "invincible-creature",
           "the hostile creature " + NameOf(k) + " can never be defeated: " + why + ", and no action removes it");
    }
  }

  // A dark room that no light can ever reach.
  void Darkness() {
    if (unsure_) return;
    for (int r = kFirstRoom; r <= h_.roomCount; ++r) {
      const RoomRecord& room = g_.rooms[static_cast<std::size_t>(r - kFirstRoom)];
      if (room.name == "none" || room.light == 0) continue;
      // A light the player can bring, or one that lies here.
      const auto reaches = [&](int n) {
        const NounRecord* noun = Noun(n);
        return noun != nullptr && !NeverPlaced(n) && (noun->movable || noun->location == r || placed_.count(n));
      };
      std::string why;
      if (room.light == 1) {
        bool any = false;
        for (int n = kFirstNoun; n <= h_.lastNoun; ++n) {
          const NounRecord* noun = Noun(n);
          if (noun->name != "none" && noun->lightSource && reaches(n)) any = true;
        }
        if (any) continue;
        why = "no light_source can be brought here";
      } else if (room.light >= kFirstNoun && !reaches(room.light)) {
        why = "it is lit by " + NameOf(room.light) + ", which can never be brought here";
      } else {
        continue;
      }
      Warn(FieldAt(r, {"dark", "light"}), "unlit-room", "the dark room " + NameOf(r) + " can never be lit: " + why);
    }
  }

  // A thing inside a noun that is no container: never seen or reached.
  void Containers() {
    if (unsure_) return;
    for (int n = kFirstNoun; n <= std::max<int>(h_.lastNoun, h_.lastCreature); ++n) {
      const int in = n <= h_.lastNoun || n >= kFirstCreature ? LocationOf(n) : 0;
      const NounRecord* box = Noun(in);
      if (box == nullptr || box->open || box->closable || opened_.count(in) || emptied_.count(in) || moved_.count(n) ||
          placed_.count(n) || inRing_.count(n)) {
        continue;
      }
      Warn(FieldAt(n, {"in", "location"}), "not-a-container",
           NameOf(n) + " lies in " + NameOf(in) +
               ", which is no container (neither open nor closable): the player never sees or reaches it");
    }
  }

  // Things placed inside each other at the start, which no action takes
  // out: none of them is ever anywhere the player can be. Each ring is
  // reported once, at the first of its things.
  void InsideItself() {
    if (unsure_) return;
    std::set<int> reported;
    for (int n = kFirstNoun; n <= kMaxCreature; ++n) {
      if (reported.count(n)) continue;
      std::vector<int> ring = {n};
      for (int in = LocationOf(n); IsThing(in) && ring.size() <= 400; in = LocationOf(in)) {
        if (in == n) break;
        if (std::find(ring.begin(), ring.end(), in) != ring.end()) {
          ring.clear();  // a ring further in, found from its own first thing
          break;
        }
        ring.push_back(in);
      }
      if (ring.empty() || !IsThing(LocationOf(ring.back())) || LocationOf(ring.back()) != n) continue;
      if (std::any_of(ring.begin(), ring.end(), [&](int k) { return moved_.count(k) || placed_.count(k); })) continue;
      reported.insert(ring.begin(), ring.end());
      inRing_.insert(ring.begin(), ring.end());
      std::string chain = NameOf(n) + " lies in ";
      for (std::size_t k = 1; k < ring.size(); ++k) chain += NameOf(ring[k]) + ", which lies in ";
      Warn(FieldAt(n, {"in", "location"}), "inside-itself",
           ring.size() == 1 ? NameOf(n) + " lies in itself: it is never anywhere the player can reach"
                            : chain + NameOf(n) + ": things inside each other are never anywhere the player can reach");
    }
  }

  // A sentence's words on their way through redirections: each a word, or
  // nothing for one the compiler cannot know (the player's, where the
  // command it came through takes any).
  using Sentence = std::array<std::optional<std::string>, 3>;

  static std::array<const WordText*, 3> WordsOf(const CommandRecord& r) { return {&r.verb, &r.noun, &r.object}; }

  // The sentence a redirection hands on: its target's words, where VERB,
  // NOUN and OBJECT keep the words of the sentence that reached it.
  static Sentence HandedOn(const Sentence& reached, const CommandRecord& target) {
    static constexpr std::array<std::string_view, 3> kKept = {"VERB", "NOUN", "OBJECT"};
    const auto theirs = WordsOf(target);
    Sentence sentence;
    for (std::size_t w = 0; w < 3; ++w) {
      const WordText& word = *theirs[w];
      sentence[w] = word.str();
      for (std::size_t k = 0; k < 3; ++k) {
        if (word == kKept[k]) sentence[w] = reached[k];
      }
      if (word == "NAME") sentence[w] = std::nullopt;
    }
    return sentence;
  }

  // The sentence a command is sure to have been reached with: its own words,
  // and nothing known where it takes any.
  static Sentence OwnSentence(const CommandRecord& r) {
    Sentence sentence;
    const auto words = WordsOf(r);
    for (std::size_t w = 0; w < 3; ++w) {
      if (!IsAnyWord(*words[w])) sentence[w] = words[w]->str();
    }
    return sentence;
  }

  // A command's words fit every sentence of these words.
  static bool SurelyFits(const CommandRecord& r, const Sentence& sentence) {
    const auto words = WordsOf(r);
    for (std::size_t w = 0; w < 3; ++w) {
      if (!IsAnyWord(*words[w]) && sentence[w] != words[w]->str()) return false;
    }
    return true;
  }

  // The commands that the redirection of command `from`, reached with a
  // sentence, hands it to, in the order they are tried: each that surely
  // fits it and redirects before any action, up to the first that fits it
  // and acts before any condition.
  std::vector<std::size_t> HandedTo(std::size_t from, const Sentence& sentence) const {
    const auto& records = g_.commands;
    const CommandRecord& target = records[from + 1];
    const int entry = target.verbCode - 2000;
    std::vector<std::size_t> to;
    if (entry < 0 || entry >= kIndexEntries) return to;
    const auto index = static_cast<std::size_t>(entry);
    const int last = std::min<int>(h_.commandEnd[index], static_cast<int>(records.size()));
    for (int number = std::max<int>(h_.commandStart[index], 1); number <= last; ++number) {
      const auto k = static_cast<std::size_t>(number - 1);
      if (IsRedirectionTarget(records[k]) || !SurelyFits(records[k], sentence)) continue;
      if (RedirectsFirst(records, k)) to.push_back(k);
      const auto items = ItemsOf(records[k]);
      if (!items.empty() && items.front().token >= kFirstAction) break;
    }
    return to;
  }

  // Commands that hand the sentence round a loop of redirections before any
  // action could change what they test: once their conditions hold, the
  // loop never ends. Each loop is reported once, at its first command in the
  // source, with the commands it runs through.
  void Redirects() {
    const auto& records = g_.commands;
    if (c_.commandSources.size() != records.size()) return;  // records not compiled from this source
    const std::size_t n = records.size();
    // The ways a sentence goes: a command and the sentence it was reached
    // with, from every command that redirects first.
    std::map<std::pair<std::size_t, Sentence>, std::size_t> ids;
    std::vector<std::pair<std::size_t, Sentence>> states;
    std::vector<std::vector<std::size_t>> next;
    const auto state = [&](std::size_t k, const Sentence& sentence) {
      const auto [it, added] = ids.emplace(std::pair(k, sentence), states.size());
      if (added) {
        states.emplace_back(k, sentence);
        next.emplace_back();
      }
      return it->second;
    };
    for (std::size_t k = 0; k < n; ++k) {
      if (!IsRedirectionTarget(records[k]) && RedirectsFirst(records, k)) state(k, OwnSentence(records[k]));
    }
    constexpr std::size_t kMostStates = 1000;
    for (std::size_t i = 0; i < states.size() && states.size() < kMostStates; ++i) {
      const auto [k, sentence] = states[i];
      const Sentence handed = HandedOn(sentence, records[k + 1]);
      for (const std::size_t to : HandedTo(k, handed)) {
        const std::size_t j = state(to, handed);
        next[i].push_back(j);
      }
    }
    // The states that reach each other, and from a state the shortest way
    // back to it among them.
    const std::vector<std::size_t> ring = Rings(next);
    const std::size_t none = states.size();
    const auto way_back = [&](std::size_t from) {
      std::vector<std::size_t> came(none, none);
      std::vector<std::size_t> queue = {from};
      for (std::size_t q = 0; q < queue.size() && came[from] == none; ++q) {
        for (const std::size_t to : next[queue[q]]) {
          if (came[to] != none || ring[to] != ring[from]) continue;
          came[to] = queue[q];
          queue.push_back(to);
        }
      }
      return came;
    };
    std::vector<const SourceCommand*> source(n, nullptr);
    for (const auto& cmd : commands_) {
      for (std::size_t k = 0; k < n; ++k) {
        if (c_.commandSources[k] == cmd.s) source[k] = &cmd;
      }
    }
    std::vector<std::size_t> order;  // the states, their commands in the order of the source
    for (std::size_t i = 0; i < states.size(); ++i) {
      if (source[states[i].first] != nullptr && source[states[i].first]->redirectAt) order.push_back(i);
    }
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
      return source[states[a].first]->s->at.line < source[states[b].first]->s->at.line;
    });
    std::vector<bool> reported(n, false);
    std::set<std::size_t> rings_reported;
    for (const std::size_t i : order) {
      const std::size_t k = states[i].first;
      if (reported[k] || rings_reported.count(ring[i])) continue;
      const auto ways = way_back(i);
      if (ways[i] == none) continue;
      // Every command on a loop with this one is part of what is reported.
      rings_reported.insert(ring[i]);
      for (std::size_t j = 0; j < states.size(); ++j) {
        if (ring[j] == ring[i]) reported[states[j].first] = true;
      }
      std::vector<std::size_t> loop = {k};
      for (std::size_t j = ways[i]; j != i; j = ways[j]) loop.insert(loop.begin() + 1, states[j].first);
      if (CannotAllHold(loop)) continue;
      const SourcePosition at = *source[k]->redirectAt;
      if (loop.size() == 1) {
        Warn(at, "redirect-loop",
             "this redirection hands the sentence back to the command it stands in, which redirects it again: "
             "it never ends");
        continue;
      }
      std::string chain;
      for (const std::size_t v : loop) {
        chain += CommandName(v) + " (line " + std::to_string(source[v]->s->at.line) + ") → ";
      }
      Warn(at, "redirect-loop",
           "these redirections hand the sentence round a loop before any action, " + chain + CommandName(k) +
               ": once their conditions hold it never ends");
    }
  }

  // Whether the conditions the commands test before they redirect can
  // never all hold at once: a condition and its opposite (IF_FLAG_SET and
  // IF_FLAG_CLEAR of a flag), or two rooms.
  bool CannotAllHold(const std::vector<std::size_t>& commands) const {
    std::map<std::array<int, 3>, bool> held;  // a condition and its values: whether it holds
    std::set<int> rooms;
    for (const std::size_t k : commands) {
      for (const auto& item : ItemsOf(g_.commands[k])) {
        if (item.token >= kFirstAction || item.afterOr) break;
        bool holds = !item.negated;
        int token = item.token;
        if (token == kIfFlagClear) {
          token = kIfFlagSet;
          holds = !holds;
        }
        if (token == kIfRoomEq && holds) rooms.insert(item.a);
        const auto [it, added] = held.emplace(std::array<int, 3>{token, item.a, item.b}, holds);
        if (!added && it->second != holds) return true;
      }
    }
    return rooms.size() > 1;
  }

  // A command as the source names it: EXAMINE lamp.
  std::string CommandName(std::size_t k) const {
    std::string name;
    for (const auto& t : c_.commandSources[k]->args) {
      if (t.Is("under") || t.Is("code")) break;
      name += (name.empty() ? "" : " ") + (t.kind == TokenKind::kString ? "\"" + t.text + "\"" : t.text);
    }
    return name;
  }

  // A statement of the game as a whole given twice: the last one counts.
  void Repeated() {
    std::map<std::string, int> first;
    for (const auto& s : s_) {
      const std::string key = LowerAscii(s.keyword.text);
      static const std::set<std::string> kOnce = {"game",      "start", "treasure", "resurrect",   "lives",
                                                  "max_score", "intro", "title",    "instructions"};
      if (!kOnce.count(key)) continue;
      if (const auto it = first.find(key); it != first.end()) {
        Warn(s.keyword.at, "repeated-statement",
             "a second \"" + key + "\" (the first is on line " + std::to_string(it->second) + "): this one counts");
      } else {
        first.emplace(key, s.at.line);
      }
    }
  }

  // A room field given without the one it works with.
  void HalfPairs() {
    for (int r = kFirstRoom; r <= h_.roomCount; ++r) {
      const RoomRecord& room = g_.rooms[static_cast<std::size_t>(r - kFirstRoom)];
      if (room.name == "none") continue;
      if (room.specialNoun != 0 && room.specialDestination == 0) {
        Warn(FieldAt(r, {"special_noun"}), "half-a-pair",
             "special_noun without special_to: the special move of " + NameOf(room.specialNoun) + " leads nowhere");
      }
      if ((room.keyWords == "none") != (room.keyVerb == "none")) {
        Warn(FieldAt(r, {"key_words", "key_verb"}), "half-a-pair",
             room.keyVerb == "none" ? "key_words without key_verb: the words stand for no verb"
                                    : "key_verb without key_words: no word the player types stands for it");
      }
    }
  }

  void Fastenings() {
    for (int n = kFirstNoun; n <= h_.lastNoun; ++n) {
      const NounRecord& noun = *Noun(n);
      if (noun.name == "none") continue;
      if (noun.lockable && !noun.closable) {
        Warn(FieldAt(n, {"lockable"}), "lock-without-close",
             NameOf(n) + " is lockable but not closable: OPEN never opens it, locked or not");
      }
      if (noun.key != 0 && !noun.lockable) {
        Warn(
            FieldAt(n, {"key"}), "key-without-lock",
            NameOf(n) + " has a key, " + NameOf(noun.key) + ", but is not lockable: the key never locks or unlocks it");
      }
    }
  }

  // Markers in the lines the player shows as written.
  void MarkersShownAsWritten() {
    for (const auto& s : s_) {
      for (const auto& field : s.body) {
        const bool written = field.keyword.Is("short") || (s.keyword.Is("room") && field.keyword.Is("name"));
        for (const auto& t : field.args) {
          if (!written || t.kind != TokenKind::kString) continue;
          for (const std::string_view marker :
               {"$NOUN$", "$VERB$", "$OBJECT$", "$ADJECTIVE$", "$PREPOSITION$", "$NAME$", "#VAR", "#CTR"}) {
            const auto p = t.text.find(marker);
            if (p == std::string::npos) continue;
            Warn({t.at.line, t.at.column + 1 + static_cast<int>(p)}, "marker-shown-as-written",
                 "\"" + std::string(marker) +
                     "\" is shown as written here: only descriptions and messages show "
                     "markers replaced, never a " +
                     LowerAscii(field.keyword.text) + " line");
            break;
          }
        }
      }
    }
  }

  // A command of every turn that gives points with nothing to stop it
  // giving them again on the next.
  void PointsEveryTurn() {
    for (const auto& cmd : commands_) {
      if (!cmd.everyTurn || cmd.spelt) continue;
      bool guarded = false;
      for (const auto& item : cmd.items) {
        const int t = item.token;
        // A flag, counter, variable, turn, score, first visit or a thing's
        // being in the game: what the command's own actions can change.
        guarded = guarded || t == 3 || t == 16 || t == 17 || (t >= 57 && t <= 61) || t == 67 || (t >= 70 && t <= 77);
        if (item.token == kDoAddPoints && !guarded) {
          Warn(item.at, "points-every-turn",
               "this command is tried every turn and nothing stops it giving these points again: guard it with a "
               "flag (IF_FLAG_CLEAR, then DO_FLAG_SET)");
          break;
        }
      }
    }
  }

  Compilation& c_;
  const std::vector<Statement>& s_;
  const CompiledGame& g_;
  const GameHeader& h_;
  const std::array<std::uint8_t, kTokenCount> counts_;
  std::vector<SourceCommand> commands_;
  std::set<int> placed_, given_, putOn_, moved_, emptied_, opened_;
  std::set<int> inRing_;  // things inside each other, reported as such
  std::map<int, SourcePosition> flagSet_, flagTested_, counterStarted_, counterTested_;
  bool unsure_ = false;  // an action moves a thing the compiler cannot name
  bool wins_ = false;
};

}  // namespace

void CheckTheWholeGame(Compilation& c, const std::vector<Statement>& statements) { GameChecker(c, statements).Run(); }

}  // namespace yol::compiler
