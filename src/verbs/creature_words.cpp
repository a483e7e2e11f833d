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

namespace {
const WordText& NumberWord(const Game& game, int thing, int column) {
  const bool plural = IsNoun(game, thing) && NounAt(game, thing).plural;
  return game.world.numberWords[plural ? 1 : 0][column];
}
}  // namespace

std::string IsOrAre(const Game& game, int thing) { return NumberWord(game, thing, 0).str(); }
std::string ItOrThem(const Game& game, int thing) { return NumberWord(game, thing, 1).str(); }

}  // namespace yol
