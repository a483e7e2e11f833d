// The words the verbs' messages use for a creature by its Gender: subject,
// object pronoun, angry and scream verbs.
#pragma once

#include <string>

#include "world/game.h"

namespace yol {

// The five GenderWords columns.
enum class GenderWord : int { kCapitalSubject, kSubject, kObjectPronoun, kAngryVerb, kScreamVerb };

// The creature's Gender as a row of GenderWords: 1 female, 2 male, 0 for a
// thing or animal and for every value a game file may hold beyond these.
int GenderRow(const Game& game, int creature);
// A person (female or male) rather than a thing or animal.
bool IsPerson(const Game& game, int creature);
std::string GenderWordOf(const Game& game, int creature, GenderWord column);

}  // namespace yol
