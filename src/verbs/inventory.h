// Reading, examining, lighting and extinguishing.
#pragma once

#include "world/game.h"

namespace yol {

// The noun's readable text, or an attempt to describe it.
void ReadObject(Game& game, const WordText& noun);
// The description of a noun here or of a creature in the room; the room's
// door. The sentence's noun decides; the word is what is named.
void ExamineObject(Game& game, const WordText& noun);
// Switch a light source on or off. Their words follow the sentence's verb:
// "lit" for LIGHT and EXTINGUISH, "on" when another verb (TURN) asked.
void LightObject(Game& game, const WordText& noun);
void ExtinguishObject(Game& game, const WordText& noun);

}  // namespace yol
