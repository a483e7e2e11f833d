#include "verbs/dispatch.h"

#include <array>

#include "console/output.h"
#include "narration/listings.h"
#include "narration/room_description.h"
#include "narration/score_report.h"
#include "parser/vocabulary.h"
#include "verbs/combat.h"
#include "verbs/doors.h"
#include "verbs/eating.h"
#include "verbs/inventory.h"
#include "verbs/manipulate.h"
#include "verbs/movement.h"
#include "verbs/putting.h"
#include "verbs/quitting.h"
#include "verbs/saved_games.h"
#include "verbs/taking.h"
#include "verbs/talking.h"

namespace yol {
namespace {

// The four words of the sentence, copied: the ALL forms make each thing they
// handle the sentence's noun in turn, and the rules must not see that.
struct Sentence {
  WordText verb;
  // May be the word ALL. GET, WEAR, DROP and REMOVE branch on it in their own rules; the other
  // verbs pass it on, and their handlers decide, as OpenObject does by walking the things present
  // and ThrowObject by refusing.
  WordText noun;
  WordText preposition;
  WordText object;
};

using Test = bool (*)(const Game&, const Sentence&);
using Handler = void (*)(Game&, const Sentence&);

// One row of the dispatch: when it fits, what runs.
struct Rule {
  // The table's declared size must equal its number of rows. With a larger size the surplus rows
  // would hold null pointers, and DispatchVerb would call through one for a sentence that fits no
  // earlier rule; a smaller size doesn't compile.
  Test when;
  Handler run;
};

void ExamineInTheDark(Game& game) {
  const bool pitch_black = RoomAt(game, game.world.currentRoom).light == 1;
  WriteLine(game, pitch_black ? "It is pitch black.  You can examine nothing, not even your hands."
                              : "For some reason, you can't see or examine anything here.");
}

#define VERB_IS(word) [](const Game&, const Sentence& s) { return s.verb == (word); }

// The rules in their fixed order; the first that fits decides. The verbs
// before the noun test work without a noun; every later one needs one.
const std::array<Rule, 43> kRules = {{
    {[](const Game& g, const Sentence& s) { return IsMovementVerb(g, s.verb); },
     [](Game& g, const Sentence& s) { GoDirection(g, s.verb); }},
    {VERB_IS("LOOK"), [](Game& g, const Sentence&) { RoomAt(g, g.world.currentRoom).seen = false; }},
    {[](const Game&, const Sentence& s) { return s.verb == "SCORE" || (s.verb == "SHOW" && s.noun == "SCORE"); },
     [](Game& g, const Sentence&) { ScoreReport(g); }},
    {VERB_IS("INVENTORY"), [](Game& g, const Sentence&) { ShowInventory(g); }},
    {VERB_IS("HELP"), [](Game& g, const Sentence&) { ShowHelp(g); }},
    {VERB_IS("WAIT"), [](Game& g, const Sentence&) { SayTimePasses(g); }},
    {VERB_IS("SCRIPT"), [](Game& g, const Sentence&) { StartScripting(g); }},
    {VERB_IS("UNSCRIPT"), [](Game& g, const Sentence&) { StopScripting(g); }},
    {VERB_IS("YELL"), [](Game& g, const Sentence&) { YellAloud(g); }},
    {[](const Game&, const Sentence& s) {
       return ((s.verb == "LIST" || s.verb == "SHOW") && s.noun == "EXITS") || s.verb == "LIST_EXITS";
     },
     [](Game& g, const Sentence&) { ListExits(g, g.world.currentRoom); }},
    {VERB_IS("VERBOSE"), [](Game& g, const Sentence&) { g.world.verbose = true; }},
    {VERB_IS("BRIEF"), [](Game& g, const Sentence&) { g.world.verbose = false; }},
    {VERB_IS("QUIT"), [](Game& g, const Sentence&) { ConfirmQuit(g); }},
    {VERB_IS("ATTACK"), [](Game& g, const Sentence& s) { AttackCreature(g, s.noun, s.preposition, s.object); }},
    {VERB_IS("FIRE"), [](Game& g, const Sentence& s) { FireWeapon(g, s.noun, s.preposition, s.object); }},
    {VERB_IS("SAVE"), [](Game& g, const Sentence&) { SaveGame(g); }},
    {VERB_IS("RESTORE"), [](Game& g, const Sentence&) { RestoreGame(g); }},
    {VERB_IS("MAGIC_WORD"), [](Game& g, const Sentence&) { SayMagicWord(g); }},
    {[](const Game&, const Sentence& s) { return s.noun.empty(); },
     [](Game& g, const Sentence&) { WriteLine(g, "You need to specify a noun!"); }},
    {VERB_IS("GET"), [](Game& g, const Sentence& s) { s.noun == "ALL" ? TakeAll(g) : TakeObject(g, s.noun); }},
    {VERB_IS("WEAR"), [](Game& g, const Sentence& s) { s.noun == "ALL" ? WearAll(g) : WearObject(g, s.noun); }},
    {VERB_IS("DROP"), [](Game& g, const Sentence& s) { s.noun == "ALL" ? DropAll(g) : DropObject(g, s.noun); }},
    {VERB_IS("REMOVE"), [](Game& g, const Sentence& s) { s.noun == "ALL" ? RemoveAll(g) : DropObject(g, s.noun); }},
    {VERB_IS("PUT"), [](Game& g, const Sentence& s) { PutObject(g, s.noun, s.preposition, s.object); }},
    {VERB_IS("THROW"), [](Game& g, const Sentence& s) { ThrowObject(g, s.noun, s.preposition, s.object); }},
    {VERB_IS("TELL"), [](Game& g, const Sentence& s) { TellCreature(g, s.noun, s.object); }},
    {VERB_IS("ASK"), [](Game& g, const Sentence& s) { AskCreature(g, s.noun, s.object); }},
    {VERB_IS("OPEN"), [](Game& g, const Sentence& s) { OpenObject(g, s.noun, s.preposition, s.object); }},
    {VERB_IS("CLOSE"), [](Game& g, const Sentence& s) { CloseObject(g, s.noun); }},
    {VERB_IS("LOCK"), [](Game& g, const Sentence& s) { LockObject(g, s.noun, s.preposition, s.object); }},
    {VERB_IS("UNLOCK"), [](Game& g, const Sentence& s) { UnlockObject(g, s.noun, s.preposition, s.object); }},
    {VERB_IS("DRINK"), [](Game& g, const Sentence& s) { DrinkObject(g, s.noun); }},
    {VERB_IS("EAT"), [](Game& g, const Sentence& s) { EatObject(g, s.noun); }},
    {VERB_IS("READ"), [](Game& g, const Sentence& s) { ReadObject(g, s.noun); }},
    {VERB_IS("EXAMINE"),
     [](Game& g, const Sentence& s) { RoomIsLit(g) ? ExamineObject(g, s.noun) : ExamineInTheDark(g); }},
    {VERB_IS("TURN"), [](Game& g, const Sentence& s) { TurnObject(g, s.noun, s.preposition, s.object); }},
    {VERB_IS("PUSH"), [](Game& g, const Sentence& s) { PushObject(g, s.noun, s.preposition, s.object); }},
    {VERB_IS("PULL"), [](Game& g, const Sentence& s) { PullObject(g, s.noun, s.preposition, s.object); }},
    {VERB_IS("PLAY"), [](Game& g, const Sentence& s) { PlayObject(g, s.noun); }},
    {VERB_IS("CHANGE_LOCATIONS"), [](Game& g, const Sentence& s) { ChangeLocations(g, s.noun); }},
    {VERB_IS("LIGHT"), [](Game& g, const Sentence& s) { LightObject(g, s.noun); }},
    {VERB_IS("EXTINGUISH"), [](Game& g, const Sentence& s) { ExtinguishObject(g, s.noun); }},
    {[](const Game&, const Sentence& s) { return !s.verb.empty(); },
     [](Game& g, const Sentence&) { WriteLine(g, "Sorry, you can't do that...."); }},
}};

#undef VERB_IS

}  // namespace

void DispatchVerb(Game& game, const WordText& verb, const WordText& noun, const WordText& preposition,
                  const WordText& object) {
  // A copy, because the arguments may refer to the parser's own command. OPEN ALL, for one, writes
  // each thing's name into that command's noun while the handler still holds the sentence's words
  // by reference.
  const Sentence s{verb, noun, preposition, object};
  for (const Rule& rule : kRules) {
    if (rule.when(game, s)) {
      rule.run(game, s);
      // One sentence runs at most one rule. Without this return, every handled verb would go on to
      // the last rule and also be told that it can't be done.
      return;
    }
  }
  // An empty verb with a noun fits no rule: nothing is written.
}

}  // namespace yol
