#include "parser/nouns.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <string>

#include "text/words.h"
#include "world/placement.h"

namespace yol {
namespace {

constexpr std::array<std::string_view, 14> kSpecialNouns = {
    "ALL", "EXITS", "DOORS", "GAME", "IT", "THEM", "HIM", "HER", "VERB", "NAME", "NOUN", "OBJECT", "ANY", "DOOR",
};

// Inline: tried for every thing by every scan.
inline bool Fits(bool has_synonyms, std::string_view synonyms, std::string_view name, std::string_view word) {
  // A thing with synonyms is matched by them alone; its name counts only if the synonyms repeat
  // it.
  if (has_synonyms) return ContainsBlankedWord(synonyms, word);
  return SameWord(name, word);
}

// The things whose words hold `word` in their order, from the index of the
// things' words; nothing before play starts, when the game may still be
// given its things, and for a word the index cannot answer: an empty word
// (which two blanks in a row of a synonym line fit) or one of several.
std::optional<std::span<const int>> FiledThings(const Game& game, std::string_view word) {
  const ParserState& p = game.parser;
  const World& w = game.world;
  if (!p.playStarted || word.empty() || word.find(' ') != std::string_view::npos) return std::nullopt;
  if (!p.thingWordsFiled || p.thingWordsLastNoun != w.header.lastNoun ||
      p.thingWordsLastCreature != w.header.lastCreature) {
    p.thingWords.Clear();
    const auto file = [&](int thing, bool has_synonyms, std::string_view synonyms, std::string_view name) {
      if (has_synonyms) {
        ForEachBlankedWord(synonyms, [&](std::string_view synonym) { p.thingWords.Add(synonym, thing); });
      } else if (!name.empty()) {
        p.thingWords.Add(name, thing);
      }
    };
    for (int n = kFirstNoun; n <= w.header.lastNoun; ++n) {
      const NounRecord& r = w.nouns[static_cast<std::size_t>(n - kFirstNoun)];
      file(n, r.hasSynonyms, r.synonyms, r.name);
    }
    for (int c = kFirstCreature; c <= w.header.lastCreature; ++c) {
      const CreatureRecord& r = w.creatures[static_cast<std::size_t>(c - kFirstCreature)];
      file(c, r.hasSynonyms, r.synonyms, r.name);
    }
    p.thingWords.Close();
    p.thingWordsFiled = true;
    p.thingWordsLastNoun = w.header.lastNoun;
    p.thingWordsLastCreature = w.header.lastCreature;
  }
  return p.thingWords.Find(word);
}

// Calls visit(thing) for every thing the word fits, nouns 200 to LastNoun
// and then creatures 300 to LastCreature, until visit returns false. Every
// word of every sentence is tried against every thing: in play the things
// are found in the index of their words, and otherwise the records are read
// straight from the tables.
template <typename Visit>
void ForEachFittingThing(const Game& game, std::string_view word, Visit visit) {
  if (const auto filed = FiledThings(game, word)) {
    for (const int thing : *filed) {
      if (!visit(thing)) return;
    }
    return;
  }
  const World& w = game.world;
  for (int n = kFirstNoun; n <= w.header.lastNoun; ++n) {
    const NounRecord& r = w.nouns[static_cast<std::size_t>(n - kFirstNoun)];
    if (Fits(r.hasSynonyms, r.synonyms, r.name, word) && !visit(n)) return;
  }
  for (int c = kFirstCreature; c <= w.header.lastCreature; ++c) {
    const CreatureRecord& r = w.creatures[static_cast<std::size_t>(c - kFirstCreature)];
    if (Fits(r.hasSynonyms, r.synonyms, r.name, word) && !visit(c)) return;
  }
}

const WordText& AdjectiveOf(const Game& game, int thing) {
  return IsNoun(game, thing) ? NounAt(game, thing).adjective : CreatureAt(game, thing).adjective;
}
const WordText& NameOf(const Game& game, int thing) {
  return IsNoun(game, thing) ? NounAt(game, thing).name : CreatureAt(game, thing).name;
}

}  // namespace

bool WordFits(const Game& game, int thing, std::string_view word) {
  const World& w = game.world;
  if (thing >= kFirstNoun && thing <= w.header.lastNoun) {
    const NounRecord& n = w.nouns[static_cast<std::size_t>(thing - kFirstNoun)];
    return Fits(n.hasSynonyms, n.synonyms, n.name, word);
  }
  if (thing >= kFirstCreature && thing <= w.header.lastCreature) {
    const CreatureRecord& c = w.creatures[static_cast<std::size_t>(thing - kFirstCreature)];
    return Fits(c.hasSynonyms, c.synonyms, c.name, word);
  }
  return false;
}

// Returns 0 when nothing fits. The caller must have set adjectiveInUse for this word beforehand,
// since the first scan compares against it.
ObjectNumber ResolveNoun(Game& game, std::string_view raw_word, WordRole role) {
  ParserState& p = game.parser;
  const LineText word = TrimUpper(raw_word);
  p.ambiguous = false;
  if (word.empty()) return 0;  // an empty word names nothing
  const ParsedCommand& command = p.command;
  // A number chosen earlier, for instance by AskWhich, is kept here, so the player is not asked
  // twice about the same word.
  const bool is_noun = word == command.noun.view() && command.nounNum != 0;
  const bool is_object = word == command.object.view() && command.objectNum != 0;
  if (role == WordRole::kObject) {
    // Mended: the object's word is the object's first; the noun's number
    // stands for it only when both words carry the same adjective.
    if (is_object) return command.objectNum;
    if (is_noun && command.nounAdjective == command.objectAdjective) return command.nounNum;
  } else {
    if (is_noun) return command.nounNum;
    if (is_object) return command.objectNum;
  }

  int fits = 0;
  int first = 0;
  int chosen = 0;
  ForEachFittingThing(game, word, [&](int thing) {
    if (fits++ == 0) first = thing;
    // A matching adjective ends the search at once, even if that thing is elsewhere; presence
    // matters only when no adjective decides.
    if (AdjectiveOf(game, thing) == p.adjectiveInUse) {
      chosen = thing;
      return false;
    }
    return true;
  });
  if (chosen != 0) return static_cast<ObjectNumber>(chosen);
  if (fits <= 1) return static_cast<ObjectNumber>(first);

  // Say lamps 203, 207 and 215 fit. With 207 and 215 here the result is 215 and ambiguous is set;
  // with only 207 here it is 207; with none here it is 203, the first that fits.
  p.candidateCount = 0;
  int present = 0;
  int last_present = 0;
  ForEachFittingThing(game, word, [&](int thing) {
    if (thing < first || !IsPresent(game, thing)) return true;
    if (p.candidateCount < kMaxCandidates) {
      p.candidates[p.candidateCount] = {static_cast<ObjectNumber>(thing), AdjectiveOf(game, thing),
                                        NameOf(game, thing)};
    }
    // Counts on past kMaxCandidates although no more are stored, which is how AskWhich learns that
    // there are too many to list.
    p.candidateCount = Wrap16(p.candidateCount + 1);
    ++present;
    last_present = thing;
    return true;
  });
  if (present >= 2) {
    p.ambiguous = true;
    return static_cast<ObjectNumber>(last_present);
  }
  return static_cast<ObjectNumber>(present == 1 ? last_present : first);
}

ObjectNumber CreatureNumber(Game& game, std::string_view word) {
  // The first word of every line is asked here, and it is mostly a verb: a
  // word that fits no creature, and is not the last sentence's noun or
  // object standing for one, names none, and the nouns need no pass.
  const LineText upper = TrimUpper(word);
  const ParsedCommand& c = game.parser.command;
  const bool last_words = (upper == c.noun.view() && c.nounNum != 0) || (upper == c.object.view() && c.objectNum != 0);
  if (!last_words && !IsCreatureWord(game, upper)) return 0;
  const ObjectNumber n = ResolveNoun(game, word);
  return IsCreature(game, n) ? n : ObjectNumber{0};
}

bool IsKnownNounWord(const Game& game, std::string_view raw_word) {
  const LineText word = TrimUpper(raw_word);
  if (!word.empty()) {
    bool digits = true;
    long long value = 0;
    for (char c : word) {
      digits = digits && c >= '0' && c <= '9';
      if (digits) value = std::min(value * 10 + (c - '0'), 2147483648LL);
    }
    if (digits && value < 2147483648LL) return true;
  }
  for (std::string_view special : kSpecialNouns) {
    if (word == special) return true;
  }
  bool fits = false;
  ForEachFittingThing(game, word, [&](int thing) {
    fits = IsNoun(game, thing);
    return !fits;
  });
  return fits;
}

bool IsCreatureWord(const Game& game, std::string_view word) {
  bool fits = false;
  ForEachFittingThing(game, word, [&](int thing) {
    fits = IsCreature(game, thing);
    return !fits;
  });
  return fits;
}

}  // namespace yol
