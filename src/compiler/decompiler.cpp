#include "compiler/decompiler.h"

#include <algorithm>
#include <map>
#include <sstream>

#include "compiler/command_writer.h"
#include "compiler/compilation.h"
#include "compiler/lexer.h"
#include "compiler/source_writer.h"
#include "format/cp437.h"
#include "format/standard_verbs.h"
#include "format/tokens.h"

namespace yol::compiler {
namespace {


struct TextSlot {
  std::string field;
  DescriptionRange range;
};

// One top-level piece of the source that carries texts.
struct Block {
  enum class Kind { kIntro, kRoom, kNoun, kCreature, kMessage } kind;
  int number = 0;
  std::vector<TextSlot> slots;
  int FirstStart() const {
    int first = 1 << 30;
    for (const auto& s : slots) {
      if (s.range.start != 0 || s.range.count != 0) first = std::min<int>(first, s.range.start);
    }
    return first;
  }
};

constexpr int kFirstGameVerb = 56;  // DUMMY_VERB1

class Decompiler {
 public:
  explicit Decompiler(const DecompileInput& input) : in_(input), g_(*input.game), h_(g_.header) {}

  std::string Run() {
    NameEverything();
    canonicalTexts_ = TextsAreCanonical();
    WriteGame();
    WriteBlocks();
    WriteCommandSource(out_, g_, names_);
    return out_.str();
  }

 private:
  // Names -------------------------------------------------------------------
  void NameEverything() {
    for (std::size_t r = 0; r < g_.rooms.size(); ++r) {
      const int n = static_cast<int>(r) + kFirstRoom;
      names_.things[n] = names_maker_.Make(g_.rooms[r].name == "none" ? "" : g_.rooms[r].name.view(),
                                    "room_" + std::to_string(n));
    }
    for (std::size_t k = 0; k < g_.nouns.size(); ++k) {
      const int n = static_cast<int>(k) + kFirstNoun;
      names_.things[n] = names_maker_.Make(g_.nouns[k].name == "none" ? "" : g_.nouns[k].name.view(),
                                    "noun_" + std::to_string(n));
    }
    for (std::size_t k = 0; k < g_.creatures.size(); ++k) {
      const int n = static_cast<int>(k) + kFirstCreature;
      names_.things[n] = names_maker_.Make(g_.creatures[k].name == "none" ? "" : g_.creatures[k].name.view(),
                                    "creature_" + std::to_string(n));
    }
    for (int m = 1; m <= kMaxMessages; ++m) {
      if (HasRange(h_.messages[m])) names_.messages[m] = names_maker_.Make(OpeningWords(h_.messages[m]), "message_" + std::to_string(m));
    }
    for (int q = 1; q <= kMaxQuestions; ++q) {
      if (h_.questions[q] != "NONE" || h_.answers[q] != "NONE") {
        names_.questions[q] = names_maker_.Make("question_" + std::to_string(q), "question");
      }
    }
    // The game's own verbs by the first word of their synonyms, which a
    // "verb" statement puts first: DIG, not DUMMY_VERB1.
    for (int v = kFirstGameVerb; v < kVerbCount; ++v) {
      const std::string line = h_.verbSynonyms[v].str();
      std::istringstream in(line);
      std::string first;
      if (line == "none" || !(in >> first) || WordListOrQuoted(line) == Quoted(line) ||
          StandardVerbNumber(first) >= 0) {
        continue;
      }
      bool word = true;
      for (const char ch : first) word = word && ((ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_');
      const std::string lower = LowerAscii(first);
      if (word && names_maker_.Make(first, "verb") == lower) names_.verbs[v] = lower;
    }
  }

  // The first three words of a text, to name a message by.
  std::string OpeningWords(const DescriptionRange& r) const {
    if (!r.HasText() || r.start >= static_cast<int>(g_.descriptionLines.size())) return "";
    std::istringstream in(g_.descriptionLines[r.start].str());
    std::string words;
    std::string word;
    for (int k = 0; k < 3 && in >> word; ++k) words += (words.empty() ? "" : " ") + word;
    return words;
  }

  static bool HasRange(const DescriptionRange& r) { return r.start != 0 || r.count != 0; }

  // Texts -------------------------------------------------------------------
  std::vector<Block> CollectBlocks() const {
    std::vector<Block> blocks;
    blocks.push_back({Block::Kind::kIntro, 0, {{"intro", h_.intro}}});
    for (std::size_t r = 0; r < h_.roomTexts.size(); ++r) {
      const auto& t = h_.roomTexts[r];
      blocks.push_back({Block::Kind::kRoom, static_cast<int>(r) + kFirstRoom,
                        {{"description", t.roomDescr}, {"help", t.help}, {"special", t.special}}});
    }
    for (std::size_t n = 0; n < h_.nounTexts.size(); ++n) {
      const auto& t = h_.nounTexts[n];
      blocks.push_back({Block::Kind::kNoun, static_cast<int>(n) + kFirstNoun,
                        {{"description", t.nounDescr},
                         {"push", t.pushDescr},
                         {"pull", t.pullDescr},
                         {"text", t.text},
                         {"turn", t.turnDescr},
                         {"play", t.playDescr}}});
    }
    for (std::size_t k = 0; k < h_.creatureTexts.size(); ++k) {
      blocks.push_back(
          {Block::Kind::kCreature, static_cast<int>(k) + kFirstCreature, {{"description", h_.creatureTexts[k]}}});
    }
    for (int m = 1; m <= kMaxMessages; ++m) {
      if (HasRange(h_.messages[m])) blocks.push_back({Block::Kind::kMessage, m, {{"message", h_.messages[m]}}});
    }
    return blocks;
  }

  // The blocks in the order the source gives them: by their first text,
  // a block without texts after the block before it; within a block its
  // texts by their first record.
  std::vector<Block> OrderedBlocks() const {
    std::vector<Block> blocks = CollectBlocks();
    int last = 0;
    std::vector<std::pair<int, std::size_t>> keys;
    for (std::size_t k = 0; k < blocks.size(); ++k) {
      const int first = blocks[k].FirstStart();
      if (first != 1 << 30) last = first;
      keys.push_back({first != 1 << 30 ? first : last, k});
    }
    std::stable_sort(keys.begin(), keys.end(), [](auto a, auto b) { return a.first < b.first; });
    std::vector<Block> sorted;
    for (const auto& [key, k] : keys) {
      sorted.push_back(blocks[k]);
      std::stable_sort(sorted.back().slots.begin(), sorted.back().slots.end(),
                       [](const TextSlot& a, const TextSlot& b) { return a.range.start < b.range.start; });
    }
    return sorted;
  }

  // The texts can be written inline when laying them out in the order of
  // the source gives the description file back exactly.
  bool TextsAreCanonical() const {
    if (g_.descriptionLines.empty() || !g_.descriptionLines[0].empty()) return false;
    int next = 1;
    for (const auto& block : OrderedBlocks()) {
      for (const auto& slot : block.slots) {
        if (!HasRange(slot.range)) continue;
        if (slot.range.start != next || slot.range.count <= 0) return false;
        next += slot.range.count;
      }
    }
    return next == static_cast<int>(g_.descriptionLines.size());
  }

  std::vector<std::string> LinesOf(const DescriptionRange& r) const {
    std::vector<std::string> lines;
    for (int k = r.start; k < r.start + r.count; ++k) lines.push_back(g_.descriptionLines[k].str());
    return lines;
  }

  // "field {" ... "}" or "field range S C"; nothing for an absent text.
  void WriteText(const std::string& indent, const std::string& head, const DescriptionRange& r) {
    if (!HasRange(r)) return;
    if (!canonicalTexts_) {
      out_ << indent << head << " range " << r.start << ' ' << r.count << '\n';
      return;
    }
    out_ << indent << head << " {\n";
    for (const auto& line : TextBlockLines(LinesOf(r))) out_ << (line.empty() ? "" : indent + line) << '\n';
    out_ << indent << "}\n";
  }

  // The header --------------------------------------------------------------
  Int16 CountAt(int place) const { return PlacedNounCount(g_, place); }

  void WriteGame() {
    out_ << "# " << in_.baseName << ", written back from its compiled files by qlndump.\n";
    out_ << "game " << WordOrQuoted(in_.baseName) << "\n";
    out_ << "start " << names_.Param(ParameterKind::kRoom, h_.startRoom) << '\n';
    if (h_.resurrectionRoom != h_.startRoom) out_ << "resurrect " << names_.Param(ParameterKind::kRoom, h_.resurrectionRoom) << '\n';
    if (h_.treasureRoom != 0) out_ << "treasure " << names_.Param(ParameterKind::kRoom, h_.treasureRoom) << '\n';
    if (h_.maxLives != 0) out_ << "lives " << h_.maxLives << '\n';
    if (h_.maxScore != 0) out_ << "max_score " << h_.maxScore << '\n';
    const int rooms = static_cast<int>(g_.rooms.size()) + 1;
    const int nouns = static_cast<int>(g_.nouns.size()) + 199;
    const int creatures = g_.creatures.empty() ? 0 : static_cast<int>(g_.creatures.size()) + 299;
    if (h_.roomCount != rooms) out_ << "room_count " << h_.roomCount << '\n';
    if (h_.lastNoun != nouns) out_ << "last_noun " << h_.lastNoun << '\n';
    if (h_.lastCreature != creatures) out_ << "last_creature " << h_.lastCreature << '\n';
    if (h_.carriedCount != CountAt(1)) out_ << "carried_count " << h_.carriedCount << '\n';
    if (h_.wornCount != CountAt(1000)) out_ << "worn_count " << h_.wornCount << '\n';
    if (h_.hasCommands != !g_.commands.empty()) out_ << "has_commands " << (h_.hasCommands ? "yes" : "no") << '\n';
    if (h_.commandCount != static_cast<int>(g_.commands.size())) out_ << "command_count " << h_.commandCount << '\n';
    for (const auto& [title, lines] : {std::pair{"title", &in_.title}, std::pair{"instructions", &in_.instructions}}) {
      if (!*lines) continue;
      out_ << '\n' << title << " {\n";
      for (const auto& line : **lines) {
        const bool plain = std::all_of(line.begin(), line.end(), [](char c) {
          return static_cast<unsigned char>(c) >= 32 && c != 127;
        }) && (line.empty() || line.back() != ' ');
        out_ << "  " << (plain ? "|" + Cp437ToUtf8(line) : "\\" + Quoted(line)) << '\n';
      }
      out_ << "}\n";
    }
    if (!canonicalTexts_) {
      out_ << "\n# The description file, record by record from record 0.\nlines {\n";
      for (const auto& line : g_.descriptionLines) out_ << "  \\" << Quoted(line.view()) << '\n';
      out_ << "}\n";
    }
    bool any_question = false;
    for (int q = 1; q <= kMaxQuestions; ++q) {
      if (!names_.questions.count(q)) continue;
      if (!any_question) out_ << '\n';
      any_question = true;
      out_ << "question " << names_.questions[q] << " = " << q << ' ' << Quoted(h_.questions[q].view()) << ' '
           << Quoted(h_.answers[q].view()) << '\n';
    }
    bool any_synonyms = false;
    for (int v = 0; v < kVerbCount; ++v) {
      const std::string line = h_.verbSynonyms[v].str();
      if (line == "none") continue;
      if (names_.verbs.count(v)) continue;
      if (!any_synonyms) out_ << '\n';
      any_synonyms = true;
      out_ << "synonyms " << StandardVerbName(v) << ' ' << WordListOrQuoted(line) << '\n';
    }
    // "verb dig scoop" gives the line " DIG SCOOP ", the verb named by its
    // first word; numbered in turn unless "= K" says otherwise.
    int last = 0;
    for (int k = 1; k <= 50; ++k) {
      const int v = DummyVerbNumber(k);
      const auto own = names_.verbs.find(v);
      if (own == names_.verbs.end()) continue;
      if (last == 0) out_ << '\n';
      out_ << "verb " << own->second << (k == last + 1 ? "" : " = " + std::to_string(k))
           << LowerAscii(WordListOrQuoted(h_.verbSynonyms[v].str()).substr(own->second.size())) << '\n';
      last = k;
    }
  }

  // A thing's synonyms as words only when they hold its own word, which the
  // compiler adds to a line of words.
  static std::string SynonymLine(const LineText& synonyms, const WordText& name) {
    if (synonyms.view().find(" " + name.str() + " ") == std::string_view::npos) return Quoted(synonyms.str());
    return WordListOrQuoted(synonyms.str());
  }

  // " A B " as the words A B, anything else quoted.
  static std::string WordListOrQuoted(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    std::string rebuilt = " ";
    std::string written;
    for (const auto& w : words) {
      rebuilt += w + " ";
      written += (written.empty() ? "" : " ") + w;
    }
    bool bare = rebuilt == line && !words.empty();
    for (const auto& w : words) bare = bare && IsBareWord(w) && UpperAscii(w) == w;
    return bare ? written : Quoted(line);
  }

  // An upper-case word bare, anything else quoted.
  static std::string UpperWord(std::string_view word) {
    return IsBareWord(word) && UpperAscii(word) == word ? std::string(word) : Quoted(word);
  }

  // A word the compiler stores in upper case, as an author writes it.
  static std::string AsWritten(std::string_view word) {
    const std::string shown = UpperWord(word);
    return shown == word ? LowerAscii(word) : shown;
  }

  static std::string Flag(bool value) { return value ? "" : " no"; }

  // Blocks ------------------------------------------------------------------
  void WriteBlocks() {
    const std::vector<Block> blocks = canonicalTexts_ ? OrderedBlocks() : CollectBlocks();
    std::map<Block::Kind, int> highest;
    for (const auto& block : blocks) {
      const int auto_first = block.kind == Block::Kind::kRoom   ? kFirstRoom
                             : block.kind == Block::Kind::kNoun ? kFirstNoun
                             : block.kind == Block::Kind::kCreature ? kFirstCreature
                                                                    : 1;
      const auto it = highest.find(block.kind);
      const int expected = it == highest.end() ? auto_first : it->second + 1;
      highest[block.kind] = std::max(it == highest.end() ? 0 : it->second, block.number);
      const std::string number = block.number == expected ? "" : " = " + std::to_string(block.number);
      switch (block.kind) {
        case Block::Kind::kIntro:
          if (HasRange(block.slots[0].range)) out_ << '\n';
          WriteText("", "intro", block.slots[0].range);
          break;
        case Block::Kind::kMessage:
          out_ << '\n';
          WriteText("", "message " + names_.messages[block.number] + number, block.slots[0].range);
          break;
        case Block::Kind::kRoom:
          WriteRoom(block, number);
          break;
        case Block::Kind::kNoun:
          WriteNoun(block, number);
          break;
        case Block::Kind::kCreature:
          WriteCreature(block, number);
          break;
      }
    }
  }

  void WriteSlots(const Block& block) {
    for (const auto& slot : block.slots) WriteText("  ", slot.field, slot.range);
  }

  void ItemCount(int number, Int16 count) {
    if (count != CountAt(number)) out_ << "  item_count " << count << '\n';
  }

  void WriteRoom(const Block& block, const std::string& number) {
    const RoomRecord& r = g_.rooms[block.number - kFirstRoom];
    out_ << "\nroom " << names_.things[block.number] << number << ' ' << Quoted(r.name.view()) << '\n';
    for (int e = 0; e < kExitCount; ++e) {
      if (r.exits[e] != 0) out_ << "  " << kExitWords[e][0] << ' ' << names_.Param(ParameterKind::kRoom, r.exits[e]) << '\n';
    }
    if (r.specialDestination != 0) out_ << "  special_to " << names_.Param(ParameterKind::kRoom, r.specialDestination) << '\n';
    if (r.specialNoun != 0) out_ << "  special_noun " << names_.Param(ParameterKind::kNoun, r.specialNoun) << '\n';
    if (r.light == 1) {
      out_ << "  dark\n";
    } else if (r.light != 0) {
      out_ << "  light " << names_.Param(ParameterKind::kNoun, r.light) << '\n';
    }
    if (r.points != 0) out_ << "  points " << r.points << '\n';
    if (r.lockedDoor) out_ << "  locked_door\n";
    if (r.seen) out_ << "  seen\n";
    if (r.endsGame) out_ << "  ends_game\n";
    if (r.winsGame) out_ << "  wins_game\n";
    if (r.killsPlayer) out_ << "  kills_player\n";
    if (r.keyVerb != "none") out_ << "  key_verb " << Quoted(r.keyVerb.view()) << '\n';
    if (r.keyWords != "none") out_ << "  key_words " << WordListOrQuoted(r.keyWords.str()) << '\n';
    ItemCount(block.number, r.itemCount);
    WriteSlots(block);
    out_ << "end\n";
  }

  void WriteNoun(const Block& block, const std::string& number) {
    const NounRecord& n = g_.nouns[block.number - kFirstNoun];
    out_ << "\nnoun " << names_.things[block.number] << number << '\n';
    if (n.name != UpperAscii(names_.things[block.number])) out_ << "  word " << UpperWord(n.name.view()) << '\n';
    if (!n.shortDescription.empty()) out_ << "  short " << Quoted(n.shortDescription.view()) << '\n';
    if (n.adjective != " ") out_ << "  adjective " << AsWritten(n.adjective.view()) << '\n';
    if (n.location != 0) out_ << "  in " << names_.Param(ParameterKind::kPlace, n.location) << '\n';
    const std::pair<const char*, Int16> values[] = {{"weight", n.weight}, {"size", n.size}, {"points", n.points},
                                                    {"shots", n.shots},   {"key", n.key},   {"positioned_at", n.positionedAt}};
    for (const auto& [name, value] : values) {
      if (value == 0) continue;
      const bool thing = std::string_view(name) == "key";
      out_ << "  " << name << ' ' << (thing ? names_.Param(ParameterKind::kNoun, value) : std::to_string(value)) << '\n';
    }
    if (n.position != "none") out_ << "  position " << Quoted(n.position.view()) << '\n';
    if (!n.synonyms.empty()) out_ << "  synonyms " << SynonymLine(n.synonyms, n.name) << '\n';
    if (n.hasSynonyms != !n.synonyms.empty()) out_ << "  has_synonyms" << Flag(n.hasSynonyms) << '\n';
    if (!n.movable) out_ << "  fixed\n";
    const std::pair<const char*, bool> flags[] = {
        {"plural", n.plural},       {"has_positioned", n.hasPositioned}, {"pushable", n.pushable},
        {"pullable", n.pullable},   {"turnable", n.turnable},            {"playable", n.playable},
        {"readable", n.readable},   {"light_source", n.lightSource},     {"on", n.on},
        {"closable", n.closable},   {"open", n.open},                    {"lockable", n.lockable},
        {"locked", n.locked},       {"edible", n.edible},                {"drinkable", n.drinkable},
        {"poisonous", n.poisonous}, {"wearable", n.wearable},            {"can_shoot", n.canShoot},
    };
    for (const auto& [name, value] : flags) {
      if (value) out_ << "  " << name << '\n';
    }
    ItemCount(block.number, n.itemCount);
    WriteSlots(block);
    out_ << "end\n";
  }

  void WriteCreature(const Block& block, const std::string& number) {
    const CreatureRecord& k = g_.creatures[block.number - kFirstCreature];
    out_ << "\ncreature " << names_.things[block.number] << number << '\n';
    if (k.name != UpperAscii(names_.things[block.number])) out_ << "  word " << UpperWord(k.name.view()) << '\n';
    if (!k.shortDescription.empty()) out_ << "  short " << Quoted(k.shortDescription.view()) << '\n';
    if (k.adjective != " ") out_ << "  adjective " << AsWritten(k.adjective.view()) << '\n';
    if (k.location != 0) out_ << "  in " << names_.Param(ParameterKind::kPlace, k.location) << '\n';
    static constexpr const char* kGenders[] = {"thing", "female", "male"};
    if (k.gender != 0) out_ << "  gender " << (k.gender <= 2 ? kGenders[k.gender] : std::to_string(k.gender)) << '\n';
    if (k.follows) out_ << "  follows\n";
    if (k.hostile) out_ << "  hostile\n";
    if (k.weapon != 0) out_ << "  weapon " << names_.Param(ParameterKind::kNoun, k.weapon) << '\n';
    const std::pair<const char*, Int16> values[] = {{"points", k.points},
                                                    {"attack_count", k.attackCount},
                                                    {"attack_threshold", k.attackThreshold},
                                                    {"time_threshold", k.timeThreshold},
                                                    {"time_counter", k.timeCounter}};
    for (const auto& [name, value] : values) {
      if (value != 0) out_ << "  " << name << ' ' << value << '\n';
    }
    if (!k.synonyms.empty()) out_ << "  synonyms " << SynonymLine(k.synonyms, k.name) << '\n';
    if (k.hasSynonyms != !k.synonyms.empty()) out_ << "  has_synonyms" << Flag(k.hasSynonyms) << '\n';
    ItemCount(block.number, k.itemCount);
    WriteSlots(block);
    out_ << "end\n";
  }

  const DecompileInput& in_;
  const CompiledGame& g_;
  const GameHeader& h_;
  std::ostringstream out_;
  NameMaker names_maker_;
  SourceNames names_;
  bool canonicalTexts_ = false;
};

}  // namespace

std::string DecompileSource(const DecompileInput& input) { return Decompiler(input).Run(); }

}  // namespace yol::compiler
