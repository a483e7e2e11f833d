/*
 * Stops a sentence whose noun or object has a number but is not here, by clearing continueTurn
 * after one message.
 */
#include "verbs/presence_check.h"

#include <string>

#include "parser/nouns.h"
#include "text/words.h"
#include "verbs/doors.h"
#include "verbs/pieces.h"
#include "verbs/taking.h"
#include "world/placement.h"

namespace yol {
void CheckNounsPresent(Game& game, const WordText& noun, const WordText& object) {
  World& w = game.world;
  const auto absent = [&](const WordText& word) {
    const int n = NumberOf(game, word);
    // A word numbered 0 is not called absent, so it passes without a message.
    if (n == 0 || IsPresent(game, n)) return false;
    const std::string lower = LowerCase(word);
    WritePieces(game, {"What ", lower, "?  There ", IsAreWord(game, n), " no ", lower, " here."});
    return true;
  };
  // The || stops at an absent noun, so the object then adds no second message.
  w.continueTurn = !((!IsDoorWord(noun) && absent(noun)) || absent(object));
}

}  // namespace yol
