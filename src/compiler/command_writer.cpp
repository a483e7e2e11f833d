// Metacommands written back as command blocks: filed by the index where it
// was built the way qlnmake builds it, with the index spelt out otherwise,
// and with each redirection's target record folded into its "redirect".
#include "compiler/command_writer.h"

#include <algorithm>

#include "compiler/compilation.h"
#include "compiler/lexer.h"
#include "compiler/source_writer.h"
#include "format/tokens.h"

namespace yol::compiler {
namespace {

class CommandWriter {
 public:
  CommandWriter(std::ostream& out, const CompiledGame& game, const SourceNames& names)
      : out_(out), g_(game), h_(game.header), names_(names) {}

  void Run() {
    canonicalIndex_ = IndexIsCanonical();
    WriteCommands();
  }

 private:
  // Walks the entries in ascending order and requires their ranges to join without gap or overlap,
  // from record 1 to the last. With four records, entry 5 holding 1 to 3 and entry 9 holding 4 to
  // 4 leaves next at 5, which is size + 1, so the index passes. A start of 0 with an end of -1
  // marks an unused entry and is skipped.
  bool IndexIsCanonical() const {
    if (!h_.hasCommands) return true;
    int next = 1;
    for (int e = 0; e < kIndexEntries; ++e) {
      const Int16 start = h_.commandStart[e];
      const Int16 end = h_.commandEnd[e];
      if (start == 0 && end == -1) continue;
      if (start != next || end < start) return false;
      next = end + 1;
    }
    return next == static_cast<int>(g_.commands.size()) + 1;
  }

  // The word of a command header: bare where it reads back as itself.
  std::string HeaderWord(std::string_view word, bool verb, bool redirection) const {
    if (word == "ANY") return "any";
    std::string upper = UpperAscii(word);
    if (!IsBareWord(word) || upper != word) return Quoted(word);
    std::string lower = LowerAscii(word);
    if (lower == "under" || lower == "code" || lower == "any") return Quoted(word);
    if (redirection && (upper == "VERB" || upper == "NOUN" || upper == "OBJECT" || upper == "NAME")) return lower;
    if (verb) {
      const int number = StandardVerbNumber(upper);
      if (const auto own = names_.verbs.find(number); own != names_.verbs.end()) return own->second;
      return number >= 0 ? upper : Quoted(word);
    }
    for (const auto& [number, name] : names_.things) {
      if (name != lower) continue;
      const bool noun = number >= kFirstNoun && number <= kMaxNoun;
      const bool creature = number >= kFirstCreature && number <= kMaxCreature;
      const std::string_view own = noun       ? g_.nouns[number - kFirstNoun].name.view()
                                   : creature ? g_.creatures[number - kFirstCreature].name.view()
                                              : std::string_view();
      if ((noun || creature) && own != word) return Quoted(word);
    }
    for (const auto& [m, name] : names_.messages) {
      if (name == lower) return Quoted(word);
    }
    for (const auto& [q, name] : names_.questions) {
      if (name == lower) return Quoted(word);
    }
    return upper;
  }

  // A creature's name is used only when it is not also a standard verb, because EntryOf looks for
  // a verb first and would file the command under that. Whatever has no usable name is written as
  // its number, which EntryOf accepts too.
  std::string Entry(int entry) const {
    if (entry == 106) return "anyone";
    if (entry == 107) return "everyone";
    if (entry >= kFirstCreature && entry <= kMaxCreature && names_.things.count(entry) &&
        StandardVerbNumber(UpperAscii(names_.things.at(entry))) < 0) {
      return names_.things.at(entry);
    }
    return std::to_string(entry);
  }

  // A target record carries its entry as 2000 plus the entry number, so entry 12 is stored as
  // 2012, and has no tokens of its own. Both must hold before a record may be folded into a
  // "redirect" line.
  static bool IsTarget(const CommandRecord& r) {
    return r.verbCode >= 2000 && r.verbCode < 2000 + kIndexEntries &&
           std::all_of(r.tokens.begin(), r.tokens.end(), [](Int16 t) { return t == 0; });
  }

  // Writes command i and the redirection targets after it that the source's
  // "redirect" gives back; returns how many records were written.
  std::size_t WriteCommand(std::size_t i, int entry, std::size_t group_end) {
    const CommandRecord& r = g_.commands[i];
    const auto counts = BuildTokenParameterCounts();
    // The items of the stream, and where the redirections stand in it.
    struct Item {
      int word;
      int params;
    };
    std::vector<Item> items;
    int last_nonzero = -1;
    // Zeros after the last nonzero word are treated as padding and start no item, though a token
    // before them may still claim some as its values.
    for (int w = 0; w < kTokenWords; ++w) {
      if (r.tokens[w] != 0) last_nonzero = w;
    }
    for (int w = 0; w <= last_nonzero;) {
      const int word = r.tokens[w];
      const int params = word >= 0 && word < kTokenCount ? counts[word] : -1;
      // A word that is no token, or whose values would run past the end of the record, becomes a
      // raw item of one word. With 30 words, a token at word 28 can have one value, in word 29,
      // but not two. Reading then resumes at the very next word.
      if (params < 0 || w + params >= kTokenWords) {
        items.push_back({word, -1});
        ++w;
        continue;
      }
      items.push_back({word, params});
      w += params + 1;
    }
    // NOT and OR are written as tokens only where the compiler takes them:
    // NOT before a condition, OR between two conditions. Anywhere else they
    // are raw words, as they were found.
    const auto is_condition = [&](std::size_t k) {
      return k < items.size() && items[k].params >= 0 && items[k].word >= 0 && items[k].word < kTokenNot;
    };
    // A condition, or NOT before one.
    const auto starts_condition = [&](std::size_t k) {
      return is_condition(k) || (k < items.size() && items[k].word == kTokenNot && items[k].params >= 0 &&
                                 is_condition(k + 1));
    };
    // Going front to back matters: the test for OR looks at the item before it, which may just
    // have been made raw. A raw item counts as a condition there, as it does in ReadCommand, where
    // OR may follow "raw".
    for (std::size_t k = 0; k < items.size(); ++k) {
      if (items[k].params < 0) continue;
      if (items[k].word == kTokenNot && !is_condition(k + 1)) items[k].params = -1;
      if (items[k].word == kTokenOr &&
          (k == 0 || !(is_condition(k - 1) || items[k - 1].params < 0) || !starts_condition(k + 1))) {
        items[k].params = -1;
      }
    }
    std::size_t redirects = 0;
    for (const auto& item : items) redirects += item.word == 127 && item.params == 0;
    // Folding is all or nothing. A command at position 4 with two redirections needs positions 5
    // and 6 to be target records and group_end to be at least 7; otherwise token 127 is printed by
    // its name and the records behind are written as commands of their own.
    bool targets = redirects > 0 && i + redirects < group_end;
    for (std::size_t k = 1; targets && k <= redirects; ++k) targets = IsTarget(g_.commands[i + k]);

    out_ << "\ncommand " << HeaderWord(r.verb.view(), true, false) << ' ' << HeaderWord(r.noun.view(), false, false)
         << ' ' << HeaderWord(r.object.view(), false, false);
    const int verb = StandardVerbNumber(r.verb.view());
    // "under" is needed only where the entry differs from the one the reader derives from the
    // verb, which is 0 for a word that is no standard verb. An entry of -1 means the index is
    // written separately, so nothing is said here.
    if (entry >= 0 && entry != (verb >= 0 ? verb : 0)) out_ << " under " << Entry(entry);
    if (r.verbCode != 0) out_ << " code " << r.verbCode;
    out_ << '\n';
    int w = 0;
    std::size_t target = i + 1;
    bool negate = false;
    std::vector<int> raw;
    // Neighbouring raw words share one "raw" line. They have to be flushed before the next token
    // is printed, or the order of the stream would change.
    const auto flush_raw = [&] {
      if (raw.empty()) return;
      out_ << "  raw";
      for (int word : raw) out_ << ' ' << word;
      out_ << '\n';
      raw.clear();
    };
    for (const auto& item : items) {
      if (item.params < 0) {
        if (negate) out_ << "  NOT\n";
        negate = false;
        raw.push_back(item.word);
        w += 1;
        continue;
      }
      flush_raw();
      // NOT is held back so that it lands on the same line as the condition it negates.
      if (item.word == kTokenNot && !negate) {
        negate = true;
        w += 1;
        continue;
      }
      out_ << "  " << (negate ? "NOT " : "");
      negate = false;
      if (item.word == 127 && targets) {
        const CommandRecord& t = g_.commands[target++];
        out_ << "redirect " << HeaderWord(t.verb.view(), true, true) << ' ' << HeaderWord(t.noun.view(), false, true)
             << ' ' << HeaderWord(t.object.view(), false, true);
        const int to = t.verbCode - 2000;
        const int natural = StandardVerbNumber(t.verb.view());
        // A verb without a standard number gives -1 here, which no entry equals, so "under" is
        // then written, as the reader demands for such a redirection.
        if (to != natural) out_ << " under " << Entry(to);
        out_ << '\n';
        w += 1;
        continue;
      }
      out_ << kTokenNames[item.word];
      for (int p = 0; p < item.params; ++p) {
        // w is the position of the item's first word in the record, so its values begin at w + 1.
        // Each branch of the loop must advance w by the words its item takes up.
        out_ << ' ' << names_.Param(kinds_[item.word][p], r.tokens[w + 1 + p]);
      }
      out_ << '\n';
      w += item.params + 1;
    }
    if (negate) out_ << "  NOT\n";
    flush_raw();
    out_ << "end\n";
    return targets ? redirects + 1 : 1;
  }

  void WriteCommands() {
    // An index that is not canonical is still written when there are no records, since it could
    // not be recomputed from them.
    if (g_.commands.empty() && (!h_.hasCommands || canonicalIndex_)) return;
    out_ << "\n# Metacommands.\n";
    if (!canonicalIndex_) {
      for (int e = 0; e < kIndexEntries; ++e) {
        if (h_.commandStart[e] == 0 && h_.commandEnd[e] == -1) continue;
        out_ << "index " << e << ' ' << h_.commandStart[e] << ' ' << h_.commandEnd[e] << '\n';
      }
      // Records keep their stored order here because the "index" lines above refer to them by
      // number. The whole list serves as one group when redirection targets are looked for.
      for (std::size_t i = 0; i < g_.commands.size();) i += WriteCommand(i, -1, g_.commands.size());
      return;
    }
    for (int e = 0; e < kIndexEntries; ++e) {
      if (h_.commandEnd[e] < 0) continue;
      const std::size_t end = static_cast<std::size_t>(h_.commandEnd[e]);
      // The index counts records from 1 and includes the end, so a range of 4 to 6 becomes
      // positions 3 up to but not including 6. Passing end as the group limit keeps a command from
      // folding in records of the next entry.
      for (std::size_t i = static_cast<std::size_t>(h_.commandStart[e]) - 1; i < end;) i += WriteCommand(i, e, end);
    }
  }

  std::ostream& out_;
  const CompiledGame& g_;
  const GameHeader& h_;
  const SourceNames& names_;
  bool canonicalIndex_ = false;
  const ParameterKinds& kinds_ = TokenParameterKinds();
};

}  // namespace

void WriteCommandSource(std::ostream& out, const CompiledGame& game, const SourceNames& names) {
  CommandWriter(out, game, names).Run();
}

}  // namespace yol::compiler
