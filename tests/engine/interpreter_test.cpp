/*
 * Drives RunMetacommands in process on hand-made command records and judges it by the text on the
 * scripted console and by the game state left behind. A test builds the standard world, files
 * records under an entry, sets the words and numbers of the sentence by hand, and then makes one
 * call. Each record usually carries a numbered message, so the messages shown tell which commands
 * ran and how far. The tests go from conditions and the record's limits to word matching,
 * stopping, redirection and the trace switched by flag 0.
 */
#include <gtest/gtest.h>

#include "engine/engine_fixture.h"

namespace yol::testing::metacommands {
namespace {

// Conditions of known truth in the standard world (the player is in the
// hall) and the actions that show which parts of a command ran.
const int kTrue = T("IF_ROOM_EQ");  // with kHall
// The same token as kTrue; only the room number after it decides the outcome. A test that moved
// the player to the cellar would turn the two around.
const int kFalse = T("IF_ROOM_EQ");  // with kCellar
const int kNot = T("NOT");
const int kOr = T("OR");
const int kMessage = T("DO_MESSAGE");

std::vector<int> Yes() { return {kTrue, kHall}; }
std::vector<int> No() { return {kFalse, kCellar}; }
std::vector<int> Say(int message) { return {kMessage, message}; }
// Joins the parts into one flat list, as a record holds tokens and parameters in a single row with
// nothing between them. No(), {kOr}, Yes(), Say(1) becomes seven numbers, so a part with a
// parameter too few would make the next token be read as one.
std::vector<int> Stream(std::initializer_list<std::vector<int>> parts) {
  std::vector<int> out;
  for (const auto& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

const int kGet = VerbEntry("GET");
const int kDrop = VerbEntry("DROP");

// GET LAMP, the noun resolved.
void GetLamp(LoadedGame& g) {
  // No parser runs here, so the word and its number have to be set together. The object is left as
  // it was, an empty word with number 0.
  g.command().verb = "GET";
  g.command().noun = "LAMP";
  g.command().nounNum = kLamp;
}

// The record accepts every noun and object, so the result depends on the tokens alone. A new world
// for each call keeps one case from changing the next.
std::string RunOne(const std::vector<int>& tokens, const char* keys = "") {
  LoadedGame g(StandardWorld(), keys);
  g.File(kGet, {Command("GET", "ANY", "ANY", tokens)});
  GetLamp(g);
  g.Run();
  return g.Shown();
}

// Outside a group, conditions are tested one by one and the first false one ends the command. An
// OR makes a group of the condition just before it and those that follow, up to the first action;
// an alternative holds when all its conditions do. So X A OR B C reads as X and (A or (B and C)).
TEST(Interpreter, NotAndOrCombineConditions) {
  struct Case {
    const char* what;
    std::vector<int> tokens;
    const char* shown;
    const char* keys = "";
  };
  // The question case shows that a group is not cut short: its second alternative has already
  // failed, yet the prompt still appears and takes the key. In the case of NOT before an action,
  // the action is carried out first and its true result is then negated, which ends the command
  // before message 2.
  const Case cases[] = {
      {"A true", Stream({Yes(), Say(1)}), "Message one.\n"},
      {"A false ends the command", Stream({No(), Say(1)}), ""},
      {"NOT false", Stream({{kNot}, No(), Say(1)}), "Message one.\n"},
      {"NOT true", Stream({{kNot}, Yes(), Say(1)}), ""},
      {"false OR true", Stream({No(), {kOr}, Yes(), Say(1)}), "Message one.\n"},
      {"true OR false", Stream({Yes(), {kOr}, No(), Say(1)}), "Message one.\n"},
      {"false OR false", Stream({No(), {kOr}, No(), Say(1)}), ""},
      {"A OR B C: B and C together", Stream({No(), {kOr}, Yes(), Yes(), Say(1)}), "Message one.\n"},
      {"A OR B C: C false", Stream({No(), {kOr}, Yes(), No(), Say(1)}), ""},
      {"A OR B C: A alone", Stream({Yes(), {kOr}, No(), Yes(), Say(1)}), "Message one.\n"},
      {"X A OR B: X false ends at once", Stream({No(), Yes(), {kOr}, Yes(), Say(1)}), ""},
      {"X A OR B: X true, B true", Stream({Yes(), No(), {kOr}, Yes(), Say(1)}), "Message one.\n"},
      {"three alternatives", Stream({No(), {kOr}, No(), {kOr}, Yes(), Say(1)}), "Message one.\n"},
      {"NOT inside a group", Stream({No(), {kOr}, {kNot}, No(), Say(1)}), "Message one.\n"},
      {"a group tests every condition, even after one failed",
       Stream({No(), {kOr}, No(), {T("IF_PLAYER_SAYS_YES")}, Say(1)}), "Please answer Yes or No: Y\n", "y\r"},
      {"a condition between actions is tested where it stands", Stream({Yes(), Say(1), No(), Say(2)}),
       "Message one.\n"},
      {"a true one lets the later actions run", Stream({Say(1), Yes(), Say(2)}), "Message one.\nMessage two.\n"},
      {"NOT before an action runs it and then ends the command", Stream({{kNot}, Say(1), Say(2)}),
       "Message one.\n"},
      {"zeros after the last action end the command", Stream({Say(1)}), "Message one.\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(RunOne(c.tokens, c.keys), c.shown) << c.what;
}

TEST(Interpreter, TokenWordsAndTheEndOfTheRecord) {
  // Fourteen conditions of two words take 28 words. A message with its number brings that to 30,
  // the full record; IF_CARRYING, which has no parameter, puts the message token in word 30 and
  // its number outside.
  std::vector<int> fourteen_true;
  for (int k = 0; k < 14; ++k) fourteen_true.insert(fourteen_true.end(), {kTrue, kHall});
  struct Case {
    const char* what;
    std::vector<int> tokens;
    const char* shown;
  };
  // 256 + 148 keeps 148 in the low byte, the number of DO_MESSAGE. An unknown token leaves the
  // truth as it was, so the message after it still runs. With NOT NOT the second is the unknown
  // token, and the first negates the true result it leaves, so the command ends without the
  // message.
  const Case cases[] = {
      {"the token is the low byte of its word", {256 + kMessage, 1}, "Message one.\n"},
      {"an unknown token is reported and leaves the truth", {200, kMessage, 1},
       "ERROR: Illegal Token # 200 in CMD # 1\nMessage one.\n"},
      {"token 172 is unknown", {172, kMessage, 2}, "ERROR: Illegal Token # 172 in CMD # 1\nMessage two.\n"},
      {"an OR at the start", {kOr, kMessage, 1}, "ERROR: Illegal Token # 91 in CMD # 1\nMessage one.\n"},
      {"NOT NOT: the second is reported, the first negates", {kNot, kNot, kMessage, 1},
       "ERROR: Illegal Token # 90 in CMD # 1\n"},
      {"the last item fills the record exactly", Stream({fourteen_true, Say(1)}), "Message one.\n"},
      {"a parameter beyond the record stops the command",
       Stream({fourteen_true, {T("IF_CARRYING")}, {kMessage}}), ""},
      {"a group still open at the end of the record runs nothing",
       Stream({No(), {kOr}, fourteen_true}), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(RunOne(c.tokens), c.shown) << c.what;
}

TEST(Interpreter, MatchesTheWordsOfTheSentence) {
  struct Case {
    const char* what;
    CommandRecord record;
    bool runs;
  };
  // The sentence is GET LAMP with an empty object, so a record asking for BOX fails while one with
  // an empty object fits. The last record has fitting words too; its verb code of 2000 or more is
  // what keeps it from running.
  const Case cases[] = {
      {"verb and noun", Command("GET", "LAMP", "ANY", Say(1)), true},
      {"ANY matches every word", Command("ANY", "ANY", "ANY", Say(1)), true},
      {"another noun", Command("GET", "BOX", "ANY", Say(1)), false},
      {"an object is wanted", Command("GET", "LAMP", "BOX", Say(1)), false},
      {"the empty object matches only itself or ANY", Command("GET", "LAMP", "", Say(1)), true},
      {"a redirection target is never matched", Command("GET", "LAMP", "ANY", Say(1), 2000 + kGet), false},
  };
  for (const Case& c : cases) {
    LoadedGame g(StandardWorld());
    g.File(kGet, {c.record});
    GetLamp(g);
    g.Run();
    EXPECT_EQ(g.Shown() == "Message one.\n", c.runs) << c.what;
  }
}

// ANY is a wildcard only in the record. As a word of the sentence it is an ordinary word, so a
// record that asks for LAMP does not accept it.
TEST(Interpreter, TheEveryTurnWordsMatchOnlyAny) {
  LoadedGame g(StandardWorld());
  g.File(0, {Command("ANY", "LAMP", "ANY", Say(1)), Command("ANY", "ANY", "ANY", Say(2))});
  // Variables of their own, because a redirection rewrites the words a call is given and these
  // must stay apart from the typed sentence.
  WordText verb = "ANY", noun = "ANY", object = "ANY";
  RunMetacommands(g.game(), verb, noun, object);
  EXPECT_EQ(g.Shown(), "Message two.\n");
}

TEST(Interpreter, AWordThatIsNoVerbUsesTheCommandsOfAny) {
  LoadedGame g(StandardWorld());
  // Both records lie under entry 0, and the verb word still has to match there: XYZZY picks the
  // first and passes over PLUGH.
  g.File(0, {Command("XYZZY", "ANY", "ANY", Say(1)), Command("PLUGH", "ANY", "ANY", Say(2))});
  g.command().verb = "XYZZY";
  g.Run();
  EXPECT_EQ(g.Shown(), "Message one.\n");
}

TEST(Interpreter, ACreatureSpokenToHasItsOwnCommands) {
  LoadedGame g(StandardWorld());
  g.File(kGet, {Command("GET", "ANY", "ANY", Say(1))});
  // GET has a matching command as well, so message 2 alone proves that the creature's entry
  // replaces the verb's instead of being added to it.
  g.File(kCat, {Command("GET", "ANY", "ANY", Stream({{T("IF_ADDRESSEE_EQ"), kCat}, Say(2)}))});
  GetLamp(g);
  g.game().parser.addressedCreature = kCat;
  g.game().parser.addressedCreatureSaved = kCat;
  g.Run();
  EXPECT_EQ(g.Shown(), "Message two.\n");
  // The pass for anyone: the commands of entry 106 with the real addressee.
  LoadedGame h(StandardWorld());
  h.File(kAddressAnyone, {Command("GET", "ANY", "ANY", Stream({{T("IF_ADDRESSEE_EQ"), kCat}, Say(3)}))});
  GetLamp(h);
  // The two fields differ on purpose. This one picks the entry, while the saved one holds the cat
  // that IF_ADDRESSEE_EQ must see; after the call this field holds the cat again.
  h.game().parser.addressedCreature = kAddressAnyone;
  h.game().parser.addressedCreatureSaved = kCat;
  h.Run();
  EXPECT_EQ(h.Shown(), "Message three.\n");
  EXPECT_EQ(h.game().parser.addressedCreature, kCat);
}

TEST(Interpreter, StoppingActions) {
  struct Case {
    const char* what;
    const char* stop;
    const char* shown;
    bool continueTurn;
    bool dead;
  };
  // Stopping the commands and ending the turn show the same text, so only continueTurn tells them
  // apart. Message 2 stands behind the stop in the same command and must be missing in every case.
  const Case cases[] = {
      {"the next command still runs", "DO_NEXT_COMMAND", "Message one.\nMessage three.\n", true, false},
      {"no further command runs", "DO_STOP_COMMANDS", "Message one.\n", true, false},
      {"the turn ends", "DO_END_TURN", "Message one.\n", false, false},
      {"the player dies and the turn ends", "DO_KILL_PLAYER", "Message one.\n", false, true},
  };
  for (const Case& c : cases) {
    LoadedGame g(StandardWorld());
    // Both records go in with one call, since a second File for the same entry would move its
    // start past the first record.
    g.File(kGet, {Command("GET", "ANY", "ANY", Stream({Say(1), {T(c.stop)}, Say(2)})),
                  Command("GET", "ANY", "ANY", Say(3))});
    GetLamp(g);
    // Set beforehand so that a false value afterwards can only come from the action tested.
    g.world().continueTurn = true;
    g.Run();
    EXPECT_EQ(g.Shown(), c.shown) << c.what;
    EXPECT_EQ(g.world().continueTurn, c.continueTurn) << c.what;
    EXPECT_EQ(g.world().playerDead, c.dead) << c.what;
  }
}

TEST(Interpreter, RedirectionRewritesTheWordsAndRunsTheOtherVerb) {
  struct Case {
    const char* what;
    CommandRecord target;
    const char* verb;
    const char* noun;
    const char* object;
  };
  // The target is the record after the redirecting one: its verb code is 2000 plus the new entry,
  // and its words replace those of the sentence. NOUN, OBJECT, VERB and NAME stand for the old
  // values, so VERB in the noun's place gives GET.
  const Case cases[] = {
      {"the special words keep the sentence's words", Command("DROP", "NOUN", "OBJECT", {}, 2000 + kDrop), "DROP",
       "LAMP", "BOX"},
      {"new words", Command("DROP", "KEY", "ANY", {}, 2000 + kDrop), "DROP", "KEY", "ANY"},
      {"VERB in another place", Command("DROP", "VERB", "NOUN", {}, 2000 + kDrop), "DROP", "GET", "LAMP"},
      {"NAME is the name spoken to", Command("DROP", "NAME", "ANY", {}, 2000 + kDrop), "DROP", "CAT", "ANY"},
  };
  for (const Case& c : cases) {
    LoadedGame g(StandardWorld());
    g.File(kGet, {Command("GET", "ANY", "ANY", Stream({Say(1), {T("DO_REDIRECT")}, Say(2)})), c.target,
                  Command("GET", "ANY", "ANY", Say(2))});
    // The first record fits only if the words were rewritten as expected; the second shows that
    // the search goes on through the rest of DROP's commands.
    g.File(kDrop, {Command("DROP", c.noun, c.object, Say(3)), Command("DROP", "ANY", "ANY", Say(4))});
    GetLamp(g);
    g.command().object = "BOX";
    g.command().objectNum = kBox;
    // The leading blank and small letters must be gone when NAME is replaced, as the noun expected
    // is CAT.
    g.game().parser.addressedName = " cat";
    g.Run();
    EXPECT_EQ(g.Shown(), "Message one.\nMessage three.\nMessage four.\n") << c.what;
    EXPECT_EQ(g.command().verb, c.verb) << c.what;
    EXPECT_EQ(g.command().noun, c.noun) << c.what;
    EXPECT_EQ(g.command().object, c.object) << c.what;
    // Only the words change. In the case of new words the noun reads KEY while its number is still
    // that of the lamp.
    EXPECT_EQ(g.command().nounNum, kLamp) << c.what;
    EXPECT_EQ(g.command().objectNum, kBox) << c.what;
  }
}

TEST(Interpreter, RedirectionEndsTheCommandEvenInsideAGroup) {
  LoadedGame g(StandardWorld());
  // The redirection comes while the group after OR is still open, before any plain action has
  // closed it. Message 2 must not run once the call has moved to DROP.
  g.File(kGet, {Command("GET", "ANY", "ANY", Stream({Yes(), {kOr}, {T("DO_REDIRECT")}, Say(2)})),
                Command("DROP", "NOUN", "ANY", {}, 2000 + kDrop)});
  g.File(kDrop, {Command("DROP", "ANY", "ANY", Say(3))});
  GetLamp(g);
  g.Run();
  EXPECT_EQ(g.Shown(), "Message three.\n");
}

TEST(Interpreter, RedirectionToAVerbWithoutCommandsEndsTheCall) {
  LoadedGame g(StandardWorld());
  g.File(kGet, {Command("GET", "ANY", "ANY", {T("DO_REDIRECT")}), Command("DROP", "NOUN", "ANY", {}, 2000 + kDrop),
                Command("GET", "ANY", "ANY", Say(2))});
  GetLamp(g);
  g.Run();
  // GET's third record would match, but the call does not return to it. The verb has already
  // become DROP by the time its entry proves empty.
  EXPECT_EQ(g.Shown(), "");
  EXPECT_EQ(g.command().verb, "DROP");
}

TEST(Interpreter, RedirectionWithoutATargetRecordEndsTheCall) {
  LoadedGame g(StandardWorld());
  g.File(kGet, {Command("GET", "ANY", "ANY", Stream({Say(1), {T("DO_REDIRECT")}}))});
  GetLamp(g);
  g.Run();
  EXPECT_EQ(g.Shown(), "Message one.\n");
  // With no record to take new words from, the sentence stays as it was.
  EXPECT_EQ(g.command().verb, "GET");
}

// GET redirects to DROP and DROP back to GET: the call ends after a bounded
// number of redirections, and the trace says so.
TEST(Interpreter, ARedirectionLoopEnds) {
  for (bool trace : {false, true}) {
    LoadedGame g(StandardWorld());
    g.File(kGet, {Command("GET", "ANY", "ANY", Stream({{T("DO_VAR_ADD"), 1, 1}, {T("DO_REDIRECT")}})),
                  Command("DROP", "NOUN", "ANY", {}, 2000 + kDrop)});
    g.File(kDrop, {Command("DROP", "ANY", "ANY", {T("DO_REDIRECT")}), Command("GET", "NOUN", "ANY", {}, 2000 + kGet)});
    GetLamp(g);
    g.world().flags[0] = trace;
    g.Run();
    // GET adds 1 each time it runs: once at the start and once for every second redirection. With
    // 100 redirections allowed that is 1 + 50 = 51, with or without the trace.
    EXPECT_EQ(g.world().variables[1], 51) << trace;
    const std::string shown = g.Shown();
    const std::string stopped = "Re-Directing stopped after 100 Re-Directions\n";
    EXPECT_EQ(shown.ends_with(stopped), trace) << shown.substr(shown.size() > 300 ? shown.size() - 300 : 0);
  }
}

TEST(Interpreter, TheTraceShowsEverythingConsidered) {
  LoadedGame g(StandardWorld());
  g.File(kGet, {Command("GET", "BOX", "ANY", Say(1)),
                Command("GET", "LAMP", "ANY",
                        Stream({{kNot}, No(), No(), {kOr}, {T("IF_CARRYING")}, Say(2), {T("DO_VAR_SET"), 3, -4},
                                {T("DO_END_TURN")}})),
                Command("GET", "ANY", "ANY", Say(3))});
  GetLamp(g);
  g.world().flags[0] = true;
  g.Run();
  // The BOX record is absent because only commands whose words match are traced, and the third
  // because the turn ended before it. The group holds through IF_CARRYING, the lamp being carried.
  // Spaces at the line ends are part of the expected text.
  EXPECT_EQ(g.Shown(),
            "For  Verb\"GET\"  Noun \"LAMP\"  Object \"\"\n"
            "For  Verb# or Name#=33  Noun#=200  Object#=0\n"
            "Verb#= 33  StartIndex= 1 EndIndex= 3\n"
            "\n"
            "Considering CMD #2 GET LAMP ANY\n"
            "NOT Token #0 1 parameters 3  \n"
            "Token #0 1 parameters 3  \n"
            "OR\n"
            "Token #5 0 parameters  \n"
            "Token #148 1 parameters 2  \n"
            "Message two.\n"
            "Token #159 2 parameters 3 -4  \n"
            "Token #171 0 parameters  \n");
}

TEST(Interpreter, TheTraceShowsRedirections) {
  LoadedGame g(StandardWorld());
  g.File(kGet, {Command("GET", "ANY", "ANY", {T("DO_REDIRECT")}), Command("DROP", "NOUN", "ANY", {}, 2000 + kDrop)});
  g.File(kDrop, {Command("DROP", "KEY", "ANY", Say(1))});
  GetLamp(g);
  g.world().flags[0] = true;
  g.Run();
  // DROP's only record is the third one filed, hence start and end 3. It asks for KEY while the
  // noun is still LAMP, so no further command is listed.
  EXPECT_EQ(g.Shown(),
            "For  Verb\"GET\"  Noun \"LAMP\"  Object \"\"\n"
            "For  Verb# or Name#=33  Noun#=200  Object#=0\n"
            "Verb#= 33  StartIndex= 1 EndIndex= 2\n"
            "\n"
            "Considering CMD #1 GET ANY ANY\n"
            "Token #127 0 parameters  \n"
            "Re-Directing to DROP LAMP ANY\n"
            "Verb# = 41  Start = 3  End = 3\n");
}

TEST(Interpreter, TheTraceIsReadOnceACall) {
  LoadedGame g(StandardWorld());
  // Setting flag 0 in the middle of a call leaves the rest of that call untraced, though the flag
  // itself stays set afterwards.
  g.File(kGet, {Command("GET", "ANY", "ANY", Stream({{T("DO_FLAG_SET"), 0}, Say(1)}))});
  GetLamp(g);
  g.Run();
  EXPECT_EQ(g.Shown(), "Message one.\n");
  EXPECT_TRUE(g.world().flags[0]);
}

}  // namespace
}  // namespace yol::testing::metacommands
