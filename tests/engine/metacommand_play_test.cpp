// The metacommands in play: the player program run on small games whose
// commands show which passes, commands and actions ran.
#include <gtest/gtest.h>

#include "engine/engine_fixture.h"
#include "support/player_process.h"

namespace yol::testing::metacommands {
namespace {

const int kMessage = T("DO_MESSAGE");
const int kEndTurn = T("DO_END_TURN");

// One turn of the plain console: the typed line, the parser's empty line,
// the answer, and the empty line before the next prompt.
std::string Turn(const std::string& typed, const std::string& answer) { return typed + "\n\n" + answer + "\n"; }

// A game of one room and the messages 1 to 9, "Message 1." to "Message 9.".
TestGame OneRoomGameWithMessages() {
  TestGame game = OneRoomGame({"A bare hall."});
  for (int m = 1; m <= 9; ++m) game.SetMessage(m, {"Message " + std::to_string(m) + "."});
  return game;
}

CommandRecord Says(const std::string& verb, int message, bool end_turn = true) {
  std::vector<int> tokens = {kMessage, message};
  if (end_turn) tokens.push_back(kEndTurn);
  return Command(verb, "ANY", "ANY", tokens);
}

TEST(MetacommandPlay, ThePassesRunInOrder) {
  TestGame game = OneRoomGameWithMessages();
  game.AddRoom("Cellar", {"A damp cellar."});
  game.AddCreature("CAT", "A cat.", 3);
  game.AddCommand(0, Says("ANY", 1, false));
  game.AddCommand(VerbEntry("LOOK"), Says("LOOK", 2, false));
  game.AddCommand(kAddressAnyone, Says("LOOK", 3, false));
  game.AddCommand(300, Says("LOOK", 4, false));
  const RunResult run = GameSession(game).Play("LOOK\nCAT LOOK\n");
  const auto turns = SplitTurns(run.output);
  ASSERT_EQ(turns.size(), 4u) << run.output;
  EXPECT_EQ(turns[1], Turn("LOOK", "Message 1.\nMessage 2.\nA bare hall.\n"));
  // Spoken to the cat: the commands for anyone, then the cat's own instead
  // of the verb's.
  EXPECT_EQ(turns[2], Turn("CAT LOOK", "Message 1.\nMessage 3.\nMessage 4.\nA bare hall.\n"));
}

TEST(MetacommandPlay, EndingTheTurnSkipsTheLaterPassesAndTheBuiltInVerb) {
  TestGame game = OneRoomGameWithMessages();
  // Every turn: once flag 5 is set, the turn ends at once.
  game.AddCommand(0, Command("ANY", "ANY", "ANY", {T("IF_FLAG_SET"), 5, T("DO_FLAG_CLEAR"), 5, kMessage, 1, kEndTurn}));
  // Every turn: with flag 6 the commands stop, but the turn goes on.
  game.AddCommand(0, Command("ANY", "ANY", "ANY", {T("IF_FLAG_SET"), 6, kMessage, 2, T("DO_STOP_COMMANDS")}));
  game.AddCommand(0, Says("ANY", 3, false));
  game.AddCommand(VerbEntry("LOOK"), Says("LOOK", 4, false));
  game.AddCommand(VerbEntry("WAIT"), Command("WAIT", "ANY", "ANY", {T("DO_FLAG_SET"), 5, kEndTurn}));
  game.AddCommand(VerbEntry("YELL"), Command("YELL", "ANY", "ANY", {T("DO_FLAG_SET"), 6, kEndTurn}));
  const RunResult run = GameSession(game).Play("LOOK\nWAIT\nLOOK\nYELL\nLOOK\n");
  const auto turns = SplitTurns(run.output);
  ASSERT_EQ(turns.size(), 7u) << run.output;
  EXPECT_EQ(turns[1], Turn("LOOK", "Message 3.\nMessage 4.\nA bare hall.\n"));
  EXPECT_EQ(turns[2], Turn("WAIT", "Message 3.\n"));
  // Neither LOOK's commands nor the built-in LOOK run; the room description
  // follows every sentence all the same.
  EXPECT_EQ(turns[3], Turn("LOOK", "Message 1.\nA bare hall.\n"));
  EXPECT_EQ(turns[4], Turn("YELL", "Message 3.\n"));
  // Stopping the commands of a call leaves the turn going on.
  EXPECT_EQ(turns[5], Turn("LOOK", "Message 2.\nMessage 4.\nA bare hall.\n"));
}

TEST(MetacommandPlay, ARoomTestSeesTheRoomAnEarlierCommandMovedTo) {
  // The every-turn rules for a room are passed over quickly elsewhere; a rule
  // that moves the player must still let the new room's rules run after it,
  // and an OR after the room test keeps its alternative.
  TestGame game = OneRoomGameWithMessages();
  const int cellar = game.AddRoom("Cellar", {"A damp cellar."});
  game.AddCommand(0, Command("ANY", "ANY", "ANY", {T("IF_ROOM_EQ"), cellar, kMessage, 1}));
  game.AddCommand(0, Command("ANY", "ANY", "ANY", {T("IF_FLAG_SET"), 7, T("DO_GOTO"), cellar}));
  game.AddCommand(0, Command("ANY", "ANY", "ANY", {T("IF_ROOM_EQ"), cellar, kMessage, 2}));
  game.AddCommand(0, Command("ANY", "ANY", "ANY", {T("IF_ROOM_EQ"), cellar, T("OR"), T("IF_FLAG_CLEAR"), 7, kMessage, 3}));
  game.AddCommand(VerbEntry("YELL"), Command("YELL", "ANY", "ANY", {T("DO_FLAG_SET"), 7, kEndTurn}));
  const RunResult run = GameSession(game).Play("WAIT\nYELL\nWAIT\n");
  const auto turns = SplitTurns(run.output);
  ASSERT_EQ(turns.size(), 5u) << run.output;
  EXPECT_EQ(turns[1], Turn("WAIT", "Message 3.\nTime passes...\n"));
  // The rule that moves the player runs before the room's rules after it,
  // and not before the one ahead of it.
  EXPECT_EQ(turns[3], Turn("WAIT", "Message 2.\nMessage 3.\nTime passes...\nA damp cellar.\n"));
}

TEST(MetacommandPlay, RulesPassedOverForTheirRoomNeverLeadIntoTheNextVerbsCommands) {
  // The verb filed first has only rules for another room; the next verb's
  // command, for every words and this room, is not the first verb's to run.
  TestGame game = OneRoomGameWithMessages();
  const int cellar = game.AddRoom("Cellar", {"A damp cellar."});
  const bool look_first = VerbEntry("LOOK") < VerbEntry("WAIT");
  const std::string first = look_first ? "LOOK" : "WAIT";
  const std::string later = look_first ? "WAIT" : "LOOK";
  for (int message : {1, 2}) {
    game.AddCommand(VerbEntry(first), Command(first, "ANY", "ANY", {T("IF_ROOM_EQ"), cellar, kMessage, message}));
  }
  game.AddCommand(VerbEntry(later), Command("ANY", "ANY", "ANY", {T("IF_ROOM_EQ"), kFirstRoom, kMessage, 3}));
  const RunResult run = GameSession(game).Play(first + "\n" + later + "\n");
  const auto turns = SplitTurns(run.output);
  ASSERT_EQ(turns.size(), 4u) << run.output;
  EXPECT_EQ(turns[1].find("Message"), std::string::npos) << turns[1];
  EXPECT_NE(turns[2].find("Message 3."), std::string::npos) << turns[2];
}

TEST(MetacommandPlay, AStartedCounterGrowsAfterEverySentence) {
  TestGame game = OneRoomGameWithMessages();
  game.AddCommand(0, Command("ANY", "ANY", "ANY", {T("IF_COUNTER_EQ"), 3, 3, kMessage, 1}));
  game.AddCommand(VerbEntry("WAIT"), Command("WAIT", "ANY", "ANY", {T("DO_COUNTER_START"), 3, kEndTurn}));
  game.AddCommand(VerbEntry("YELL"), Says("YELL", 2));
  const RunResult run = GameSession(game).Play("WAIT\nYELL\nYELL\nYELL\n");
  const auto turns = SplitTurns(run.output);
  ASSERT_EQ(turns.size(), 6u) << run.output;
  EXPECT_EQ(turns[2], Turn("YELL", "Message 2.\n"));
  EXPECT_EQ(turns[3], Turn("YELL", "Message 1.\nMessage 2.\n"));
  EXPECT_EQ(turns[4], Turn("YELL", "Message 2.\n"));
}

TEST(MetacommandPlay, AKilledPlayerEndsTheGame) {
  TestGame game = OneRoomGameWithMessages();
  game.AddCommand(VerbEntry("WAIT"), Command("WAIT", "ANY", "ANY", {kMessage, 1, T("DO_KILL_PLAYER"), kMessage, 2}));
  const RunResult run = GameSession(game).Play("WAIT\nLOOK\n");
  const auto turns = SplitTurns(run.output);
  ASSERT_EQ(turns.size(), 2u) << run.output;  // no prompt after the death
  EXPECT_TRUE(turns[1].starts_with(Turn("WAIT", "Message 1.\n"))) << turns[1];
  EXPECT_EQ(run.exitCode, 0);
}

TEST(MetacommandPlay, ARedirectionInTheMainPassChangesTheSentence) {
  TestGame game = OneRoomGameWithMessages();
  const int look = VerbEntry("LOOK");
  // WAIT is played as LOOK, with the sentence's own noun and object.
  game.AddCommand(VerbEntry("WAIT"), Command("WAIT", "ANY", "ANY", {kMessage, 1, T("DO_REDIRECT")}));
  game.AddCommand(VerbEntry("WAIT"), Command("LOOK", "NOUN", "OBJECT", {}, 2000 + look));
  game.AddCommand(look, Says("LOOK", 2, false));
  // Every turn while flag 7 is set: the every-turn words go to LOOK; the
  // sentence stays as it was typed.
  game.AddCommand(0, Command("ANY", "ANY", "ANY", {T("IF_FLAG_SET"), 7, T("DO_REDIRECT")}));
  game.AddCommand(0, Command("VERB", "NOUN", "ANY", {}, 2000 + look));
  game.AddCommand(VerbEntry("YELL"), Command("YELL", "ANY", "ANY", {T("DO_FLAG_SET"), 7, kMessage, 3, kEndTurn}));
  const RunResult run = GameSession(game).Play("WAIT\nYELL\nYELL\n");
  const auto turns = SplitTurns(run.output);
  ASSERT_EQ(turns.size(), 5u) << run.output;
  // The built-in LOOK ran: the room is described in full.
  EXPECT_EQ(turns[1], Turn("WAIT", "Message 1.\nMessage 2.\nA bare hall.\n"));
  EXPECT_EQ(turns[2], Turn("YELL", "Message 3.\n"));
  // "ANY" redirected keeps the word "ANY" for the verb: LOOK's commands
  // answer it because their words are all "ANY" too.
  EXPECT_EQ(turns[3], Turn("YELL", "Message 3.\n"));
}

TEST(MetacommandPlay, TheTraceShowsEachCall) {
  TestGame game = OneRoomGameWithMessages();
  game.AddCommand(VerbEntry("SCORE"), Command("SCORE", "ANY", "ANY", {T("DO_FLAG_SET"), 0, kEndTurn}));
  game.AddCommand(VerbEntry("YELL"), Says("YELL", 1));
  const RunResult run = GameSession(game).Play("SCORE\nYELL\n");
  const auto turns = SplitTurns(run.output);
  ASSERT_EQ(turns.size(), 4u) << run.output;
  EXPECT_EQ(turns[1], "SCORE\n\n\n");
  EXPECT_EQ(turns[2], Turn("YELL",
                           "For  Verb\"ANY\"  Noun \"ANY\"  Object \"ANY\"\n"
                           "For  Verb# or Name#=0  Noun#=0  Object#=0\n"
                           "Verb#= 0  StartIndex= 0 EndIndex= -1\n"
                           "For  Verb\"YELL\"  Noun \"\"  Object \"\"\n"
                           "For  Verb# or Name#=28  Noun#=0  Object#=0\n"
                           "Verb#= 28  StartIndex= 2 EndIndex= 2\n"
                           "\n"
                           "Considering CMD #2 YELL ANY ANY\n"
                           "Token #148 1 parameters 1  \n"
                           "Message 1.\n"
                           "Token #171 0 parameters  \n"));
}

TEST(MetacommandPlay, QuestionsReadTheAnswersTyped) {
  TestGame game = OneRoomGameWithMessages();
  game.Header().questions[1] = "What is the password? ";
  game.Header().answers[1] = "SWORDFISH";
  game.AddCommand(VerbEntry("WAIT"), Command("WAIT", "ANY", "ANY",
                                             {T("DO_ASK_NUMBER"), 1, 3, T("IF_NUMBER_EQ"), 2, kMessage, 1, kEndTurn}));
  game.AddCommand(VerbEntry("YELL"), Command("YELL", "ANY", "ANY", {T("IF_PLAYER_SAYS_YES"), kMessage, 2, kEndTurn}));
  game.AddCommand(VerbEntry("YELL"), Says("YELL", 3));
  game.AddCommand(VerbEntry("SCORE"),
                  Command("SCORE", "ANY", "ANY", {T("DO_ASK_QUESTION"), 1, T("IF_ANSWER_RIGHT"), kMessage, 4, kEndTurn}));
  game.AddCommand(VerbEntry("SCORE"), Says("SCORE", 5));
  const RunResult run =
      GameSession(game).Play("WAIT\n7\n2\nYELL\nyes\nYELL\nno\nSCORE\nthe swordfish\nSCORE\nsword fish\n");
  const auto turns = SplitTurns(run.output);
  ASSERT_EQ(turns.size(), 7u) << run.output;
  EXPECT_EQ(turns[1], Turn("WAIT", "What number (from 1 to 3) ? 7\nWhat number (from 1 to 3) ? 2\nMessage 1.\n"));
  EXPECT_EQ(turns[2], Turn("YELL", "Please answer Yes or No: YES\nMessage 2.\n"));
  EXPECT_EQ(turns[3], Turn("YELL", "Please answer Yes or No: NO\nMessage 3.\n"));
  EXPECT_EQ(turns[4], Turn("SCORE", "What is the password? THE SWORDFISH\nMessage 4.\n"));
  EXPECT_EQ(turns[5], Turn("SCORE", "What is the password? SWORD FISH\nMessage 5.\n"));
}

TEST(MetacommandPlay, TheEndOfTheInputEndsAQuestion) {
  TestGame game = OneRoomGameWithMessages();
  game.AddCommand(VerbEntry("WAIT"), Command("WAIT", "ANY", "ANY", {T("DO_ASK_NUMBER"), 1, 3, kEndTurn}));
  game.AddCommand(VerbEntry("YELL"), Command("YELL", "ANY", "ANY", {T("IF_PLAYER_SAYS_YES"), kEndTurn}));
  for (const char* input : {"WAIT\n7\n9\n", "YELL\n"}) {
    const RunResult run = GameSession(game).Play(input);
    EXPECT_FALSE(run.timedOut) << input;
    EXPECT_EQ(run.exitCode, 0) << input;
    EXPECT_NE(run.output.find("Your score is 0"), std::string::npos) << input << run.output;
  }
}

// A game holding every fault that a damaged or careless game can hold plays
// on to the next prompt each time.
TEST(MetacommandPlay, FaultyCommandsPlayOn) {
  TestGame game = OneRoomGameWithMessages();
  game.AddRoom("Cellar", {"A damp cellar."});
  const int wait = VerbEntry("WAIT");
  const int other = 56;  // the first of the game's own verbs
  // WAIT and the game's own verb redirect to each other for ever.
  game.AddCommand(wait, Command("WAIT", "ANY", "ANY", {T("DO_VAR_ADD"), 1, 1, T("DO_REDIRECT")}));
  game.AddCommand(wait, Command("DUMMY_VERB1", "ANY", "ANY", {}, 2000 + other));
  game.AddCommand(other, Command("ANY", "ANY", "ANY", {T("DO_REDIRECT")}));
  game.AddCommand(other, Command("WAIT", "ANY", "ANY", {}, 2000 + wait));
  // YELL: a random room from 2 to 2 while in room 2; then 2 to 3.
  game.AddCommand(VerbEntry("YELL"),
                  Command("YELL", "ANY", "ANY", {T("DO_GOTO_RANDOM"), 2, 2, kMessage, 1, T("DO_GOTO_RANDOM"), 2, 3,
                                                 T("DO_GOTO_RANDOM"), 3, 3, kMessage, 2, kEndTurn}));
  // SCORE: a number from 5 to 1.
  game.AddCommand(VerbEntry("SCORE"), Command("SCORE", "ANY", "ANY",
                                              {T("DO_ASK_NUMBER"), 5, 1, T("IF_NUMBER_EQ"), 9, kMessage, 3, kEndTurn}));
  // INVENTORY: a stream whose last action's parameter lies past the record.
  std::vector<int> past_the_end;
  for (int k = 0; k < 14; ++k) past_the_end.insert(past_the_end.end(), {T("IF_VAR_LT"), 2, 1});
  past_the_end.resize(29);
  past_the_end.push_back(kMessage);
  game.AddCommand(VerbEntry("INVENTORY"), Command("INVENTORY", "ANY", "ANY", past_the_end));
  game.AddCommand(VerbEntry("INVENTORY"), Says("INVENTORY", 4));
  // HELP: parameters that name nothing.
  game.AddCommand(VerbEntry("HELP"),
                  Command("HELP", "ANY", "ANY",
                          {T("DO_GOTO"), 999, T("DO_SEND"), 999, 2, T("DO_MESSAGE"), 300, T("DO_FLAG_SET"), 300,
                           T("DO_VAR_SET"), 40, 1, T("DO_LINK_EXIT"), 13, 2, T("DO_DESCRIBE"), 5000,
                           T("DO_ASK_QUESTION"), 99, T("DO_CARRY_NOUN"), T("DO_COUNTER_START"), -3, T("NOT"),
                           T("IF_FLAG_SET"), 999, kMessage, 5, T("DO_LIST_CONTENTS"), -7, kEndTurn}));
  const RunResult run = GameSession(game).Play("WAIT\nYELL\nSCORE\n9\nINVENTORY\nHELP\nLOOK\n");
  EXPECT_FALSE(run.timedOut);
  EXPECT_EQ(run.exitCode, 0);
  const auto turns = SplitTurns(run.output);
  ASSERT_EQ(turns.size(), 8u) << run.output;
  EXPECT_TRUE(turns[1].starts_with("WAIT\n\n")) << turns[1];
  EXPECT_EQ(turns[2], Turn("YELL", "Message 1.\nMessage 2.\nA damp cellar.\n"));
  EXPECT_EQ(turns[3], Turn("SCORE", "What number (from 5 to 1) ? 9\nMessage 3.\n"));
  EXPECT_EQ(turns[4], Turn("INVENTORY", "Message 4.\n"));
  EXPECT_EQ(turns[5], Turn("HELP", "Message 5.\n"));
  EXPECT_EQ(turns[6], Turn("LOOK", "A damp cellar.\n"));
}

}  // namespace
}  // namespace yol::testing::metacommands
