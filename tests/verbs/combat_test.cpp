#include <gtest/gtest.h>

#include "support/player_process.h"
#include "verbs/combat.h"
#include "verbs/taking.h"
#include "verbs/transcript.h"
#include "verbs/verb_bench.h"
#include "world/placement.h"

namespace yol::testing {
namespace {

// These numbers follow from the order in which Armoury adds things: rooms count from 2, nouns from
// 200 and creatures from 300. Something new belongs at the end of its kind, or the constants after
// it no longer fit.
constexpr int kHall = 2, kYard = 3;
// The gaps are the stick (207) and the chest (209), which the tests reach by name alone.
constexpr int kAxe = 200, kRock = 201, kWater = 202, kGun = 203, kPistol = 204, kRifle = 205, kWand = 206,
              kBox = 208, kCoins = 210, kCannon = 211;
constexpr int kTroll = 300, kDog = 301, kElf = 302;

// A hall with a hostile troll (killed by the axe), a hostile dog (killed by
// the rifle) and a friendly elf (killed by the wand); the player carries a
// small arsenal.
TestGame Armoury() {
  TestGame g = OneRoomGame({"A bare hall."});
  g.AddRoom("Yard", {"A yard."});
  g.AddNoun("AXE", "An axe.", kCarried);
  g.AddNoun("ROCK", "A rock.", kCarried);
  g.AddNoun("WATER", "Some water.", kCarried);
  g.Noun(kWater).drinkable = true;
  for (const auto& [name, shots] : {std::pair{"GUN", 2}, {"PISTOL", 0}, {"RIFLE", 1}, {"WAND", 3}}) {
    const int gun = g.AddNoun(name, "A weapon.", kCarried);
    g.Noun(gun).canShoot = true;
    g.Noun(gun).shots = static_cast<Int16>(shots);
  }
  g.AddNoun("STICK", "A stick.", kHall);
  g.AddNoun("BOX", "An open box.", kHall);
  g.Noun(kBox).open = true;
  g.AddNoun("CHEST", "A closed chest.", kHall);
  g.AddNoun("COINS", "Some coins.", kHall);
  g.Noun(kCoins).plural = true;
  g.AddNoun("CANNON", "A cannon.", kHall);
  g.Noun(kCannon).canShoot = true;
  g.Noun(kCannon).shots = 1;
  g.Noun(kCannon).weight = 500;
  g.AddNoun("SWORD", "A sword.", kYard);
  g.AddNoun("STATUE", "A statue.", kHall);
  g.AddCreature("TROLL", "A troll.", kHall);
  g.Creature(kTroll).gender = 2;
  g.Creature(kTroll).hostile = true;
  g.Creature(kTroll).weapon = kAxe;
  g.AddCreature("DOG", "A dog.", kHall);
  g.Creature(kDog).hostile = true;
  g.Creature(kDog).weapon = kRifle;
  g.AddCreature("ELF", "An elf.", kHall);
  g.Creature(kElf).gender = 1;
  g.Creature(kElf).weapon = kWand;
  g.AddCreature("GNOME", "A gnome.", kYard);
  g.AddCreature("STATUE", "A living statue.", kYard);
  return g;
}

// Shared by the verb test and the fight in play. The blank after "attack." and the empty last line
// are part of what is shown and must stay.
const Lines kBareHandsOnTheTroll = {
    "[With your bare hands]",
    "You grab the troll with your hands and attempt to",
    "strangle him. He slips easily from your grasp and",
    "scowls at you, preparing to respond with an attack. ",
    "You leap out of way just in time.",
    "",
};

TEST(Attack, BareHandsAndRefusals) {
  // FIRE gives nearly the same refusal with other words and another line break, so its test spells
  // out its own text.
  const Lines no_target = {"It would really make more sense to specify some living thing",
                           "to kill. Hostility really requires a target of some sort."};
  // A missing or unknown weapon does not stop the attack: WITH alone and WITH FEATHER both end in
  // the same bare-handed attempt as no weapon. ALL is refused both as the target and as the
  // weapon.
  const SentenceCase cases[] = {
      {"ATTACK", "ALL", "", "", {"Not everything at once - one at a time!"}},
      {"ATTACK", "TROLL", "WITH", "ALL", {"Not everything at once - one at a time!"}},
      {"ATTACK", "ROCK", "", "", no_target},
      {"ATTACK", "TROLL", "", "", kBareHandsOnTheTroll},
      {"ATTACK", "TROLL", "WITH", "", kBareHandsOnTheTroll},
      {"ATTACK", "TROLL", "WITH", "FEATHER", kBareHandsOnTheTroll},
      {"ATTACK", "ELF", "", "",
       {"[With your bare hands]", "You grab the elf with your hands and attempt to",
        "strangle her. She writhes in your fingers, and slips", "free, scratching you in the process. She crawls away",
        "from you, gasping for breath.", " The elf seems puzzled and confused by your",
        "actions, and seems upset, but not hostile."}},
      // A hostile beast: its own pronouns and angry verb.
      {"ATTACK", "DOG", "", "",
       {"[With your bare hands]", "You grab the dog with your hands and attempt to",
        "strangle it. It slips easily from your grasp and", "snarls at you, preparing to respond with an attack. ",
        "You leap out of way just in time.", ""}},
      // STATUE names a creature, but the statue here is a noun.
      {"ATTACK", "STATUE", "", "", no_target},
  };
  for (const SentenceCase& c : cases) {
    VerbBench bench(Armoury());
    // The last argument is the verb as typed, so here the player typed KILL and the game
    // understood ATTACK.
    EXPECT_EQ(bench.Play(c.verb, c.noun, c.preposition, c.object, "KILL"), c.expected) << c.noun << " " << c.object;
  }
}

TEST(Attack, BareHandsAngerOnlyAHostileCreature) {
  // The three blows share one bench so that the troll's count can add up to 2. The elf's count
  // must stay 0, as a friendly creature is not provoked by bare hands.
  VerbBench bench(Armoury());
  bench.Play("ATTACK", "TROLL");
  bench.Play("ATTACK", "TROLL");
  bench.Play("ATTACK", "ELF");
  EXPECT_EQ(CreatureAt(bench.game(), kTroll).attackCount, 2);
  EXPECT_EQ(CreatureAt(bench.game(), kElf).attackCount, 0);
  EXPECT_FALSE(CreatureAt(bench.game(), kElf).hostile);
}

// ATTACK with a weapon is THROW with a thing that cannot shoot and FIRE with
// one that can: the same answer and the same changes.
TEST(Attack, WithAWeaponThrowsItOrFiresIt) {
  // The expected lines stay empty in both sentences because the two answers are compared with each
  // other, not with a fixed text.
  const struct {
    SentenceCase attack, same;
  } cases[] = {
      {{"ATTACK", "TROLL", "WITH", "ROCK", {}}, {"THROW", "ROCK", "AT", "TROLL", {}}},
      {{"ATTACK", "TROLL", "WITH", "AXE", {}}, {"THROW", "AXE", "AT", "TROLL", {}}},
      {{"ATTACK", "TROLL", "WITH", "GUN", {}}, {"FIRE", "TROLL", "WITH", "GUN", {}}},
      {{"ATTACK", "ELF", "WITH", "WAND", {}}, {"FIRE", "ELF", "WITH", "WAND", {}}},
      // A creature as the weapon is thrown, however it could shoot.
      {{"ATTACK", "TROLL", "WITH", "ELF", {}}, {"THROW", "ELF", "AT", "TROLL", {}}},
  };
  for (const auto& c : cases) {
    // Both worlds start out equal, so any difference afterwards comes from the verb used.
    VerbBench attacked(Armoury()), other(Armoury());
    const Lines answer = attacked.Play(c.attack.verb, c.attack.noun, c.attack.preposition, c.attack.object);
    // The messages that show the verb as typed show the typed verb of the
    // attack.
    EXPECT_EQ(answer, other.Play(c.same.verb, c.same.noun, c.same.preposition, c.same.object, "ATTACK"))
        << c.attack.object;
    // Comparing the whole lists covers locations, shots and attack counts at once, including those
    // of things the sentence does not name.
    EXPECT_EQ(attacked.game().world.nouns, other.game().world.nouns);
    EXPECT_EQ(attacked.game().world.creatures, other.game().world.creatures);
  }
}

TEST(Throw, AtCreatures) {
  // The creature's own weapon kills it even when thrown, so the wand finishes the elf without a
  // shot. Other things make the hostile ones angry and leave the elf puzzled. Water has texts of
  // its own, and for the elf it comes without the "direct hit" line. TO works like AT, but OVER is
  // not understood with a creature.
  const SentenceCase cases[] = {
      {"THROW", "ALL", "AT", "TROLL", {"Not everything at once - one at a time!"}},
      {"THROW", "ROCK", "AT", "ALL", {"Not everything at once - one at a time!"}},
      {"THROW", "ROCK", "OVER", "TROLL", {" I don't understand what you mean."}},
      {"THROW", "STICK", "AT", "TROLL", {"You don't have the stick."}},
      {"THROW", "ROCK", "AT", "GNOME", {"Sorry, but there is no gnome here to throw AT."}},
      {"THROW", "AXE", "AT", "TROLL",
       {"The axe soars through the air toward the troll.", "It's a direct hit!",
        "The troll screams angrily and writhes in agony as", "he fades away in a cloud of green smoke."}},
      {"THROW", "ROCK", "AT", "TROLL",
       {"The rock soars through the air toward the troll.", "It's a direct hit!",
        "Unfortunately, the rock merely bounces off the troll's head,", "and appears to make him quite angry."}},
      {"THROW", "WATER", "AT", "TROLL",
       {"The water soars through the air toward the troll.", "It's a direct hit!",
        "The water splashes against the troll soaking him and",
        "clearly angering him. Although the water evaporates quickly,", "the troll doesn't seem to like you."}},
      {"THROW", "ROCK", "AT", "DOG",
       {"The rock soars through the air toward the dog.", "It's a direct hit!",
        "Unfortunately, the rock merely bounces off the dog's head,", "and appears to make it quite angry."}},
      {"THROW", "WAND", "AT", "ELF",
       {"The wand soars through the air toward the elf.", "It's a direct hit!",
        "The elf screams and gives you a puzzled look, as if",
        "she couldn't understand why you would want to hurt her.",
        "She writhes in agony and fades away in a cloud of white smoke,",
        "but never seems even a bit angry; only confused, upset, and perhaps betrayed."}},
      {"THROW", "ROCK", "TO", "ELF",
       {"The rock soars through the air toward the elf.", "It's a direct hit!",
        "The elf screams and gives you a puzzled look,", "clearly confused by your actions. She retreats a",
        "few inches, watching you more carefully than before, but", "still doesn't seem hostile."}},
      {"THROW", "WATER", "AT", "ELF",
       {"The water soars through the air and splashes onto the elf.",
        "The elf shakes off the water, which evaporates quickly.",
        "The elf seems quite puzzled by your actions, but still doesn't", "seem hostile."}},
  };
  for (const SentenceCase& c : cases) {
    // A new world for each case, since a throw moves the thing and may remove the creature that
    // later cases aim at.
    VerbBench bench(Armoury());
    EXPECT_EQ(bench.Play(c.verb, c.noun, c.preposition, c.object), c.expected) << c.noun << " " << c.object;
  }
}

TEST(Throw, AtThings) {
  // The rock is carried, yet throwing it at itself gets its own answer and not "There is no rock
  // here", so that check comes first. A carried target such as the gun counts as not here, with
  // the same words as the sword in the yard and the unknown feather.
  const SentenceCase cases[] = {
      {"THROW", "ROCK", "AT", "ROCK", {"Sorry, but it is impossible to throw the rock at itself!"}},
      {"THROW", "STICK", "AT", "BOX", {"You don't have the stick."}},
      {"THROW", "ROCK", "AT", "GUN", {"There is no gun here."}},
      {"THROW", "ROCK", "AT", "SWORD", {"There is no sword here."}},
      {"THROW", "ROCK", "AT", "FEATHER", {"There is no feather here."}},
      {"THROW", "ROCK", "INTO", "BOX",
       {"The rock soars through the air toward the box, and lands", "in it with a \"thunk.\""}},
      {"THROW", "ROCK", "AT", "CHEST",
       {"The rock soars through the air toward the chest, and lands", "with a \"thud\" next to it."}},
      {"THROW", "ROCK", "ACROSS", "COINS",
       {"The rock soars through the air toward the coins, and lands", "with a \"thud\" next to them."}},
      {"THROW", "WATER", "AT", "BOX",
       {"The water soars through the air toward the box, and sloshes",
        "into and around it. For a moment, everything is soaked with water,", "but the liquid quickly evaporates."}},
      {"THROW", "WATER", "INSIDE", "CHEST",
       {"The water soars through the air toward the chest, and splashes",
        "against it. For a moment, everything is soaked with water,", "but the liquid quickly evaporates."}},
  };
  for (const SentenceCase& c : cases) {
    VerbBench bench(Armoury());
    EXPECT_EQ(bench.Play(c.verb, c.noun, c.preposition, c.object), c.expected) << c.noun << " " << c.object;
  }
}

TEST(Throw, WithoutAPrepositionDrops) {
  VerbBench thrown(Armoury()), dropped(Armoury());
  const Lines answer = thrown.Play("THROW", "ROCK", "", "", "TOSS");
  // Here the sentence is only set up, with the same typed verb TOSS, and DropObject is then called
  // directly. The answers and the nouns must agree, which shows that THROW without a preposition
  // is a plain drop.
  dropped.Parse("THROW", "ROCK", "", "", "TOSS");
  DropObject(dropped.game(), "ROCK");
  EXPECT_EQ(answer, dropped.Shown());
  EXPECT_EQ(thrown.game().world.nouns, dropped.game().world.nouns);
}

// Where the thrown thing ends, who is gone, and the counts of both places.
TEST(Throw, MovesTheThingAndKeepsTheCounts) {
  // `lands` is the thing's location afterwards; kBox works there because a noun number can be a
  // location too. In the throws at things the elf serves as a bystander who must stay in the hall
  // with no attack counted.
  const struct {
    SentenceCase throw_;
    int thing, lands;
    int creature, creature_at, attacks;
  } cases[] = {
      {{"THROW", "AXE", "AT", "TROLL", {}}, kAxe, kHall, kTroll, kNowhere, 0},
      {{"THROW", "ROCK", "AT", "TROLL", {}}, kRock, kHall, kTroll, kHall, 1},
      {{"THROW", "WATER", "AT", "TROLL", {}}, kWater, kNowhere, kTroll, kHall, 1},
      {{"THROW", "WAND", "AT", "ELF", {}}, kWand, kHall, kElf, kNowhere, 0},
      {{"THROW", "ROCK", "AT", "ELF", {}}, kRock, kHall, kElf, kHall, 0},
      {{"THROW", "WATER", "AT", "ELF", {}}, kWater, kNowhere, kElf, kHall, 0},
      {{"THROW", "ROCK", "AT", "BOX", {}}, kRock, kBox, kElf, kHall, 0},
      {{"THROW", "ROCK", "AT", "CHEST", {}}, kRock, kHall, kElf, kHall, 0},
      {{"THROW", "WATER", "AT", "BOX", {}}, kWater, kNowhere, kElf, kHall, 0},
  };
  for (const auto& c : cases) {
    VerbBench bench(Armoury());
    // A reference to the live game, so it shows the changes after Play. The two counts below are
    // copies and keep the values from before.
    const Game& game = bench.game();
    const Int16 carried = game.world.carriedCount;
    const Int16 at_landing = ItemCountAt(game, c.lands);
    bench.Play(c.throw_.verb, c.throw_.noun, c.throw_.preposition, c.throw_.object);
    EXPECT_EQ(NounAt(game, c.thing).location, c.lands) << c.throw_.noun << " at " << c.throw_.object;
    // The player's count falls by one whatever becomes of the thing, including water that
    // evaporates: seven carried things become six.
    EXPECT_EQ(game.world.carriedCount, carried - 1) << c.throw_.noun << " at " << c.throw_.object;
    // Water that ends nowhere has no landing place whose count could grow.
    if (c.lands != kNowhere) {
      EXPECT_EQ(ItemCountAt(game, c.lands), at_landing + 1) << c.throw_.object;
    }
    EXPECT_EQ(CreatureAt(game, c.creature).location, c.creature_at) << c.throw_.noun << " at " << c.throw_.object;
    // Only a hostile creature that survives the throw has an attack counted: the troll goes to 1
    // after the rock or the water, while the elf stays at 0.
    EXPECT_EQ(CreatureAt(game, c.creature).attackCount, c.attacks) << c.throw_.noun << " at " << c.throw_.object;
  }
}

TEST(Fire, Refusals) {
  const Lines need_gun = {"You need to specify what you want to use to shoot at the troll!"};
  // The gun may be the noun (FIRE PISTOL AT TROLL) or the object (FIRE TROLL WITH ROCK), and both
  // forms are checked. An unknown word, a thing in another room and a thing that cannot shoot each
  // get a different answer, and the stick shows that lying in the hall is enough to reach the last
  // of these.
  const SentenceCase cases[] = {
      {"FIRE", "ALL", "", "", {"Not everything at once - one at a time!"}},
      {"FIRE", "GUN", "AT", "ALL", {"Not everything at once - one at a time!"}},
      {"FIRE", "ROCK", "", "",
       {"It would really make more sense to specify some living",
        "creature. Hostility really requires a target of some sort."}},
      {"FIRE", "", "AT", "TROLL", need_gun},
      {"FIRE", "TROLL", "AT", "TROLL", need_gun},  // FIRE AT TROLL, as the sentence parser leaves it
      {"FIRE", "TROLL", "", "GUN", need_gun},
      {"FIRE", "TROLL", "WITH", "FEATHER", {"Using the feather to kill the troll doesn't make much sense!"}},
      {"FIRE", "TROLL", "WITH", "7", need_gun},  // a number is a noun word, but of one character
      {"FIRE", "TROLL", "WITH", "SWORD", {"Sorry, but there is no sword here."}},
      {"FIRE", "TROLL", "WITH", "STICK", {"You can't seem to get the stick to shoot!"}},
      {"FIRE", "TROLL", "WITH", "ROCK", {"You can't seem to get the rock to shoot!"}},
      {"FIRE", "PISTOL", "AT", "TROLL", {"The pistol seems to be empty!"}},
      {"FIRE", "GNOME", "WITH", "GUN", {"There is no gnome here."}},
  };
  for (const SentenceCase& c : cases) {
    VerbBench bench(Armoury());
    EXPECT_EQ(bench.Play(c.verb, c.noun, c.preposition, c.object), c.expected)
        << c.noun << " " << c.preposition << " " << c.object;
    // A refusal must not cost a shot: the gun keeps its 2, and the empty pistol stays at 0 and
    // does not fall to -1.
    EXPECT_EQ(NounAt(bench.game(), kGun).shots, 2);
    EXPECT_EQ(NounAt(bench.game(), kPistol).shots, 0);
  }
}

TEST(Fire, EveryShotHits) {
  // `shots_after` is one less than Armoury gave: rifle 1 to 0, gun 2 to 1, wand 3 to 2. The rifle
  // and the wand are the weapons that kill the dog and the elf, while the gun is neither's and
  // only wounds.
  const struct {
    SentenceCase fire;
    int gun, shots_after, creature, creature_at, attacks;
  } cases[] = {
      {{"FIRE", "RIFLE", "AT", "DOG",
        {"You aim the rifle at the dog and pull the trigger.", "It's a direct hit!",
         "The dog screeches angrily, and writhes in agony and ", "fades away in a cloud of green smoke."}},
       kRifle, 0, kDog, kNowhere, 0},
      {{"FIRE", "TROLL", "WITH", "GUN",
        {"You aim the gun at the troll and pull the trigger.", "It's a direct hit!",
         "The troll screams angrily, and falls to the floor", "for a moment. Then he leaps up and eyes you quite",
         "angrily. Though wounded, he seems no less dangerous", "or hostile."}},
       kGun, 1, kTroll, kHall, 1},
      {{"FIRE", "WAND", "AT", "ELF",
        {"You aim the wand at the elf and pull the trigger.", "It's a direct hit!",
         "The elf screams and gives you a puzzled look", "as if she couldn't understand why you would want",
         "to hurt her. She writhes in agony and fades away in a cloud ",
         "of white smoke, but never seems even a bit angry; only confused, upset,", "and perhaps betrayed."}},
       kWand, 2, kElf, kNowhere, 0},
      {{"FIRE", "ELF", "WITH", "GUN",
        {"You aim the gun at the elf and pull the trigger.", "It's a direct hit!",
         "The elf is knocked back by the force of the shot, and screams", "as she falls to the floor. After a moment,",
         "she rises, wounded and confused by your unexpected actions.",
         "She retreats a few inches, watching you more carefully than ", "before, but still doesn't seem hostile."}},
       kGun, 1, kElf, kHall, 0},
  };
  for (const auto& c : cases) {
    VerbBench bench(Armoury());
    EXPECT_EQ(bench.Play(c.fire.verb, c.fire.noun, c.fire.preposition, c.fire.object), c.fire.expected)
        << c.fire.noun;
    EXPECT_EQ(NounAt(bench.game(), c.gun).shots, c.shots_after) << c.fire.noun;
    // Unlike a thrown weapon, a fired one stays with the player, even when its last shot is gone.
    EXPECT_EQ(NounAt(bench.game(), c.gun).location, kCarried) << c.fire.noun;
    EXPECT_EQ(CreatureAt(bench.game(), c.creature).location, c.creature_at) << c.fire.noun;
    // Of these four only the wounded troll is hostile and still there, so only its count rises;
    // the wounded elf does not become an attacker.
    EXPECT_EQ(CreatureAt(bench.game(), c.creature).attackCount, c.attacks) << c.fire.noun;
  }
}

TEST(Fire, AGunOnTheFloorIsPickedUpWhateverItWeighs) {
  VerbBench bench(Armoury());
  const Game& game = bench.game();
  // Both counts are read before the shot, so that the cannon can be seen to leave one place and
  // enter the other.
  const Int16 carried = game.world.carriedCount, in_hall = ItemCountAt(game, kHall);
  const Lines answer = bench.Play("FIRE", "CANNON", "AT", "TROLL");
  // Stops the test here if lines are missing, since the next checks index the first two.
  ASSERT_GE(answer.size(), 2u);
  EXPECT_EQ(answer[0], "You reach down to get the cannon.  You fumble and almost drop it.");
  EXPECT_EQ(answer[1], "You aim the cannon at the troll and pull the trigger.");
  EXPECT_EQ(NounAt(game, kCannon).location, kCarried);
  // Picking the cannon up must move the counts along with it: from Armoury's numbers, carried goes
  // from 7 to 8 and the hall from 6 to 5.
  EXPECT_EQ(game.world.carriedCount, carried + 1);
  EXPECT_EQ(ItemCountAt(game, kHall), in_hall - 1);
  EXPECT_EQ(NounAt(game, kCannon).shots, 0);
  // A worn gun cannot be fired.
  VerbBench worn(Armoury());
  // Only the location is changed, which is enough for the refusal; the counts are not looked at
  // here.
  NounAt(worn.game(), kGun).location = kWorn;
  EXPECT_EQ(worn.Play("FIRE", "GUN", "AT", "TROLL"), Lines({"Sorry, but there is no gun here."}));
}

}  // namespace
}  // namespace yol::testing

namespace yol::testing {
namespace {

// A fight in play: two blows with bare hands make the troll strike back at
// once, and nothing in it is left to chance, whatever the seed.
TEST(Fight, PlaysOutTheSameForEverySeed) {
  TestGame g = Armoury();
  // The second blow brings the troll's attack count to 2 and so to its threshold. The dog's is set
  // far out of reach to keep it out of the fight.
  g.Creature(kTroll).attackThreshold = 2;
  g.Creature(kDog).attackThreshold = 100;
  const std::string input = "ATTACK TROLL\nKILL TROLL\nWAIT\n";
  const RunResult first = GameSession(g, 3).Play(input);
  const auto turns = SplitTurns(first.output);
  // Three entries mean two prompts: the text before the first, then the two blows. No prompt
  // follows the second blow, so WAIT is never played as a turn.
  ASSERT_EQ(turns.size(), 3u) << first.output;
  std::string blows;
  // The last line of the list is empty, so the joined text already ends in a blank line before the
  // further "\n" that each turn adds.
  for (const std::string& line : kBareHandsOnTheTroll) blows += line + "\n";
  EXPECT_EQ(turns[1], "ATTACK TROLL\n\n" + blows + "\n");
  // Only the beginning is compared, because the rest of the troll's attack follows in the same
  // turn.
  EXPECT_TRUE(turns[2].starts_with("KILL TROLL\n\n" + blows +
                                   "\nThe troll seems to calm down for a moment,\nbut suddenly attacks.\n"
                                   "Hands suddenly grasp our throat and begin to\n"))
      << turns[2];
  // Seed 3 comes round again in a session of its own, so a run is compared with its own repeat as
  // well as with other seeds. The whole output must be equal, not just the blows.
  for (int seed : {3, 4, 1234}) EXPECT_EQ(GameSession(g, seed).Play(input).output, first.output) << seed;
}

}  // namespace
}  // namespace yol::testing

namespace yol::testing {
namespace {

TEST(Combat, InPlay) {
  TestGame g = Armoury();
  // With thresholds this high neither hostile creature strikes back, although the rock at the
  // start angers the troll and several turns follow.
  g.Creature(kTroll).attackThreshold = g.Creature(kDog).attackThreshold = 100;
  // One game runs through all the lines, so their order matters: the rock must hit the troll
  // before the axe removes it, and the pistol must be tried on the dog before the rifle's single
  // shot does. The typed verbs vary (CAST, HIT, SHOOT, FIGHT, KILL) to lead through the synonyms
  // to the same answers. The closing LOOK checks the sum of it, and the water is missing there
  // because it evaporated.
  ExpectTranscript(g, {
                      {"THROW ROCK AT TROLL",
                       {"The rock soars through the air toward the troll.", "It's a direct hit!",
                        "Unfortunately, the rock merely bounces off the troll's head,",
                        "and appears to make him quite angry."}},
                      {"CAST WATER INTO BOX",
                       {"The water soars through the air toward the box, and sloshes",
                        "into and around it. For a moment, everything is soaked with water,",
                        "but the liquid quickly evaporates."}},
                      {"HIT ELF",
                       {"[With your bare hands]", "You grab the elf with your hands and attempt to",
                        "strangle her. She writhes in your fingers, and slips",
                        "free, scratching you in the process. She crawls away", "from you, gasping for breath.",
                        " The elf seems puzzled and confused by your", "actions, and seems upset, but not hostile."}},
                      {"FIRE AT TROLL", {"You need to specify what you want to use to shoot at the troll!"}},
                      {"SHOOT PISTOL AT DOG", {"The pistol seems to be empty!"}},
                      {"FIGHT DOG WITH RIFLE",
                       {"You aim the rifle at the dog and pull the trigger.", "It's a direct hit!",
                        "The dog screeches angrily, and writhes in agony and ", "fades away in a cloud of green smoke."}},
                      {"KILL TROLL WITH AXE",
                       {"The axe soars through the air toward the troll.", "It's a direct hit!",
                        "The troll screams angrily and writhes in agony as", "he fades away in a cloud of green smoke."}},
                      // The axe and the rock lie where they fell; the dog and the troll are gone.
                      {"LOOK", {"A bare hall.", "  An axe. ", "  A rock. ", "  A stick. ", "  An open box. ",
                                "  A closed chest. ", "  Some coins. ", "  A cannon. ", "  A statue. ", "  An elf."}},
                  });
}

}  // namespace
}  // namespace yol::testing
