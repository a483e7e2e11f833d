/*
 * Finds a creature's words in the game's genderWords table, with its gender as the row; anything
 * but 1 or 2 falls back to row 0.
 */
#include "verbs/creature_words.h"

namespace yol {

int GenderRow(const Game& game, int creature) {
  if (!IsCreature(game, creature)) return 0;
  const int gender = CreatureAt(game, creature).gender;
  return gender == 1 || gender == 2 ? gender : 0;
}

bool IsPerson(const Game& game, int creature) { return GenderRow(game, creature) != 0; }

std::string GenderWordOf(const Game& game, int creature, GenderWord column) {
  return game.world.genderWords[GenderRow(game, creature)][static_cast<int>(column)].str();
}

}  // namespace yol
