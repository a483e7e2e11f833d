#include "verbs/eating.h"

#include <string>
#include <utility>

#include "console/output.h"
#include "parser/nouns.h"
#include "text/words.h"
#include "verbs/creature_words.h"
#include "verbs/taking.h"
#include "world/placement.h"

namespace yol {
namespace {

// What tells EAT from DRINK: the flag tested and the answers.
struct Consuming {
  // A pointer to member, so Fits can read edible or drinkable without knowing which verb asked.
  bool NounRecord::*fits;
  std::string_view nothingHere;
  std::string (*notFit)(const std::string& word);
  std::string (*notHere)(const Game& game, int n, const std::string& word);
};

const Consuming kEating = {
    &NounRecord::edible,
    "There's nothing here to eat!",
    [](const std::string& word) { return "Eat the " + word + "?  You must be kidding!"; },
    [](const Game& game, int n, const std::string& word) {
      return "The " + word + " " + IsAreWord(game, n).str() + " not here to eat!";
    },
};

const Consuming kDrinking = {
    &NounRecord::drinkable,
    "There's nothing here to drink!",
    [](const std::string& word) { return "You must be joking about drinking the " + word + "!"; },
    // Always "is", whatever the Plural.
    [](const Game&, int, const std::string& word) { return "The " + word + " is not here to drink."; },
};

// IsNoun has to come first: a creature's number can get past the presence test, and it must not
// reach NounAt.
bool Fits(const Game& game, int n, const Consuming& how) { return IsNoun(game, n) && NounAt(game, n).*how.fits; }

void ConsumeOne(Game& game, const WordText& noun, const Consuming& how) {
  const ObjectNumber n = ResolveNoun(game, noun);
  const std::string word = LowerCase(noun);
  // Presence comes before fitness, so an absent thing gets the "not here" answer even when it
  // could not be eaten anyway.
  if (!IsPresent(game, n)) {
    WriteLine(game, how.notHere(game, n, word));
  } else if (Fits(game, n, how)) {
    ConsumeObject(game, WordText::Cut(word));
  } else {
    WriteLine(game, how.notFit(word));
  }
}

// EAT ALL and DRINK ALL: every present thing that fits, in noun order. Each
// becomes the sentence's noun in turn, so that its name resolves to it even
// when other nouns share that name.
void ConsumeAll(Game& game, const Consuming& how) {
  bool any = false;
  for (int n = kFirstNoun; n <= game.world.header.lastNoun; ++n) {
    if (!IsPresent(game, n) || !Fits(game, n, how)) continue;
    any = true;
    const NounRecord& thing = NounAt(std::as_const(game), n);
    ParserState& p = game.parser;
    p.command.nounNum = static_cast<ObjectNumber>(n);
    p.command.noun = thing.name;
    p.adjectiveInUse = thing.adjective;
    ConsumeOne(game, thing.name, how);
  }
  if (!any) WriteLine(game, how.nothingHere);
}

void Consume(Game& game, const WordText& noun, const Consuming& how) {
  if (noun == "ALL") {
    ConsumeAll(game, how);
  } else {
    ConsumeOne(game, noun, how);
  }
}

}  // namespace

void EatObject(Game& game, const WordText& noun) { Consume(game, noun, kEating); }
void DrinkObject(Game& game, const WordText& noun) { Consume(game, noun, kDrinking); }

void ConsumeObject(Game& game, const WordText& word) {
  WriteLine(game, "The " + word.str() + " slides down your throat, and your stomach quickly is full.");
  // The word comes in lower case, so it is put back into upper case before it is resolved.
  const ObjectNumber n = ResolveNoun(game, TrimUpper(word));
  if (!IsNoun(game, n)) return;
  // A thing that is not movable stays where it is and can be swallowed again. Poison is tested
  // separately, so such a thing can kill too.
  if (NounAt(game, n).movable) MoveThing(game, n, kNowhere);
  if (NounAt(game, n).poisonous) {
    WriteLine(game, "After only a moment, you begin to sense a bitter taste,");
    WriteLine(game, "and your vision blurs. In only seconds, you slip to your");
    WriteLine(game, "knees and your throat closes. You gasp unsuccessfully");
    WriteLine(game, "for air.");
    game.world.playerDead = true;
  }
}

}  // namespace yol
