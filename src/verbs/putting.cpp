#include "verbs/putting.h"

#include <algorithm>
#include <array>
#include <string>

#include "console/output.h"
#include "parser/nouns.h"
#include "text/words.h"
#include "verbs/creature_words.h"
#include "verbs/taking.h"
#include "world/placement.h"

namespace yol {
namespace {

constexpr std::array<std::string_view, 3> kIntoPrepositions = {"in", "inside", "into"};
constexpr std::array<std::string_view, 7> kBesidePrepositions = {"with", "near", "behind", "beside", "on", "by", "under"};

template <std::size_t N>
bool OneOf(const std::array<std::string_view, N>& words, std::string_view word) {
  return std::find(words.begin(), words.end(), word) != words.end();
}

// The words of one PUT sentence, in lower case, and the thing put.
struct Putting {
  ObjectNumber n = 0;
  std::string noun, preposition, object;
};

void RefuseIntoItself(Game& game, const Putting& put) {
  WriteLine(game, "Sorry, but it is impossible to " + game.parser.typedVerb.str() + " the " + put.noun + " " +
                      put.preposition + " itself!");
}

// A creature takes part on neither side of a PUT.
bool RefuseCreature(Game& game, int thing, const std::string& word) {
  if (!IsCreature(game, thing)) return false;
  WriteLine(game, "Sorry, but the " + word + " won't let you.");
  return true;
}

// PUT ... IN, INSIDE or INTO a container.
void PutInside(Game& game, const Putting& put, const WordText& object_word) {
  const ObjectNumber o = ResolveNoun(game, object_word, WordRole::kObject);
  if (o == put.n) {
    RefuseIntoItself(game, put);
    return;
  }
  if (!IsPresent(game, o)) {
    WriteLine(game, "Sorry, but there " + IsAreWord(game, o).str() + " no " + put.object + " here.");
    return;
  }
  if (RefuseCreature(game, o, put.object) || RefuseCreature(game, put.n, put.noun)) return;
  if (!IsNoun(game, o) || !IsNoun(game, put.n)) return;  // present and no creature: always nouns
  const NounRecord& container = NounAt(game, o);
  if (!container.open) {
    if (container.closable) {
      WriteLine(game, "The " + put.object + " isn't open!");
    } else {
      WriteLine(game, "It is impossible to " + game.parser.command.verb.str() + " the " + put.noun + " " +
                          put.preposition + " the " + put.object);
    }
    return;
  }
  // The container lies inside the thing put: it would end up inside itself.
  if (HoldsThing(game, put.n, o)) {
    RefuseIntoItself(game, put);
    return;
  }
  if (NounAt(game, put.n).size >= container.size) {
    WriteLine(game, "The " + put.noun + " won't fit " + put.preposition + " the " + put.object + "!");
    return;
  }
  MoveThing(game, put.n, o);
  WriteLine(game, "You have put the " + put.noun + " " + put.preposition + " the " + put.object + ".");
}

// PUT ... NEAR, BEHIND, ON and the like: the thing goes where the other is.
void PutBeside(Game& game, const Putting& put, const WordText& object_word) {
  const ObjectNumber o = ResolveNoun(game, object_word, WordRole::kObject);
  if (o == put.n) {
    RefuseIntoItself(game, put);
    return;
  }
  const ObjectNumber o_at = ResolvedLocation(game, o);
  if (o_at == kCarried) {
    WriteLine(game, "You are carrying the " + put.object + ".");
    return;
  }
  if (o_at == kWorn) {
    WriteLine(game, "You are wearing the " + put.object + ".");
    return;
  }
  if (!IsPresent(game, o)) {
    WriteLine(game, "There " + IsAreWord(game, o).str() + " no " + put.object + " here!");
    return;
  }
  if (RefuseCreature(game, o, put.object) || RefuseCreature(game, put.n, put.noun)) return;
  if (!IsNoun(game, o) || !IsNoun(game, put.n)) return;  // present and no creature: always nouns
  const ObjectNumber holder = NounAt(game, o).location;
  // The other thing lies inside this one: beside it is inside itself.
  if (HoldsThing(game, put.n, holder)) {
    RefuseIntoItself(game, put);
    return;
  }
  NounRecord& thing = NounAt(game, put.n);
  const std::string now = "The " + put.noun + " " + IsAreWord(game, put.n).str() + " now";
  const std::string where = put.preposition + " the " + put.object + ".";
  if (thing.location <= game.world.header.roomCount) {
    MoveThing(game, put.n, holder);
    WriteLine(game, now + " " + where);
    thing.position = WordText::Cut(put.preposition + " the " + put.object);
    thing.positionedAt = o;
    NounAt(game, o).hasPositioned = true;
    return;
  }
  // From inside a container, or from the player's body: a holder that is a
  // noun must have room for both. Any other holder takes no size test.
  const bool in_holder = holder > game.world.header.roomCount;
  const std::string holder_name = DisplayName(game, holder).str();
  if (IsNoun(game, holder) && thing.size + NounAt(game, o).size >= NounAt(game, holder).size) {
    WriteLine(game, "The " + put.noun + " won't fit in the " + holder_name + " " + where);
    return;
  }
  MoveThing(game, put.n, holder);
  WriteLine(game, now + (in_holder ? " in the " + holder_name : std::string()) + " " + where);
}

}  // namespace

bool HoldsThing(const Game& game, int thing, int place) {
  // Every thing holds at most one other, so a chain longer than all the
  // nouns and creatures together has come round in a cycle.
  constexpr int kMaxChain = (kMaxNoun - kFirstNoun + 1) + (kMaxCreature - kFirstCreature + 1) + 1;
  for (int steps = 0; steps < kMaxChain; ++steps) {
    if (place == thing) return true;
    if (!IsNoun(game, place) && !IsCreature(game, place)) return false;
    place = LocationOf(game, place);
  }
  return true;  // a cycle: never add to it
}

void PutObject(Game& game, const WordText& noun, const WordText& preposition, const WordText& object) {
  if (noun == "ALL" || object == "ALL") {
    WriteLine(game, "Not everything at once - one at a time!");
    return;
  }
  Putting put;
  put.n = ResolveNoun(game, noun);
  put.noun = LowerCase(noun);
  put.preposition = LowerCase(preposition);
  WordText& verb = game.parser.command.verb;
  verb = WordText::Cut(LowerCase(verb));
  if (!IsPresent(game, put.n)) {
    WriteLine(game, "Sorry, but there " + IsAreWord(game, put.n).str() + " no " + put.noun + " here.");
    return;
  }
  put.object = LowerCase(object);
  if (OneOf(kIntoPrepositions, put.preposition)) {
    PutInside(game, put, object);
  } else if (OneOf(kBesidePrepositions, put.preposition)) {
    PutBeside(game, put, object);
  } else {
    game.parser.command.failed = true;
    WriteLine(game, "Sorry, I don't understand what you mean.");
    WriteLine(game, "You need to \"" + game.parser.typedVerb.str() + "\" the \"" + put.noun + "\" some place.");
  }
}

}  // namespace yol
