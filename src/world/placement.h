// Where things are: the rules every verb and metacommand uses to decide
// where a noun or creature really is, whether the player can see and reach
// it, what the player carries, and how many things lie at a place.
#pragma once

#include <span>

#include "world/game.h"

namespace yol {

// The raw Location of a noun or creature; 0 for any other number.
ObjectNumber LocationOf(const Game& game, int thing);
// Where the thing is, looking through open nouns.
ObjectNumber ResolvedLocation(const Game& game, int thing);
// The player can see and reach the thing: it resolves to the current room,
// the player or the player's body.
bool IsPresent(const Game& game, int thing);
// The place that finally holds the thing, through any containers.
ObjectNumber OutermostLocation(const Game& game, int thing);
// Total Weight and Size of the nouns carried, their contents included.
Int16 CarriedWeight(const Game& game);
Int16 CarriedSize(const Game& game);
// The count of things at a place, and a change to it.
void AdjustItemCount(Game& game, int place, int change);
Int16 ItemCountAt(const Game& game, int place);
// Moves a noun, keeping the counts of both places right, or a creature
// (creatures are not among the things counted at a place).
void MoveThing(Game& game, int thing, int to);
// The thing's Name in lower case (cut to 22), and its Adjective in lower
// case or empty.
WordText DisplayName(const Game& game, int thing);
WordText DisplayAdjective(const Game& game, int thing);
// Creatures that follow the player move from one room to the other.
void MoveFollowers(Game& game, int from, int to);
// The creatures at a place, in their order, and the creatures whose count of
// turns with the player is not 0: read from where the creatures were
// last worked out, again only after a creature's record was handed out for
// writing. Good until the next write to a creature's record.
std::span<const Int16> CreaturesAt(const Game& game, int place);
std::span<const Int16> CreaturesCountingTurns(const Game& game);

}  // namespace yol
