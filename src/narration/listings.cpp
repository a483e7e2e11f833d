#include "narration/listings.h"

#include <string>
#include <utility>

#include "console/output.h"
#include "narration/room_description.h"
#include "text/words.h"

namespace yol {
namespace {

// One line for each noun at the place, and the contents of the open ones.
void ListHeld(Game& game, ObjectNumber place) {
  for (int n = kFirstNoun; n <= game.world.header.lastNoun; ++n) {
    const NounRecord& noun = NounAt(std::as_const(game), n);
    if (noun.location != place) continue;
    std::string line = "  ";
    // A noun without an adjective holds a single blank; writing it would
    // indent the line as if the noun lay inside the one above.
    if (noun.adjective != "NO_ADJ" && noun.adjective != " ") line += noun.adjective + " ";
    line += noun.name.view();
    WriteLine(game, LowerCase(WordText::Cut(line)));
    if (noun.open) ListContents(game, n, 2);
  }
}

}  // namespace

void ShowInventory(Game& game) {
  const World& w = game.world;
  if (w.carriedCount > 0) {
    WriteLine(game, "You are carrying the following:");
    ListHeld(game, kCarried);
  } else {
    WriteLine(game, "You aren't carrying anything.");
  }
  if (w.wornCount > 0) {
    WriteLine(game, "You are wearing the following:");
    ListHeld(game, kWorn);
  }
}

void SayTimePasses(Game& game) { WriteLine(game, "Time passes..."); }

}  // namespace yol
