/*
 * Answers READ, EXAMINE, LIGHT and EXTINGUISH. Reading shows a noun's own text and, when the thing
 * is not readable, hands over to ExamineObject, which picks what to describe from the parsed
 * command and uses its argument for the wording and the creature lookup. The two light verbs share
 * SwitchLight, which takes its direction and endings from a Switching record and writes the new
 * state to the noun.
 */
#include "verbs/inventory.h"

#include <string>
#include <string_view>

#include "console/output.h"
#include "narration/descriptions.h"
#include "narration/room_description.h"
#include "parser/nouns.h"
#include "text/words.h"
#include "verbs/pieces.h"
#include "verbs/taking.h"
#include "world/placement.h"

namespace yol {
namespace {

// LIGHT and EXTINGUISH are twins; their endings depend on whether their
// own verb or another one (TURN) asked.
struct Switching {
  // Compared with the sentence's verb to choose between the Own and the Other endings.
  std::string_view ownVerb;
  bool turnsOn;
  std::string_view alreadyOwn, alreadyOther;
  std::string_view nowOwn, nowOther;
};

// Each ending starts with a space because it is written straight after the is/are word.
constexpr Switching kLight = {"LIGHT", true, " already lit!", " already on!", " now lit!", " now on!"};
constexpr Switching kExtinguish = {"EXTINGUISH",         false,      " not even lit!", " not even on!",
                                   " now extinguished!", " now off!"};

void SwitchLight(Game& game, const Switching& s, const WordText& noun) {
  const LineText upper = TrimUpper(noun);
  const int n = ResolveNoun(game, upper);
  const std::string word = LowerCase(upper);
  if (!IsNoun(game, n) || !NounAt(game, n).lightSource) {
    WritePieces(game, {"Sorry, I don't know how to do that with the ", word});
    return;
  }
  NounRecord& light = NounAt(game, n);
  const bool own = game.parser.command.verb == s.ownVerb;
  // Taken before light.on is overwritten, or every switch would count as already done. TURN LAMP
  // ON with the lamp off makes own and already both false, hence "The lamp is now on!"; LIGHT LAMP
  // with it on gives "The lamp is already lit!".
  const bool already = light.on == s.turnsOn;
  light.on = s.turnsOn;
  const std::string_view ending = already ? (own ? s.alreadyOwn : s.alreadyOther) : (own ? s.nowOwn : s.nowOther);
  WritePieces(game, {"The ", word, " ", IsAreWord(game, n), ending});
}

}  // namespace

void ReadObject(Game& game, const WordText& noun) {
  if (noun == "ALL") {
    WriteLine(game, "Not everything at once - one at a time!");
    return;
  }
  const int n = ResolveNoun(game, noun);
  const std::string word = LowerCase(noun);
  if (!IsPresent(game, n)) {
    WritePieces(game, {"The ", word, " ", IsAreWord(game, n), " not here --", " which makes ", ItThemWord(game, n),
                       " difficult to read!"});
    return;
  }
  // A creature can pass the presence test but is no noun, so it goes on to the attempt at a
  // description below.
  if (IsNoun(game, n) && NounAt(game, n).readable) {
    ShowDescription(game, "TEXT", n);
    return;
  }
  WritePieces(game,
              {"It is somewhat difficult to read the ", word, "...let me try to describe ", ItThemWord(game, n), "."});
  ExamineObject(game, noun);
}

void ExamineObject(Game& game, const WordText& noun) {
  const World& w = game.world;
  const ParsedCommand& c = game.parser.command;
  const LineText upper = TrimUpper(noun);
  const std::string word = LowerCase(upper);
  if (c.noun == "ALL") {
    WriteLine(game, "Not everything at once! Pick one thing at a time!");
    return;
  }
  // A noun named DOOR that lies in this room skips this branch and is described like other nouns;
  // otherwise the room's own door answers.
  if (c.noun == "DOOR" && ResolvedLocation(game, c.nounNum) != w.currentRoom) {
    WriteLine(game, RoomAt(game, w.currentRoom).lockedDoor ? "It looks like a solid, locked door."
                                                           : "The doors here all look pretty much like doors.");
    return;
  }
  if (IsNoun(game, c.nounNum)) {
    if (IsPresent(game, c.nounNum) || ResolvedLocation(game, c.nounNum) == kCarried) {
      ShowDescription(game, "NOUN_DESCR", c.nounNum);
    } else {
      WritePieces(game, {"I see no ", word, " here."});
    }
    return;
  }
  // Reached only when the command's number is no noun, so the creature lookup never overrides a
  // noun the parser has settled on.
  const int creature = CreatureNumber(game, upper);
  if (IsCreature(game, creature) && CreatureAt(game, creature).location == w.currentRoom) {
    ShowDescription(game, "CREATURE_DESCR", creature);
    return;
  }
  WritePieces(game, {"The ", word, " isn't here."});
}

void LightObject(Game& game, const WordText& noun) { SwitchLight(game, kLight, noun); }
void ExtinguishObject(Game& game, const WordText& noun) { SwitchLight(game, kExtinguish, noun); }

}  // namespace yol
