#include "world/placement.h"

#include <algorithm>
#include <array>
#include <span>
#include <utility>

#include "text/words.h"

namespace yol {
namespace {

// Location chains from a damaged game file can form a cycle; no chain is
// longer than the number of things, so every walk stops after that many steps.
constexpr int kMaxChain = (kMaxNoun - kFirstNoun + 1) + (kMaxCreature - kFirstCreature + 1) + 1;

// The count of things at the place, in a Game or a const Game (which reaches
// no record for writing).
template <typename G>
auto CountAt(G& game, int place) -> decltype(&game.world.wornCount) {
  auto& w = game.world;
  if (place == kWorn) return &w.wornCount;
  if (place == kCarried) return &w.carriedCount;
  if (IsRoom(game, place)) return &RoomAt(game, place).itemCount;
  if (IsNoun(game, place)) return &NounAt(game, place).itemCount;
  if (IsCreature(game, place)) return &CreatureAt(game, place).itemCount;
  return nullptr;
}

template <typename Field>
Int16 CarriedSum(const Game& game, Field field) {
  int sum = 0;
  for (int n = kFirstNoun; n <= game.world.header.lastNoun; ++n) {
    if (OutermostLocation(game, n) == kCarried) sum += NounAt(game, n).*field;
  }
  return Wrap16(sum);
}

}  // namespace

ObjectNumber LocationOf(const Game& game, int thing) {
  // Asked for every thing on every turn: read straight from the tables once
  // the number is known to name a record.
  const World& w = game.world;
  if (thing >= kFirstNoun && thing <= w.header.lastNoun)
    return w.nouns[static_cast<std::size_t>(thing - kFirstNoun)].location;
  if (thing >= kFirstCreature && thing <= w.header.lastCreature) {
    return w.creatures[static_cast<std::size_t>(thing - kFirstCreature)].location;
  }
  return kNowhere;
}

ObjectNumber ResolvedLocation(const Game& game, int thing) {
  if (thing == 0) return 0;
  const World& w = game.world;
  ObjectNumber place = LocationOf(game, thing);
  for (int steps = 0; steps < kMaxChain && place >= kFirstNoun && place <= w.header.lastNoun; ++steps) {
    const NounRecord& holder = w.nouns[static_cast<std::size_t>(place - kFirstNoun)];
    if (!holder.open) break;
    place = holder.location;
  }
  return place;
}

bool IsPresent(const Game& game, int thing) {
  const ObjectNumber place = ResolvedLocation(game, thing);
  return place == game.world.currentRoom || place == kCarried || place == kWorn;
}

ObjectNumber OutermostLocation(const Game& game, int thing) {
  int place = thing;
  for (int steps = 0; steps < kMaxChain; ++steps) {
    if (place < kFirstNoun || place == kWorn) return static_cast<ObjectNumber>(place);
    if (!IsNoun(game, place) && !IsCreature(game, place)) return static_cast<ObjectNumber>(place);
    const ObjectNumber next = ResolvedLocation(game, place);
    if (next == place) break;
    place = next;
  }
  return kNowhere;  // a cycle: the thing is held by nothing in the world
}

Int16 CarriedWeight(const Game& game) { return CarriedSum(game, &NounRecord::weight); }
Int16 CarriedSize(const Game& game) { return CarriedSum(game, &NounRecord::size); }

void AdjustItemCount(Game& game, int place, int change) {
  if (Int16* count = CountAt(game, place)) *count = Wrap16(*count + change);
}

Int16 ItemCountAt(const Game& game, int place) {
  const Int16* count = CountAt(game, place);
  return count != nullptr ? *count : Int16{0};
}

void MoveThing(Game& game, int thing, int to) {
  if (IsCreature(game, thing)) {
    // Creatures are not counted among the things at a place.
    CreatureAt(game, thing).location = static_cast<Int16>(to);
    return;
  }
  if (!IsNoun(game, thing)) return;
  Int16& location = NounAt(game, thing).location;
  AdjustItemCount(game, location, -1);
  location = static_cast<Int16>(to);
  AdjustItemCount(game, to, +1);
}

WordText DisplayName(const Game& game, int thing) {
  std::string_view name;
  if (IsNoun(game, thing)) {
    name = NounAt(game, thing).name;
  } else if (IsCreature(game, thing)) {
    name = CreatureAt(game, thing).name;
  } else if (IsRoom(game, thing)) {
    name = RoomAt(game, thing).name;
  }
  return WordText::Cut(LowerCase(WordText::Cut(name)));
}

WordText DisplayAdjective(const Game& game, int thing) {
  WordText adjective;
  if (IsNoun(game, thing)) adjective = NounAt(game, thing).adjective;
  if (IsCreature(game, thing)) adjective = CreatureAt(game, thing).adjective;
  if (adjective == " ") return {};
  return WordText::Cut(LowerCase(adjective));
}

void MoveFollowers(Game& game, int from, int to) {
  // The creatures that go are found first: moving one changes where the
  // creatures are.
  std::array<Int16, CreaturePlaces::kSize> going;  // NOLINT: only what is written is read
  std::size_t count = 0;
  for (const Int16 c : CreaturesAt(game, from)) {
    if (CreatureAt(std::as_const(game), c).follows) going[count++] = c;
  }
  for (std::size_t k = 0; k < count; ++k) CreatureAt(game, going[k]).location = static_cast<Int16>(to);
}

namespace {

const CreaturePlaces& KnownCreaturePlaces(const Game& game) {
  const World& w = game.world;
  CreaturePlaces& known = w.creaturePlaces;
  if (known.known && known.writes == w.creatures.Writes() && known.lastCreature == w.header.lastCreature) return known;
  const int last = std::min<int>(w.header.lastCreature, kMaxCreature);
  const auto location = [&](int c) { return w.creatures[static_cast<std::size_t>(c - kFirstCreature)].location; };
  known.count = 0;
  known.countingCount = 0;
  for (int c = kFirstCreature; c <= last; ++c) {
    known.byPlace[known.count++] = static_cast<Int16>(c);
    if (w.creatures[static_cast<std::size_t>(c - kFirstCreature)].timeCounter != 0) {
      known.counting[known.countingCount++] = static_cast<Int16>(c);
    }
  }
  std::stable_sort(known.byPlace.begin(), known.byPlace.begin() + static_cast<std::ptrdiff_t>(known.count),
                   [&](Int16 a, Int16 b) { return location(a) < location(b); });
  for (std::size_t k = 0; k < known.count; ++k) known.places[k] = location(known.byPlace[k]);
  known.known = true;
  known.writes = w.creatures.Writes();
  known.lastCreature = w.header.lastCreature;
  return known;
}

}  // namespace

std::span<const Int16> CreaturesAt(const Game& game, int place) {
  const CreaturePlaces& known = KnownCreaturePlaces(game);
  const auto places = std::span<const Int16>(known.places).first(known.count);
  const auto [first, last] = std::equal_range(places.begin(), places.end(), place);
  return std::span<const Int16>(known.byPlace)
      .subspan(static_cast<std::size_t>(first - places.begin()), static_cast<std::size_t>(last - first));
}

std::span<const Int16> CreaturesCountingTurns(const Game& game) {
  const CreaturePlaces& known = KnownCreaturePlaces(game);
  return std::span<const Int16>(known.counting).first(known.countingCount);
}

}  // namespace yol
