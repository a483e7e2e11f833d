/*
 * Holds what the compiler knows about each token's parameters and its effect in play. One table
 * gives two parameter kinds for a token number, and a parallel list of sentences gives its
 * meaning. The kind then drives the rest: it picks the wording for messages and for the token
 * table, and it decides which numbers a parameter can take as a name. Both tables are indexed by
 * the bare token number, so a change in the numbering has to be carried through the two together.
 * Nothing here changes after the first use, and the texts handed out are views of string literals.
 */
#include "compiler/parameter_kinds.h"

#include <initializer_list>

#include "format/header.h"

namespace yol::compiler {
namespace {

// Works by exception: every token starts as two plain numbers, and the calls below overwrite those
// whose parameters name something. No token stands in two of the lists, so the order of the calls
// does not matter; a token added to a second list would silently take the kinds of the later call.
// The table does not say how many parameters a token has. One without any keeps two kNumber
// entries that mean nothing, and the number of values has to come from BuildTokenParameterCounts.
ParameterKinds Build() {
  using K = ParameterKind;
  ParameterKinds kinds{};
  // The default is the lenient kind, since NumberFitsKind accepts any number for kNumber. A token
  // left out of the lists below therefore loses its check and its names, but no value is refused
  // because of it.
  for (auto& k : kinds) k = {K::kNumber, K::kNumber};
  // Gives all the listed tokens the same pair, p1 for the first parameter and p2 for the second.
  // For a token with one parameter the second kind is only a filler. The index is not checked, so
  // a listed number must lie from 0 to kTokenCount - 1. The order of the pair is the order of the
  // values: token 98 moves a thing to the place a variable holds, so it is kThing and then
  // kVariable, while token 153 takes the exit number first and the room second.
  const auto set = [&](std::initializer_list<int> tokens, K p1, K p2) {
    for (int t : tokens) kinds[t] = {p1, p2};
  };
  // Conditions.
  set({0, 1, 2}, K::kRoom, K::kNumber);
  set({13, 14, 15, 16, 17, 18, 80, 81}, K::kThing, K::kNumber);
  set({19}, K::kThing, K::kPlace);
  set({20}, K::kThing, K::kThing);
  set({21, 22, 24, 25, 26, 27, 28, 29, 30, 31}, K::kNoun, K::kNumber);
  set({23, 79}, K::kCreature, K::kNumber);
  set({38, 82}, K::kPlace, K::kNumber);
  set({57, 58}, K::kFlag, K::kNumber);
  set({70, 71, 72}, K::kCounter, K::kNumber);
  set({73, 74, 75, 77}, K::kVariable, K::kNumber);
  set({76}, K::kVariable, K::kVariable);
  // Actions.
  set({92, 116, 126}, K::kRoom, K::kNumber);
  set({93}, K::kRoom, K::kRoom);
  set({101, 102, 103, 104, 112, 119, 123}, K::kThing, K::kNumber);
  set({113}, K::kThing, K::kPlace);
  set({115, 129}, K::kPlace, K::kNumber);
  set({117}, K::kRoom, K::kNumber);
  set({118}, K::kPlace, K::kPlace);
  set({121, 122}, K::kThing, K::kThing);
  set({124, 125}, K::kCreature, K::kNumber);
  set({130, 131, 132, 133}, K::kNoun, K::kNumber);
  set({146}, K::kPlace, K::kNumber);
  set({98}, K::kThing, K::kVariable);
  set({94, 95, 96, 97, 99, 100, 165, 166}, K::kVariable, K::kNumber);
  set({159, 160, 161, 164}, K::kVariable, K::kNumber);
  set({162, 163}, K::kVariable, K::kVariable);
  set({154, 155, 156}, K::kFlag, K::kNumber);
  set({157, 158}, K::kCounter, K::kNumber);
  set({128}, K::kMessage, K::kMessage);
  set({148}, K::kMessage, K::kNumber);
  set({152}, K::kQuestion, K::kNumber);
  set({153}, K::kNumber, K::kRoom);
  return kinds;
}

// What each token tests or does; "the noun" and "the object" are the things
// the player's sentence names.
constexpr std::array<std::string_view, kTokenCount> kMeanings = {
    // Conditions 0 - 31.
    "the player is in the room",
    "the player's room has a higher number",
    "the player's room has a lower number",
    "the player sees this room for the first time",
    "this is the first sentence of the game or of a new life",
    "the player carries something",
    "the player carries nothing",
    "the player wears something",
    "a noun directly in the player's hands is worth at least these points",
    "the player wears nothing",
    "the weight carried equals the number",
    "the weight carried is above the number",
    "the weight carried is below the number",
    "the thing is here, carried or worn (inside open things counts)",
    "the thing is worn",
    "the thing is carried",
    "the thing is nowhere",
    "the thing is somewhere in the game",
    "the thing lies in the player's room",
    "the thing's place is exactly the place (containers are not looked into)",
    "the two things are in the same place",
    "the noun is switched on",
    "the noun is switched off",
    "the creature follows the player",
    "the noun is open",
    "the noun is closed",
    "the noun is locked",
    "the noun is unlocked",
    "the noun is edible",
    "the noun is drinkable",
    "the noun is poisonous",
    "the noun can be taken",
    // Conditions 32 - 54, on the sentence's noun.
    "the sentence's noun is here, carried or worn",
    "the sentence's noun is worn",
    "the sentence's noun is carried",
    "the sentence's noun is nowhere",
    "the sentence's noun is somewhere in the game",
    "the sentence's noun lies in the player's room",
    "the sentence's noun's place is exactly the place",
    "the sentence's noun is switched on",
    "the sentence's noun is switched off",
    "the sentence's noun is open",
    "the sentence's noun is closed",
    "the sentence's noun is locked",
    "the sentence's noun is unlocked",
    "the sentence's noun is edible",
    "the sentence's noun is drinkable",
    "the sentence's noun is poisonous",
    "the sentence's noun can be taken",
    "the sentence's noun is worth these points",
    "the sentence's noun is worth more points",
    "the sentence's noun is worth fewer points",
    "the sentence's noun weighs the number",
    "the sentence's noun weighs more",
    "the sentence's noun weighs less",
    // Conditions 55 - 89.
    "the player's room is lit",
    "the player's room needs a light",
    "the flag is set",
    "the flag is clear",
    "the score equals the number",
    "the score is above the number",
    "the score is below the number",
    "the number the player last typed equals the value",
    "the number the player last typed is above the value",
    "the number the player last typed is below the value",
    "the last question was answered right",
    "the last question was answered wrong",
    "the turn count equals the number (the first sentence is turn 1)",
    "the turn count is above the number",
    "the turn count is below the number",
    "the counter equals the value",
    "the counter is above the value",
    "the counter is below the value",
    "the variable equals the value",
    "the variable is above the value",
    "the variable is below the value",
    "the first variable is below the second",
    "the variable is below a random number from 0 to the value",
    "the player spoke to a creature that is here",
    "the player spoke to this creature",
    "the sentence's noun is this thing",
    "the sentence's object is this thing",
    "something is at the place",
    "true in this many cases out of 100",
    "asks \"Please answer Yes or No: \"; true for yes",
    "asks \"Please answer Yes or No: \"; true for no",
    "the sentence's verb is a direction, ENTER, EXIT or SPECIAL",
    "the sentence's noun word names a creature",
    "the sentence's object word names a creature",
    "the sentence's object is here, carried or worn",
    // Connectives.
    "the condition after it must be false",
    "the conditions before it, or those after it, must hold",
    // Actions 92 - 129.
    "moves the player (and followers) to the room",
    "moves the player (and followers) to a random other room between the two",
    "puts the player's room number into the variable",
    "puts the sentence's noun number into the variable",
    "puts the sentence's object number into the variable",
    "moves the player (and followers) to the room numbered by the variable",
    "moves the thing to the place numbered by the variable",
    "gives the player the thing numbered by the variable",
    "shows the message numbered by the variable",
    "gives the thing to the player",
    "puts the thing on the player",
    "puts the thing in the player's room",
    "puts the thing in the player's room",
    "gives the sentence's noun to the player",
    "puts the sentence's noun on the player",
    "puts the sentence's noun in the player's room",
    "puts the sentence's noun in the player's room",
    "drops everything the player carries",
    "drops everything the player wears",
    "kills the player and ends the turn",
    "brings the thing to the player's room",
    "moves the thing to the place",
    "brings the sentence's noun to the player's room",
    "moves the sentence's noun to the place",
    "moves every carried noun worth 0 points or more to the room",
    "moves every carried noun worth more than the points to the room",
    "moves everything at the first place to the second",
    "removes the thing from the game",
    "removes the sentence's noun from the game",
    "swaps the places of the two things",
    "moves the first thing to where the second is",
    "moves the sentence's noun to where the thing is",
    "makes the creature follow the player",
    "makes the creature stop following",
    "moves the creatures that follow the player to the room, without the player",
    "hands the sentence to other commands (written as redirect VERB NOUN OBJECT)",
    "shows a random message between the two",
    "lists what is at the place",
    // Actions 130 - 171.
    "opens the noun",
    "closes the noun",
    "locks the noun",
    "unlocks the noun",
    "opens the sentence's noun",
    "closes the sentence's noun",
    "locks the sentence's noun",
    "unlocks the sentence's noun",
    "shows the score report; the game goes on",
    "adds the points to the score",
    "takes the points from the score",
    "lists what the player carries and wears",
    "waits for RETURN",
    "writes \"Time passes...\"",
    "waits the number of seconds",
    "clears the screen",
    "shows the description of the room, noun or creature",
    "makes the player's room count as not seen",
    "shows the message",
    "writes an empty line",
    "sounds a tone: hertz, then milliseconds",
    "asks \"What number\" until the player types one from low to high",
    "asks the question; IF_ANSWER_RIGHT then tells whether it was answered",
    "links the exit (1 north to 12 exit) of the player's room both ways to the room; 0 unlinks it",
    "sets the flag",
    "clears the flag",
    "flips the flag",
    "starts the counter at 1; it grows by one every turn",
    "stops the counter at 0",
    "sets the variable to the value",
    "adds the value to the variable",
    "takes the value from the variable",
    "adds the second variable to the first",
    "takes the second variable from the first",
    "sets the variable to a random number from 0 to the value",
    "sets the variable to the sentence's noun word read as a number",
    "sets the variable to the sentence's object word read as a number",
    "the game is won at the end of the sentence",
    "the game ends at the end of the sentence, without victory",
    "ends this command; the next command is tried",
    "ends this and every further command of the verb; the built-in verb still runs",
    "ends every command and the turn: no built-in verb runs",
};

}  // namespace

// The table is built at the first call and lives until the program ends, so callers may keep the
// reference. Building it inside the function also makes it usable while other static objects are
// being set up, whatever their order.
const ParameterKinds& TokenParameterKinds() {
  static const ParameterKinds kinds = Build();
  return kinds;
}

// The text carries its article, so that it can stand inside a sentence of a message. The switch
// has no default on purpose of checking: a compiler that warns about unhandled enumerators can
// then point here when a kind is added. KindShortName needs the same new case.
std::string_view KindWanted(ParameterKind kind) {
  switch (kind) {
    case ParameterKind::kNumber: return "a number";
    case ParameterKind::kPlace: return "a place (a room, noun, creature, carried, worn or nowhere)";
    case ParameterKind::kThing: return "a noun or creature";
    case ParameterKind::kRoom: return "a room";
    case ParameterKind::kNoun: return "a noun";
    case ParameterKind::kCreature: return "a creature";
    case ParameterKind::kMessage: return "a message";
    case ParameterKind::kQuestion: return "a question";
    case ParameterKind::kFlag: return "a flag";
    case ParameterKind::kCounter: return "a counter";
    case ParameterKind::kVariable: return "a variable";
  }
  // Reached only by a value that is none of the enumerators, for instance one made by a cast; it
  // is then worded like a plain number.
  return "a number";
}

// The same kinds without an article, short enough for a table cell: TokenReference joins them with
// commas, as in "thing, place" for a token that takes both.
std::string_view KindShortName(ParameterKind kind) {
  switch (kind) {
    case ParameterKind::kNumber: return "number";
    case ParameterKind::kPlace: return "place";
    case ParameterKind::kThing: return "thing";
    case ParameterKind::kRoom: return "room";
    case ParameterKind::kNoun: return "noun";
    case ParameterKind::kCreature: return "creature";
    case ParameterKind::kMessage: return "message";
    case ParameterKind::kQuestion: return "question";
    case ParameterKind::kFlag: return "flag";
    case ParameterKind::kCounter: return "counter";
    case ParameterKind::kVariable: return "variable";
  }
  return "number";
}

// Looks only at the range a number falls in, not at whether the game at hand has such a room, noun
// or creature. The ranges do not overlap, so a number is at most one of the three. For example 250
// is a noun: it fits kNoun, kThing and kPlace, but not kRoom or kCreature. SourceNames::Param
// relies on this answer before it writes a name in place of a number, so widening a range here
// also changes which numbers are written as names.
bool NumberFitsKind(ParameterKind kind, int n) {
  const bool room = n >= kFirstRoom && n <= kMaxRoom, noun = n >= kFirstNoun && n <= kMaxNoun,
             creature = n >= kFirstCreature && n <= kMaxCreature;
  switch (kind) {
    // Besides the three ranges a place can be 0 for nowhere, 1 for carried and 1000 for worn.
    // These three are refused for the other kinds that name rooms, nouns or creatures: 1 is a
    // place, but neither a room nor a thing.
    case ParameterKind::kPlace: return room || noun || creature || n == 0 || n == 1 || n == 1000;
    case ParameterKind::kThing: return noun || creature;
    case ParameterKind::kRoom: return room;
    case ParameterKind::kNoun: return noun;
    case ParameterKind::kCreature: return creature;
    // Numbers, messages, questions, flags, counters and variables have no range here, so even a
    // negative number passes. A caller that needs a limit for them must test it itself.
    default: return true;
  }
}

// Takes any int: a token below 0 or from kTokenCount on gives an empty view instead of reading
// past the table.
std::string_view TokenMeaning(int token) {
  // The position in kMeanings is the token number, with nothing else to tie the two. A sentence
  // inserted or dropped in the middle shifts all the later ones by one token, and if the list is
  // short the compiler accepts it and leaves the last entries empty.
  return token >= 0 && token < kTokenCount ? kMeanings[static_cast<std::size_t>(token)] : std::string_view();
}

}  // namespace yol::compiler
