/*
 * Carries out the throwing, attacking and shooting verbs. ThrowObject picks a creature or a thing
 * as target by the word typed; AttackCreature passes a shooting object to FireWeapon, another noun
 * to ThrowObject, and otherwise falls back on bare hands. The functions turn words into numbers,
 * refuse with a message and no change to the world, or write the outcome and then move things. Two
 * record fields decide what a hit does: hostile and weapon. Hits that leave a hostile creature
 * alive raise its attackCount, which HostilityTurn later compares with attackThreshold.
 */
#include "verbs/combat.h"

#include <algorithm>
#include <array>
#include <string>

#include "console/output.h"
#include "parser/nouns.h"
#include "text/words.h"
#include "verbs/creature_words.h"
#include "verbs/putting.h"
#include "verbs/taking.h"
#include "world/placement.h"

namespace yol {
namespace {

constexpr std::string_view kOneAtATime = "Not everything at once - one at a time!";

// Each element becomes one output line, so the line breaks of a message are exactly the breaks
// between list elements.
void WriteLines(Game& game, std::initializer_list<std::string> lines) {
  for (const std::string& line : lines) WriteLine(game, line);
}

// The words of a creature's Gender, looked up once for a message.
struct Pronouns {
  std::string capital, subject, object, angry, scream;
};
// The initialisers are matched to the fields by position, and all five are strings: a swapped pair
// would still compile and give wrong sentences.
Pronouns PronounsOf(const Game& game, int creature) {
  return {GenderWordOf(game, creature, GenderWord::kCapitalSubject), GenderWordOf(game, creature, GenderWord::kSubject),
          GenderWordOf(game, creature, GenderWord::kObjectPronoun), GenderWordOf(game, creature, GenderWord::kAngryVerb),
          GenderWordOf(game, creature, GenderWord::kScreamVerb)};
}

// CreatureTurn kills the player once this count reaches the creature's attackThreshold. The
// callers raise it for hostile creatures that survive the hit.
void RaiseAttackCount(CreatureRecord& creature) { creature.attackCount = Wrap16(creature.attackCount + 1); }

bool IsCarriedOrWorn(const Game& game, int thing) {
  const ObjectNumber at = ResolvedLocation(game, thing);
  return at == kCarried || at == kWorn;
}

// IsNoun comes first because the number may belong to something that has no noun record to read.
bool IsDrinkable(const Game& game, int thing) { return IsNoun(game, thing) && NounAt(game, thing).drinkable; }

// The match is exact and in capitals. Which of these words was typed changes no outcome, just the
// wording of some refusals: whether a thing lands in its target depends on the target being open.
constexpr std::array<std::string_view, 6> kThrowPrepositions = {"AT", "TO", "ACROSS", "IN", "INSIDE", "INTO"};

// THROW at a creature: the thing is carried or worn, the creature is here.
void ThrowAtCreature(Game& game, const WordText& thing_word, const WordText& preposition, const WordText& target_word) {
  const ObjectNumber t = ResolveNoun(game, thing_word);
  const ObjectNumber c = CreatureNumber(game, target_word);
  const std::string thing = LowerCase(thing_word);
  const std::string target = LowerCase(target_word);
  // Possession is tested before the target, so a player who lacks the thing hears about that even
  // when the creature is absent too.
  if (!IsCarriedOrWorn(game, t)) {
    WriteLine(game, "You don't have the " + thing + ".");
    return;
  }
  // c is 0 when the creature word resolved to a noun of the same name, so this has to be tested
  // before CreatureAt reads a record.
  if (c == 0 || CreatureAt(game, c).location != game.world.currentRoom) {
    WriteLine(game, "Sorry, but there is no " + target + " here to " + game.parser.typedVerb.str() + " " +
                        preposition.str() + ".");
    return;
  }
  CreatureRecord& creature = CreatureAt(game, c);
  const Pronouns p = PronounsOf(game, c);
  const ObjectNumber room = game.world.currentRoom;
  // Shared by five of the six outcomes; a drink thrown at a creature that isn't hostile has its
  // own first line.
  const std::string soars = "The " + thing + " soars through the air toward the " + target + ".";
  // The weapon test precedes the drinkable test in both halves below, so a drinkable weapon
  // destroys the creature and stays in the room instead of evaporating.
  const bool weapon = creature.weapon == t;
  if (creature.hostile) {
    if (weapon) {
      WriteLines(game, {soars, "It's a direct hit!", "The " + target + " " + p.scream + " angrily and writhes in agony as",
                        p.subject + " fades away in a cloud of green smoke."});
      // Out of the room, the creature fails the location test in CreatureTurn, so it can't strike
      // back in the turn that follows.
      creature.location = kNowhere;
      MoveThing(game, t, room);
    } else if (!IsDrinkable(game, t)) {
      WriteLines(game, {soars, "It's a direct hit!",
                        "Unfortunately, the " + thing + " merely bounces off the " + target + "'s head,",
                        "and appears to make " + p.object + " quite angry."});
      MoveThing(game, t, room);
      // With an attackThreshold of 2, the second such hit brings the count to 2, and the next
      // HostilityTurn kills the player if the room is lit.
      RaiseAttackCount(creature);
    } else {
      WriteLines(game, {soars, "It's a direct hit!",
                        "The " + thing + " splashes against the " + target + " soaking " + p.object + " and",
                        "clearly angering " + p.object + ". Although the " + thing + " evaporates quickly,",
                        "the " + target + " doesn't seem to like you."});
      // A thrown drink is used up: it goes nowhere rather than to the floor.
      MoveThing(game, t, kNowhere);
      RaiseAttackCount(creature);
    }
    return;
  }
  if (weapon) {
    WriteLines(game, {soars, "It's a direct hit!", "The " + target + " " + p.scream + " and gives you a puzzled look, as if",
                      p.subject + " couldn't understand why you would want to hurt " + p.object + ".",
                      p.capital + " writhes in agony and fades away in a cloud of white smoke,",
                      "but never seems even a bit angry; only confused, upset, and perhaps betrayed."});
    creature.location = kNowhere;
    MoveThing(game, t, room);
  } else if (!IsDrinkable(game, t)) {
    WriteLines(game, {soars, "It's a direct hit!", "The " + target + " " + p.scream + " and gives you a puzzled look,",
                      "clearly confused by your actions. " + p.capital + " retreats a",
                      "few inches, watching you more carefully than before, but", "still doesn't seem hostile."});
    // No attack is counted here. The count would stay in the record and take effect if the
    // creature ever became hostile.
    MoveThing(game, t, room);
  } else {
    WriteLines(game, {"The " + thing + " soars through the air and splashes onto the " + target + ".",
                      "The " + target + " shakes off the " + thing + ", which evaporates quickly.",
                      "The " + target + " seems quite puzzled by your actions, but still doesn't", "seem hostile."});
    MoveThing(game, t, kNowhere);
  }
}

// THROW at a thing: the thing is carried or worn, the target lies here.
void ThrowAtThing(Game& game, const WordText& thing_word, const WordText& preposition_word, const WordText& target_word) {
  const ObjectNumber t = ResolveNoun(game, thing_word);
  // The target is looked up in the object role because it is the second noun of the sentence,
  // while the thrown thing uses the default role.
  const ObjectNumber o = ResolveNoun(game, target_word, WordRole::kObject);
  const std::string thing = LowerCase(thing_word);
  const std::string target = LowerCase(target_word);
  const std::string preposition = LowerCase(preposition_word);
  const auto into_itself = [&] {
    WriteLine(game, "Sorry, but it is impossible to " + game.parser.typedVerb.str() + " the " + thing + " " +
                        preposition + " itself!");
  };
  // Tested before possession, so throwing a thing at itself gets this answer even when the player
  // doesn't hold it.
  if (t == o) {
    into_itself();
    return;
  }
  if (!IsCarriedOrWorn(game, t)) {
    WriteLine(game, "You don't have the " + thing + ".");
    return;
  }
  // The target has to be in the room; a carried one gets the same answer as an absent one.
  if (ResolvedLocation(game, o) != game.world.currentRoom) {
    WriteLine(game, "There " + IsAreWord(game, o).str() + " no " + target + " here.");
    return;
  }
  // A target inside the thrown thing would take the thing into itself.
  if (HoldsThing(game, t, o)) {
    into_itself();
    return;
  }
  // A target that is no noun counts as closed, so things land beside it.
  const bool open = IsNoun(game, o) && NounAt(game, o).open;
  const std::string it = ItThemWord(game, o).str();
  const std::string soars = "The " + thing + " soars through the air toward the " + target;
  // Drinks are handled before openness matters for the landing: even an open container doesn't
  // keep the liquid, and the open flag changes just the wording.
  if (IsDrinkable(game, t)) {
    WriteLines(game, {soars + (open ? ", and sloshes" : ", and splashes"),
                      (open ? "into and around " : "against ") + it + ". For a moment, everything is soaked with " +
                          thing + ",",
                      "but the liquid quickly evaporates."});
    MoveThing(game, t, kNowhere);
  } else if (open) {
    WriteLines(game, {soars + ", and lands", "in " + it + " with a \"thunk.\""});
    // The target's own number serves as the location, which puts the thing inside it.
    MoveThing(game, t, o);
  } else {
    WriteLines(game, {soars + ", and lands", "with a \"thud\" next to " + it + "."});
    // The thing joins the target where it directly lies. That may differ from the room, since the
    // test above compared the resolved location.
    MoveThing(game, t, LocationOf(game, o));
  }
}

// ATTACK with bare hands.
void Strangle(Game& game, ObjectNumber c, const WordText& noun_word) {
  CreatureRecord& creature = CreatureAt(game, c);
  const Pronouns p = PronounsOf(game, c);
  const std::string word = LowerCase(noun_word);
  // The creature's weapon isn't consulted, so bare hands can't destroy it; a hostile one still
  // counts the attempt like any failed hit.
  if (creature.hostile) {
    WriteLines(game, {"[With your bare hands]", "You grab the " + word + " with your hands and attempt to",
                      "strangle " + p.object + ". " + p.capital + " slips easily from your grasp and",
                      p.angry + " at you, preparing to respond with an attack. ", "You leap out of way just in time."});
    WriteEmptyLine(game);
    RaiseAttackCount(creature);
  } else {
    WriteLines(game, {"[With your bare hands]", "You grab the " + word + " with your hands and attempt to",
                      "strangle " + p.object + ". " + p.capital + " writhes in your fingers, and slips",
                      "free, scratching you in the process. " + p.capital + " crawls away",
                      "from you, gasping for breath.", " The " + word + " seems puzzled and confused by your",
                      "actions, and seems upset, but not hostile."});
  }
}

// Repeats the verb as the player typed it, so a synonym of ATTACK is echoed back unchanged.
void NoLivingTarget(Game& game) {
  WriteLines(game, {"It would really make more sense to specify some living thing",
                    "to " + game.parser.typedVerb.str() + ". Hostility really requires a target of some sort."});
}

// One shot of the gun at the creature; the gun is here and loaded.
void Shoot(Game& game, ObjectNumber c, ObjectNumber g, const std::string& noun, const std::string& object) {
  // FireWeapon has already made sure that g is a noun that can shoot, that it has at least one
  // shot, and that c is a creature in this room. Both records are read here without further tests.
  NounRecord& gun = NounAt(game, g);
  CreatureRecord& creature = CreatureAt(game, c);
  const Pronouns p = PronounsOf(game, c);
  WriteLines(game, {"You aim the " + object + " at the " + noun + " and pull the trigger.", "It's a direct hit!"});
  // Every outcome costs a shot. From 1 the count drops to 0, and the next FireWeapon answers that
  // the gun is empty.
  gun.shots = Wrap16(gun.shots - 1);
  // The creature's weapon must be this very gun; another gun that can shoot merely wounds.
  const bool weapon = creature.weapon == g;
  if (creature.hostile && weapon) {
    WriteLines(game, {"The " + noun + " " + p.scream + " angrily, and writhes in agony and ",
                      "fades away in a cloud of green smoke."});
    creature.location = kNowhere;
  } else if (creature.hostile) {
    WriteLines(game, {"The " + noun + " " + p.scream + " angrily, and falls to the floor",
                      "for a moment. Then " + p.subject + " leaps up and eyes you quite",
                      "angrily. Though wounded, " + p.subject + " seems no less dangerous", "or hostile."});
    RaiseAttackCount(creature);
  } else if (weapon) {
    WriteLines(game, {"The " + noun + " " + p.scream + " and gives you a puzzled look",
                      "as if " + p.subject + " couldn't understand why you would want",
                      "to hurt " + p.object + ". " + p.capital + " writhes in agony and fades away in a cloud ",
                      "of white smoke, but never seems even a bit angry; only confused, upset,", "and perhaps betrayed."});
    creature.location = kNowhere;
  } else {
    WriteLines(game, {"The " + noun + " is knocked back by the force of the shot, and " + p.scream,
                      "as " + p.subject + " falls to the floor. After a moment,",
                      p.subject + " rises, wounded and confused by your unexpected actions.",
                      p.capital + " retreats a few inches, watching you more carefully than ",
                      "before, but still doesn't seem hostile."});
  }
}

}  // namespace

// The order of the tests matters: ALL is refused first, a missing preposition means dropping, and
// an unknown preposition is refused before any target is looked up. AttackCreature also enters
// here, with AT as the preposition.
void ThrowObject(Game& game, const WordText& thing, const WordText& preposition, const WordText& target) {
  if (thing == "ALL" || target == "ALL") {
    WriteLine(game, kOneAtATime);
    return;
  }
  if (preposition.empty()) {
    DropObject(game, thing);
    return;
  }
  if (std::find(kThrowPrepositions.begin(), kThrowPrepositions.end(), preposition.view()) == kThrowPrepositions.end()) {
    WriteLine(game, " I don't understand what you mean.");
    return;
  }
  // The choice rests on the word alone, not on what it resolves to here, which is why
  // ThrowAtCreature must cope with creature number 0.
  if (IsCreatureWord(game, target)) {
    ThrowAtCreature(game, thing, preposition, target);
  } else {
    ThrowAtThing(game, thing, preposition, target);
  }
}

void AttackCreature(Game& game, const WordText& noun, const WordText& preposition, const WordText& object) {
  if (noun == "ALL" || object == "ALL") {
    WriteLine(game, kOneAtATime);
    return;
  }
  if (!IsCreatureWord(game, noun)) {
    NoLivingTarget(game);
    return;
  }
  const ObjectNumber c = CreatureNumber(game, noun);
  // k stays 0 without both WITH and an object. It then fails the two noun branches below, and the
  // attack is made with bare hands.
  const ObjectNumber k = preposition == "WITH" && !object.empty() ? ResolveNoun(game, object, WordRole::kObject) : ObjectNumber{0};
  // A shooting object goes to FireWeapon even when it has no shots left, so the player is told it
  // is empty instead of throwing it.
  if (IsNoun(game, k) && NounAt(game, k).canShoot) {
    FireWeapon(game, noun, preposition, object);
  } else if (k >= kFirstNoun) {
    // ATTACK TROLL WITH AXE becomes THROW AXE AT TROLL: the two words change places, and the axe
    // leaves the player's hands if the throw succeeds.
    ThrowObject(game, object, "AT", noun);
  } else if (c == 0) {
    // The word names a creature, but here it resolved to a noun of the same
    // name: there is no creature to fight.
    NoLivingTarget(game);
  } else {
    Strangle(game, c, noun);
  }
}

// Brings both word orders into one form, then tests in turn the target word, the gun word, the
// gun's place, its ability to shoot, its shots and the creature's presence. Nothing in the world
// changes until all of these pass.
void FireWeapon(Game& game, const WordText& noun_word, const WordText& preposition_word, const WordText& object_word) {
  if (noun_word == "ALL" || object_word == "ALL") {
    WriteLine(game, kOneAtATime);
    return;
  }
  // FIRE GUN AT TROLL is FIRE TROLL WITH GUN.
  WordText target = noun_word, gun_word = object_word, preposition = preposition_word;
  if (preposition == "AT") {
    // FIRE AT TROLL reaches us as FIRE TROLL AT TROLL, the sentence parser's
    // form of a preposition without a noun before it: no gun was named.
    if (target == gun_word) target = WordText();
    // FIRE GUN AT TROLL arrives with target GUN and gun_word TROLL, and the swap puts them right.
    // In FIRE AT TROLL the cleared target becomes an empty gun_word, which ends in need_gun.
    std::swap(target, gun_word);
    preposition = "WITH";
  }
  if (!IsCreatureWord(game, target)) {
    WriteLines(game, {"It would really make more sense to specify some living",
                      "creature. Hostility really requires a target of some sort."});
    return;
  }
  const std::string noun = LowerCase(target);
  const std::string object = LowerCase(gun_word);
  const auto need_gun = [&] {
    WriteLine(game, "You need to specify what you want to use to shoot at the " + noun + "!");
  };
  // FIRE TROLL has no preposition and gets need_gun; FIRE TROLL WITH a longer word that names no
  // noun is told that it doesn't make sense.
  if (!IsKnownNounWord(game, gun_word) || preposition.size() <= 1) {
    if (gun_word.size() <= 1 || preposition.size() <= 1) {
      need_gun();
    } else {
      WriteLine(game, "Using the " + object + " to kill the " + noun + " doesn't make much sense!");
    }
    return;
  }
  // Catches a word of at most one letter that passed as a known noun word above.
  if (gun_word.size() <= 1) {
    need_gun();
    return;
  }
  const ObjectNumber c = CreatureNumber(game, target);
  const ObjectNumber g = ResolveNoun(game, gun_word);
  const ObjectNumber room = game.world.currentRoom;
  const ObjectNumber gun_at = ResolvedLocation(game, g);
  if (gun_at != kCarried && gun_at != room) {
    WriteLine(game, "Sorry, but there is no " + object + " here.");
    return;
  }
  if (!IsNoun(game, g) || !NounAt(game, g).canShoot) {
    WriteLine(game, "You can't seem to get the " + object + " to shoot!");
    return;
  }
  if (NounAt(game, g).shots < 1) {
    WriteLine(game, "The " + object + " seems to be empty!");
    return;
  }
  // The creature's presence is tested last but still before the gun is picked up and fired, so an
  // absent target costs no shot.
  if (c == 0 || CreatureAt(game, c).location != room) {
    WriteLine(game, "There is no " + noun + " here.");
    return;
  }
  if (gun_at == room) {
    // Picked up in a hurry: no weight or size limit applies.
    WriteLine(game, "You reach down to get the " + object + ".  You fumble and almost drop it.");
    MoveThing(game, g, kCarried);
  }
  Shoot(game, c, g, noun, object);
}

}  // namespace yol
