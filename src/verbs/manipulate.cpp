#include "verbs/manipulate.h"

#include <optional>
#include <string>

#include "console/output.h"
#include "narration/descriptions.h"
#include "parser/nouns.h"
#include "text/words.h"
#include "verbs/creature_words.h"
#include "verbs/inventory.h"
#include "verbs/movement.h"
#include "verbs/taking.h"
#include "world/placement.h"

namespace yol {
namespace {

constexpr std::string_view kOneAtATime = "Not everything at once - one at a time!";

// The thing a noun verb works on: its number, where it resolves to, and the
// word that named it, in lower case.
struct Handled {
  ObjectNumber n = 0;
  ObjectNumber location = 0;
  std::string word;
};

enum class ObjectWord { kIgnored, kAllRefused, kFallback };

// The steps every noun verb starts with: the ALL refusal, resolving the
// word, and the refusal of a thing that is not here. Empty when answered.
std::optional<Handled> StartNounVerb(Game& game, const WordText& noun, const WordText& object, ObjectWord use) {
  if (noun == "ALL" || (use == ObjectWord::kAllRefused && object == "ALL")) {
    WriteLine(game, kOneAtATime);
    return std::nullopt;
  }
  WordText word = noun;
  ObjectNumber n = ResolveNoun(game, word);
  const WordText& sentence_object = game.parser.command.object;
  if (use == ObjectWord::kFallback && n == 0 && !sentence_object.empty()) {
    word = sentence_object;
    n = ResolveNoun(game, word);
  }
  Handled h{n, ResolvedLocation(game, n), LowerCase(word)};
  if (!IsPresent(game, n)) {
    WriteLine(game, "I see no " + h.word + " here.");
    return std::nullopt;
  }
  return h;
}

// The room's special move: the verb used on the room's special noun, held
// or lying here, takes the player to the special destination. A destination
// that names no room moves nobody, and the verb answers as usual.
bool TrySpecialMove(Game& game, const Handled& h, bool flag) {
  const World& w = game.world;
  if (!IsRoom(game, w.currentRoom)) return false;
  const RoomRecord& room = RoomAt(game, w.currentRoom);
  if (room.specialDestination == 0 || !IsRoom(game, room.specialDestination)) return false;
  if (room.specialNoun != h.n || !flag) return false;
  if (h.location != w.currentRoom && h.location != kCarried) return false;
  EnterRoomSpecially(game, room.specialDestination);
  return true;
}

// Shows the noun's text of the kind, then an empty line; false when the
// noun has no such text.
bool ShowTextOf(Game& game, std::string_view kind, int n) {
  if (!DescriptionFor(game, kind, n).HasText()) return false;
  ShowDescription(game, kind, n);
  WriteEmptyLine(game);
  return true;
}

// The answer to touching a creature, by its Gender and hostility.
void TouchCreature(Game& game, const Handled& h) {
  const bool hostile = CreatureAt(game, h.n).hostile;
  if (!IsPerson(game, h.n)) {
    WriteLine(game, hostile ? "The " + h.word + " growls and snaps at your hand as you reach toward it."
                            : "The " + h.word + " makes a pleasant sound as you pat it gently on the head.");
    return;
  }
  const std::string pronoun = GenderWordOf(game, h.n, GenderWord::kObjectPronoun);
  WriteLine(game, hostile ? "The " + h.word + " scowls and pushes your hand away as you reach toward " + pronoun + "."
                          : "The " + h.word + " smiles as your hand touches " + pronoun + ".");
}

}  // namespace

void TurnObject(Game& game, const WordText& noun, const WordText& preposition, const WordText& object) {
  const auto h = StartNounVerb(game, noun, object, ObjectWord::kAllRefused);
  if (!h) return;
  if (!IsNoun(game, h->n)) {
    WriteLine(game, "I don't know how to turn the " + h->word);
    return;
  }
  const NounRecord& thing = NounAt(game, h->n);
  if (TrySpecialMove(game, *h, thing.turnable)) return;
  if (thing.turnable) {
    if (!ShowTextOf(game, "TURN_DESCR", h->n)) {
      WriteLine(game, "Turning the " + h->word + " doesn't seem to accomplish anything.");
    }
  } else if (thing.lightSource) {
    // TURN LAMP ON lights it; OFF, or any other word, puts it out.
    if (preposition == "ON") {
      LightObject(game, WordText::Cut(h->word));
    } else {
      ExtinguishObject(game, WordText::Cut(h->word));
    }
  } else {
    WriteLine(game, "You can't seem to turn the " + h->word + ".");
  }
}

void PushObject(Game& game, const WordText& noun, const WordText&, const WordText& object) {
  const auto h = StartNounVerb(game, noun, object, ObjectWord::kAllRefused);
  if (!h) return;
  if (IsCreature(game, h->n)) {
    TouchCreature(game, *h);
    return;
  }
  if (!IsNoun(game, h->n)) {
    WriteLine(game, "Nothing happens when you touch the " + h->word);
    return;
  }
  const NounRecord& thing = NounAt(game, h->n);
  if (TrySpecialMove(game, *h, thing.pushable)) return;
  if (thing.pushable) {
    if (!ShowTextOf(game, "PUSH_DESCR", h->n)) WriteLine(game, "The " + h->word + " cleverly ignores your touch.");
  } else {
    WriteLine(game, "The " + h->word + " cleverly resists your touch.");
  }
}

void PullObject(Game& game, const WordText& noun, const WordText&, const WordText& object) {
  const auto h = StartNounVerb(game, noun, object, ObjectWord::kAllRefused);
  if (!h) return;
  if (!IsNoun(game, h->n)) {
    WriteLine(game, "Pulling the " + h->word + " doesn't seem possible.");
    return;
  }
  const NounRecord& thing = NounAt(game, h->n);
  if (TrySpecialMove(game, *h, thing.pullable)) return;
  if (thing.pullable) {
    if (!ShowTextOf(game, "PULL_DESCR", h->n)) {
      WriteLine(game, "Pulling the " + h->word + " doesn't seem to affect " + ItThemWord(game, h->n).str() + " any.");
    }
  } else {
    WriteLine(game, "Pulling on the " + h->word + " doesn't seem to work.");
  }
}

void PlayObject(Game& game, const WordText& noun) {
  const auto h = StartNounVerb(game, noun, {}, ObjectWord::kFallback);
  if (!h) return;
  if (!IsNoun(game, h->n)) {
    WriteLine(game, "Playing with the " + h->word + " doesn't make much sense!");
    return;
  }
  const NounRecord& thing = NounAt(game, h->n);
  if (TrySpecialMove(game, *h, thing.playable)) return;
  if (thing.playable && ShowTextOf(game, "PLAY_DESCR", h->n)) return;
  WriteLine(game, "You play with the " + h->word + " for a while. Nothing significant happens.");
}

void ChangeLocations(Game& game, const WordText& noun) {
  const auto h = StartNounVerb(game, noun, {}, ObjectWord::kFallback);
  if (!h) return;
  const std::string typed = game.parser.typedVerb.str();
  if (!IsNoun(game, h->n)) {
    WriteLine(game, "To \"" + typed + "\" the " + h->word + " doesn't make much sense!");
    return;
  }
  if (TrySpecialMove(game, *h, true)) return;
  WriteLine(game, "You " + typed + " the " + h->word + " for a while. Nothing significant happens.");
}

void SayMagicWord(Game& game) {
  WordText& typed = game.parser.typedVerb;
  typed = WordText::Cut(TrimUpper(typed));
  const World& w = game.world;
  if (IsRoom(game, w.currentRoom)) {
    const RoomRecord& room = RoomAt(game, w.currentRoom);
    if (room.specialDestination != 0 && room.specialNoun == 0 && IsRoom(game, room.specialDestination)) {
      EnterRoomSpecially(game, room.specialDestination);
      return;
    }
  }
  WriteLine(game, "\"" + typed.str() + "\" is a great word, but it doesn't seems to have any effect here.");
}

}  // namespace yol
