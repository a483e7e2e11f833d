#include "control/creature_counters.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <utility>

#include "console/output.h"
#include "narration/room_description.h"
#include "verbs/creature_words.h"
#include "world/placement.h"

namespace yol {
namespace {

void AdvanceCounters(World& w) {
  for (Int16& counter : w.counters) {
    if (counter > 0) counter = Wrap16(counter + 1);
  }
}

void Kill(Game& game, int c) {
  WriteEmptyLine(game);
  WriteLine(game, "The " + DisplayName(game, c).str() + " seems to calm down for a moment,");
  WriteLine(game, "but suddenly attacks.");
  if (IsPerson(game, c)) {
    WriteLine(game, "Hands suddenly grasp our throat and begin to");
    WriteLine(game, "squeeze and squeeze and squeeze!!");
    WriteLine(game, "You fight for breath, but the struggle is in vain.");
  } else {
    WriteLine(game, "Its mouth opens to reveal");
    WriteLine(game, "teeth grotesquely out of proportion to the rest");
    WriteLine(game, "of its body, a fact you notice as those same");
    WriteLine(game, "teeth tear your flesh into tiny pieces.");
  }
  game.world.playerDead = true;
}

void CreatureTurn(Game& game, int c) {
  // Every creature has its turn on every turn: its record is read straight,
  // and reached for writing only when it changes.
  const auto place = static_cast<std::size_t>(c - kFirstCreature);
  const CreatureRecord& seen = std::as_const(game.world.creatures)[place];
  const bool here = seen.location == game.world.currentRoom;
  if (here && seen.attackCount >= seen.attackThreshold && seen.hostile && RoomIsLit(game)) {
    Kill(game, c);
    game.world.creatures[place].attackCount = 0;
    return;
  }
  if (!here || !seen.hostile || seen.timeThreshold <= 0 || !RoomIsLit(game)) {
    if (seen.timeCounter != 0) game.world.creatures[place].timeCounter = 0;
    return;
  }
  CreatureRecord& creature = game.world.creatures[place];
  creature.timeCounter = Wrap16(creature.timeCounter + 1);
  if (creature.timeCounter == creature.timeThreshold) {
    Kill(game, c);
    creature.timeCounter = 0;
  } else if (creature.timeCounter > creature.timeThreshold - 3) {
    WriteLine(game, "  The " + DisplayName(game, c).str() + " seems to be getting angrier!");
  }
}

}  // namespace

void RunCountersAndCreatures(Game& game) {
  AdvanceCounters(game.world);
  // Every creature has its turn, also after one of them has killed. One
  // elsewhere whose count of turns with the player stands at 0 has nothing
  // to do, and in a large game most are: the others are found from where
  // the creatures are, all before the first turn (a turn changes only the
  // creature's own record, and no creature's place).
  const std::span<const Int16> here = CreaturesAt(game, game.world.currentRoom);
  const std::span<const Int16> counting = CreaturesCountingTurns(game);
  std::array<Int16, CreaturePlaces::kSize> taking;  // NOLINT: only what set_union writes is read
  const auto end = std::set_union(here.begin(), here.end(), counting.begin(), counting.end(), taking.begin());
  for (auto c = taking.begin(); c != end; ++c) CreatureTurn(game, *c);
}

}  // namespace yol
