/*
 * Answers TELL, ASK, HELP and YELL with text. TELL and ASK share Talk, which turns away ALL,
 * things and creatures that are not persons, in that order, and calls the verb's own PersonAnswer
 * only for a person. HELP shows the current room's help text when there is one and a stock line
 * otherwise, and YELL writes fixed lines.
 */
#include "verbs/talking.h"

#include <string>

#include "console/output.h"
#include "narration/descriptions.h"
#include "text/words.h"
#include "verbs/creature_words.h"

namespace yol {
namespace {

// The person's answer, by whether the player named a subject.
using PersonAnswer = void (*)(Game& game, const std::string& noun, const std::string& object);

// The two lines for talking to a thing, around the noun word.
struct SillyTalk {
  // TELL to a lamp writes "Talking with the lamp is kind of silly, since the " and, on the next
  // line, "lamp can't talk back!".
  std::string_view start, middle, end;
};

void Talk(Game& game, const WordText& noun_word, const WordText& object_word, const SillyTalk& silly,
          PersonAnswer person) {
  const std::string noun = LowerCase(noun_word);
  const std::string object = LowerCase(object_word);
  if (noun == "all" || object == "all") {
    WriteLine(game, "You can only talk with one person at a time about one subject at a time!");
    return;
  }
  // The creature is found by the number in the parsed command, not by noun_word, which only
  // supplies the wording; both must name the same thing.
  const ObjectNumber c = game.parser.command.nounNum;
  if (!IsCreature(game, c)) {
    WriteLine(game, std::string(silly.start) + noun + std::string(silly.middle));
    WriteLine(game, noun + std::string(silly.end));
    return;
  }
  if (!IsPerson(game, c)) {
    WriteLine(game, "The " + noun + " just listens to you, but remains strangely silent.");
    return;
  }
  person(game, noun, object);
}

constexpr std::string_view kNothingLearnt = "However, you don't learn anything that you didn't already know.";

}  // namespace

void TellCreature(Game& game, const WordText& noun, const WordText& object) {
  // The lambda captures nothing, so it converts to the plain function pointer PersonAnswer.
  Talk(game, noun, object, {"Talking with the ", " is kind of silly, since the ", " can't talk back!"},
       [](Game& g, const std::string& who, const std::string& about) {
         if (about.empty()) {
           WriteLine(g, "You spend a few minutes in pleasant conversation with the " + who + ".");
         } else {
           WriteLine(g, "You spend a few minutes in pleasant conversation with the " + who);
           WriteLine(g, "chatting about the " + about + ".");
         }
         WriteLine(g, kNothingLearnt);
       });
}

void AskCreature(Game& game, const WordText& noun, const WordText& object) {
  Talk(game, noun, object, {"Asking the ", " questions is kind of silly, since the ", " can't answer back!"},
       [](Game& g, const std::string& who, const std::string& about) {
         // A missing subject is noticed only for a person; ASK to a thing without a subject still
         // gets the "silly" lines.
         if (about.empty()) {
           WriteLine(g, "You must ask the " + who + " ABOUT something!");
           return;
         }
         WriteLine(g, "The " + who + " tells you all about the " + about + ", but the " + who);
         WriteLine(g, "isn't exactly a fountain of knowledge and you don't learn");
         WriteLine(g, "anything that you didn't already know.");
       });
}

void ShowHelp(Game& game) {
  const int room = game.world.currentRoom;
  // A start of 0 or less is taken as no help text for the room.
  if (DescriptionFor(game, "HELP", room).start > 0) {
    ShowDescription(game, "HELP", room);
  } else {
    WriteLine(game, "Sorry, you're on your own here.");
  }
}

void YellAloud(Game& game) {
  WriteEmptyLine(game);
  WriteLine(game, "YYYYAAAAAAAUUUUUUGGGGGGGHHHHHHH YAI YAI YOW! AAAAUUUUGGGHHHH!!");
  WriteEmptyLine(game);
  WriteLine(game, "Your voice echoes loudly through the area, and the volume of ");
  WriteLine(game, "your shriek causes the very ground to vibrate. You feel much ");
  WriteLine(game, "better having let out some steam, but nothing else has changed.");
  WriteEmptyLine(game);
}

}  // namespace yol
