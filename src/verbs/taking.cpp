#include "verbs/taking.h"

#include <array>
#include <string>
#include <utility>

#include "console/output.h"
#include "parser/nouns.h"
#include "text/words.h"
#include "verbs/pieces.h"
#include "world/placement.h"

namespace yol {
namespace {

// The limit of one noun's Weight or Size, and of what the player carries.
constexpr int kLoadLimit = 100;

// IsNoun comes first so that NounAt is asked only for numbers that are nouns; other numbers read
// row 0, the singular.
const std::array<WordText, 2>& NumberWordsOf(const Game& game, int thing) {
  const bool plural = IsNoun(game, thing) && NounAt(game, thing).plural;
  return game.world.numberWords[plural ? 1 : 0];
}

// The five words of a creature's Gender; a Gender outside the table reads as
// a thing's.
const std::array<WordText, 5>& GenderWordsOf(const Game& game, int creature) {
  // Held as unsigned so that one comparison covers both ends: a Gender of -1 would become a huge
  // number and fall back to row 0, just as one past the last row does.
  const unsigned gender = CreatureAt(game, creature).gender;
  return game.world.genderWords[gender < game.world.genderWords.size() ? gender : 0];
}

// GET or WEAR on a creature: it will not be taken, whether here or not.
void CreatureWillNotBeTaken(Game& game, int creature, const std::string& word) {
  const auto& g = GenderWordsOf(game, creature);
  enum { kCapitalSubject, kSubject, kObject, kAngryVerb };
  if (CreatureAt(game, creature).hostile) {
    WritePieces(game, {"As you reach out to take the ", word, ", ", g[kSubject], " ", g[kAngryVerb]});
    WritePieces(game, {"at you. ", g[kCapitalSubject], " doesn't seem to want to cooperate."});
    return;
  }
  WritePieces(game, {"As you reach for ", g[kObject], ", the ", word, " seems happy to be touched"});
  WritePieces(game, {"but as soon as ", g[kSubject], " realizes that you want to take "});
  WritePieces(game, {g[kObject], ", ", g[kSubject], " slips from your grasp."});
}

// A noun taken into the hands or put on leaves the place it was positioned
// at, and whatever was positioned at it is no longer.
void ClearPositions(Game& game, int noun) {
  NounRecord& record = NounAt(game, noun);
  record.position = "none";
  if (!record.hasPositioned) return;
  for (int n = kFirstNoun; n <= game.world.header.lastNoun; ++n) {
    if (NounAt(std::as_const(game), n).positionedAt != noun) continue;
    NounRecord& other = NounAt(game, n);
    other.positionedAt = 0;
    other.position = "none";
  }
  record.hasPositioned = false;
}

// The words that differ between GET and WEAR.
struct TakingVerb {
  ObjectNumber already;  // the place the noun is already in
  std::string_view alreadyText;
  bool blankAfterAbsent;  // WEAR frames its not-present answer with blanks
  bool needsWearable;
  std::string_view heavyText;
  std::string_view bulkyText;
  std::string_view doneText;
};

constexpr TakingVerb kGet = {kCarried,
                             "You already have the ",
                             false,
                             false,
                             "Too heavy! You aren't strong enough to carry the ",
                             " far too bulky to carry.",
                             "You are now carrying the "};
constexpr TakingVerb kWear = {kWorn,
                              "You are already wearing the ",
                              true,
                              true,
                              "Too heavy! You aren't strong enough to wear the ",
                              " far too bulky to wear.",
                              "You are now wearing the "};

// The tests and the move that GET and WEAR share, after GET's door test.
void TakeOrWear(Game& game, const TakingVerb& v, int n, const std::string& word) {
  if (IsCreature(game, n)) {
    CreatureWillNotBeTaken(game, n, word);
    return;
  }
  const std::string adjective = DisplayAdjective(game, n).str();
  const std::string typed = game.parser.typedVerb.str();
  // Tested before presence, so that a noun already held or worn gets this answer and not the
  // "Sorry" below. For WEAR the place is kWorn, so a noun in the hands goes on to the next tests.
  if (IsNoun(game, n) && NounAt(game, n).location == v.already) {
    WritePieces(game, {v.alreadyText, adjective, " ", word, "!"});
    return;
  }
  // Past this test n is known to be a noun, which the NounAt call below relies on; a word that
  // resolved to no noun ends here.
  if (!IsNoun(game, n) || !IsPresent(game, n)) {
    WriteEmptyLine(game);
    WritePieces(game, {"Sorry, but there ", IsAreWord(game, n), " no ", word, " here to ", typed, "."});
    if (v.blankAfterAbsent) WriteEmptyLine(game);
    return;
  }
  const NounRecord& noun = NounAt(game, n);
  if (v.needsWearable && !noun.wearable) {
    WritePieces(game, {"Sorry, but the ", adjective, " ", word, " can't be worn."});
    return;
  }
  if (!noun.movable) {
    WritePieces(game, {"Sorry, but it is impossible to ", typed, " the ", word, "."});
    return;
  }
  // The noun alone is tested before the total load, so its own weight gets its own answer. Exactly
  // 100 passes.
  if (noun.weight > kLoadLimit) {
    WritePieces(game, {v.heavyText, word, "."});
    return;
  }
  if (noun.size > kLoadLimit) {
    WritePieces(game, {"The ", word, " ", IsAreWord(game, n), v.bulkyText});
    return;
  }
  // A noun already in the hands counts twice here, as it always has.
  if (CarriedWeight(game) + noun.weight > kLoadLimit) {
    // With 70 carried, a noun of weight 30 makes exactly 100 and is accepted; one of 31 is
    // refused.
    WriteLine(game, "You aren't strong enough to carry your current load ");
    WritePieces(game, {"plus the ", word, "."});
    return;
  }
  if (CarriedSize(game) + noun.size > kLoadLimit) {
    WritePieces(game, {"Your load would be too bulky to manage if you took the ", word, "."});
    return;
  }
  MoveThing(game, n, v.already);
  ClearPositions(game, n);
  WritePieces(game, {v.doneText, adjective, " ", word, "."});
}

// The ALL forms: every matching noun, in number order, becomes the
// sentence's noun and is handled by its name.
template <typename Matches>
bool ForEachMatchingNoun(Game& game, Matches matches, void (*handle)(Game&, const WordText&)) {
  bool any = false;
  for (int n = kFirstNoun; n <= game.world.header.lastNoun; ++n) {
    const NounRecord& noun = NounAt(std::as_const(game), n);
    if (!matches(noun)) continue;
    any = true;
    ParsedCommand& c = game.parser.command;
    c.nounNum = static_cast<ObjectNumber>(n);
    c.noun = noun.name;
    game.parser.adjectiveInUse = noun.adjective;
    const WordText name = noun.name;
    handle(game, name);
  }
  return any;
}

}  // namespace

WordText IsAreWord(const Game& game, int thing) { return NumberWordsOf(game, thing)[0]; }
WordText ItThemWord(const Game& game, int thing) { return NumberWordsOf(game, thing)[1]; }

void TakeObject(Game& game, const WordText& noun) {
  const int n = ResolveNoun(game, noun);
  const std::string word = LowerCase(noun);
  // The door is answered by its word alone, whatever number it resolved to; WEAR has no such test.
  if (word == "door") {
    WriteLine(game,
              RoomAt(game, game.world.currentRoom).lockedDoor ? "The door won't budge." : "The doorway won't budge.");
    return;
  }
  TakeOrWear(game, kGet, n, word);
}

void WearObject(Game& game, const WordText& noun) {
  const int n = ResolveNoun(game, noun);
  TakeOrWear(game, kWear, n, LowerCase(noun));
}

void DropObject(Game& game, const WordText& noun) {
  const int n = ResolveNoun(game, noun);
  const std::string word = LowerCase(noun);
  const std::string adjective = DisplayAdjective(game, n).str();
  // A number that is no noun counts as kNowhere and so gets the "don't seem to have" answer.
  // Carried and worn both pass, so DROP also works on a worn noun and REMOVE on a carried one.
  const ObjectNumber location = IsNoun(game, n) ? NounAt(game, n).location : kNowhere;
  if (location != kCarried && location != kWorn) {
    WritePieces(game, {"You don't seem to have the ", adjective, " ", word, "."});
    return;
  }
  MoveThing(game, n, game.world.currentRoom);
  WritePieces(game, {"You ", game.parser.typedVerb, " the ", adjective, " ", word, "."});
}

void TakeAll(Game& game) {
  const ObjectNumber here = game.world.currentRoom;
  // Weight and size are left to TakeObject: a movable anvil of weight 120 still matches and gets
  // its own "Too heavy!" line, while the loop goes on to the next noun.
  const auto lies_here = [here](const NounRecord& n) { return n.location == here && n.movable; };
  if (!ForEachMatchingNoun(game, lies_here, TakeObject)) WriteLine(game, "There is nothing here that can be taken!");
}

void WearAll(Game& game) {
  const ObjectNumber here = game.world.currentRoom;
  const auto lies_here = [here](const NounRecord& n) { return n.location == here && n.wearable; };
  if (!ForEachMatchingNoun(game, lies_here, WearObject)) WriteLine(game, "There is nothing here that can be worn!");
}

void DropAll(Game& game) {
  const auto carried = [](const NounRecord& n) { return n.location == kCarried; };
  if (!ForEachMatchingNoun(game, carried, DropObject)) WriteLine(game, "You weren't carrying anything!");
}

void RemoveAll(Game& game) {
  // DropObject puts each worn noun in the current room, not in the player's hands.
  const auto worn = [](const NounRecord& n) { return n.location == kWorn; };
  if (!ForEachMatchingNoun(game, worn, DropObject)) WriteLine(game, "You weren't wearing anything!");
}

}  // namespace yol
