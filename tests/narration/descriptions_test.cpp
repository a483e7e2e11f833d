#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "narration/descriptions.h"
#include "support/loaded_test_game.h"
#include "support/player_process.h"
#include "text/words.h"

namespace yol::testing {
namespace {

// One row of the marker table. A null setUp means that the line needs no variables or words, and
// shown includes the line end that the console writes.
struct MarkerCase {
  const char* name;
  const char* line;
  std::function<void(Game&)> setUp;
  const char* shown;
};

// One message line, shown as message 1 after the set-up.
std::string ShowMessageLine(const MarkerCase& c) {
  TestGame test_game = OneRoomGame({});
  const int button = test_game.AddNoun("BUTTON", "A red button.", 2);
  test_game.Noun(button).adjective = "RED";
  test_game.SetMessage(1, {c.line});
  LoadedTestGame scripted(test_game);
  scripted.game().world.currentRoom = 2;
  if (c.setUp) c.setUp(scripted.game());
  ShowDescription(scripted.game(), "MESSAGE", 1);
  return scripted.Shown();
}

void Variable(Game& g, int d, int value) { g.world.variables[d] = static_cast<Int16>(value); }
void Counter(Game& g, int d, int value) { g.world.counters[d] = static_cast<Int16>(value); }
// Fills the parser's words directly, without parsing a sentence. No noun number or adjective is
// set here, so a test that needs them must get them from the game's records.
void Sentence(Game& g, const char* verb, const char* noun, const char* preposition = "", const char* object = "") {
  g.parser.command.verb.CutFrom(verb);
  g.parser.command.noun.CutFrom(noun);
  g.parser.command.preposition.CutFrom(preposition);
  g.parser.command.object.CutFrom(object);
  g.parser.typedVerb.CutFrom(LowerCase(verb));
}

TEST(ShowDescription, ReplacesEveryMarkerOfALine) {
  const MarkerCase cases[] = {
      {"variable between words", "You have #VAR1# coins.", [](Game& g) { Variable(g, 1, 25); }, "You have 25 coins.\n"},
      {"negative variable", "Heat: #VAR1# degrees", [](Game& g) { Variable(g, 1, -3); }, "Heat: -3 degrees\n"},
      {"two variables, two digits", "#VAR1#/#VAR2#",
       [](Game& g) {
         Variable(g, 1, 7);
         Variable(g, 2, -32768);
       },
       "7/-32768\n"},
      {"two counters, same digit", "#CTR4# and #CTR4#", [](Game& g) { Counter(g, 4, 12); }, "12 and 12\n"},
      {"variables before counters", "#CTR0#-#VAR0#",
       [](Game& g) {
         Variable(g, 0, 1);
         Counter(g, 0, 2);
       },
       "2-1\n"},
      {"two digits show the second", "#VAR12#",
       [](Game& g) {
         Variable(g, 1, 11);
         Variable(g, 2, 22);
       },
       "22\n"},
      {"a blank before the digit is dropped", "[#VAR 5#]", [](Game& g) { Variable(g, 5, 5); }, "[5]\n"},
      {"marker at the very end of the line", "Score: #VAR", nullptr, "Score: \n"},
      {"digit and the end of the line", "Score: #VAR5", [](Game& g) { Variable(g, 5, 9); }, "Score: \n"},
      {"counter marker at the very end", "Turns #CTR", nullptr, "Turns \n"},
      {"a word pushed past the 80th character is cut",
       "1234567890123456789012345678901234567890123456789012345678901234567890 $NOUN$",
       [](Game& g) { Sentence(g, "GET", "ABCDEFGHIJKL"); },
       "1234567890123456789012345678901234567890123456789012345678901234567890 abcdefghi\n"},
      {"noun and verb", "You $VERB$ the $NOUN$.", [](Game& g) { Sentence(g, "PUSH", "BUTTON"); },
       "You push the button.\n"},
      {"adjective of the resolved noun", "The $ADJECTIVE$ $NOUN$ clicks.",
       [](Game& g) { Sentence(g, "PUSH", "BUTTON"); }, "The red button clicks.\n"},
      {"preposition and object", "$VERB$ $NOUN$ $PREPOSITION$ $OBJECT$",
       [](Game& g) { Sentence(g, "PUT", "COIN", "IN", "BOX"); }, "put coin in box\n"},
      {"addressed name keeps its capital", "$NAME$ says hello.", [](Game& g) { g.parser.addressedName = "Dwarf"; },
       "Dwarf says hello.\n"},
      {"missing words leave nothing", "[$NOUN$][$NAME$][$ADJECTIVE$]", [](Game& g) { Sentence(g, "LOOK", ""); },
       "[][][]\n"},
      {"an empty word joins the text around it into a later marker", "<$VE$NOUN$RB$>",
       [](Game& g) { Sentence(g, "PUSH", ""); }, "<push>\n"},
      {"a word of dollars makes a later marker", "<$NOUN$VERB$>", [](Game& g) { Sentence(g, "PUSH", "$"); },
       "<push>\n"},
      {"a dollar without a marker", "It costs $5.", [](Game& g) { Sentence(g, "BUY", "LAMP"); }, "It costs $5.\n"},
      {"no markers at all", "A plain line.", nullptr, "A plain line.\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(ShowMessageLine(c), c.shown) << c.name;
}

TestGame ThingsGame() {
  TestGame game = OneRoomGame({"A hall."});
  const int hall = kFirstRoom;
  game.AddRoom("Attic");  // no description
  game.AddNoun("LAMP", "A brass lamp.", hall);         // 200
  const int box = game.AddNoun("BOX", "A box.", hall);  // 201
  game.Noun(box).open = true;
  game.AddNoun("COIN", "A coin.", box);  // 202
  game.NounText(box).nounDescr = game.AddText({"A sturdy wooden box.", "Its lid is open."});
  game.AddCreature("CAT", "A black cat.", hall);  // 300
  return game;
}

TEST(ShowDescription, ATextOfSeveralRecordsShowsEachLine) {
  TestGame test_game = ThingsGame();
  test_game.SetMessage(3, {"One,", "two,", "#VAR0# three."});
  LoadedTestGame scripted(test_game);
  scripted.game().world.variables[0] = 3;
  ShowDescription(scripted.game(), "MESSAGE", 3);
  EXPECT_EQ(scripted.Shown(), "One,\ntwo,\n3 three.\n");
  EXPECT_EQ(scripted.game().console.linesSincePause, 3);
}

TEST(ShowDescription, WithoutTextFallsBackOnTheNumbersShortDescription) {
  struct Case {
    const char* kind;
    int number;
    const char* shown;
  };
  const Case cases[] = {
      {"PUSH_DESCR", 200, "A brass lamp.\n"},
      {"CREATURE_DESCR", 300, "A black cat.\n"},
      {"ROOM_DESCR", 3, "Sorry, I can't describe that.\n"},
      {"MESSAGE", 200, "A brass lamp.\n"},  // the fallback follows the number, not the kind
      {"MESSAGE", 7, "Sorry, I can't describe that.\n"},
      {"NO_SUCH_KIND", 300, "A black cat.\n"},
      {"NOUN_DESCR", 299, "Sorry, I can't describe that.\n"},  // beyond the last noun
  };
  for (const auto& c : cases) {
    LoadedTestGame scripted(ThingsGame());
    ShowDescription(scripted.game(), c.kind, c.number);
    EXPECT_EQ(scripted.Shown(), c.shown) << c.kind << " " << c.number;
  }
}

TEST(ShowDescription, ATextOfNoLinesShowsNothingAndNoFallback) {
  TestGame test_game = ThingsGame();
  test_game.NounText(200).pushDescr = DescriptionRange{1, 0};
  LoadedTestGame scripted(test_game);
  ShowDescription(scripted.game(), "PUSH_DESCR", 200);
  EXPECT_EQ(scripted.Shown(), "");
}

TEST(ShowDescription, AnOpenNounIsFollowedByItsContents) {
  LoadedTestGame scripted(ThingsGame());
  ShowDescription(scripted.game(), "NOUN_DESCR", 201);
  EXPECT_EQ(scripted.Shown(), "A sturdy wooden box.\nIts lid is open.\n    A coin. (in the box) \n");
  // Also after the fallback, and under any kind.
  ShowDescription(scripted.game(), "PULL_DESCR", 201);
  EXPECT_EQ(scripted.Shown(), "A box.\n    A coin. (in the box) \n");
  NounAt(scripted.game(), 201).open = false;
  ShowDescription(scripted.game(), "NOUN_DESCR", 201);
  EXPECT_EQ(scripted.Shown(), "A sturdy wooden box.\nIts lid is open.\n");
}

TEST(ShowDescription, ALongTextPausesBeforeItsTwentySecondLine) {
  TestGame test_game = ThingsGame();
  std::vector<std::string> lines;
  for (int k = 1; k <= 25; ++k) lines.push_back("Line " + std::to_string(k));
  test_game.SetMessage(1, lines);
  LoadedTestGame scripted(test_game, "\r");
  ShowDescription(scripted.game(), "MESSAGE", 1);
  std::string expected;
  for (int k = 1; k <= 21; ++k) expected += "Line " + std::to_string(k) + "\n";
  expected += "\n                    -- Hit <RETURN> to continue --\n\n";
  for (int k = 22; k <= 25; ++k) expected += "Line " + std::to_string(k) + "\n";
  EXPECT_EQ(scripted.Shown(), expected);
  EXPECT_EQ(scripted.game().console.linesSincePause, 4);
}

TEST(ShowDescription, MarkersInARoomTextFollowTheSentencePlayed) {
  TestGame test_game;
  test_game.AddRoom("Cave", {"$NAME$ hears you $VERB$ at the $ADJECTIVE$ $NOUN$ (#VAR1#)."});
  test_game.AddCreature("DWARF", "A dwarf.", 2);
  const int lamp = test_game.AddNoun("LAMP", "A lamp.", 2);
  test_game.Noun(lamp).adjective = "BRASS";
  const RunResult run = GameSession(test_game).Play("DWARF, LOOK LAMP\nLOOK\n");
  const auto turns = SplitTurns(run.output);
  ASSERT_EQ(turns.size(), 4u) << run.output;
  EXPECT_EQ(turns[1], "DWARF, LOOK LAMP\n\nDwarf hears you look at the brass lamp (0).\n  A lamp. \n  A dwarf.\n\n");
  // The plain LOOK names nobody and has no noun, so those markers leave nothing. The three blanks
  // before "(0)" are the ones that stood around the empty adjective and noun.
  EXPECT_EQ(turns[2], "LOOK\n\n hears you look at the   (0).\n  A lamp. \n  A dwarf.\n\n");
}

// The player run on a pipe: the game is started, its description file is
// cut short once the first prompt shows, and then a LOOK needs the file.
TEST(ShowDescription, ADescriptionFileThatFailsDuringPlayStopsTheProgramWithAReport) {
  GameSession session(ThingsGame());
  PlayerProcess player({"--plain", "--no-delay", "--seed", "1", "TEST"}, session.directory());
  const bool cut = player.WaitForOutput("What Now? ");
  if (cut) {
    std::filesystem::resize_file(session.directory() / "TEST.D$$", 81);  // only the empty record 0 is left
    ASSERT_TRUE(player.Type("LOOK\n"));
  }
  const RunResult run = player.Finish();
  const std::string& output = run.output;
  ASSERT_TRUE(cut) << output;
  ASSERT_FALSE(run.timedOut);
  EXPECT_EQ(run.exitCode, 1);
  const std::string& errors = run.errors;
  EXPECT_EQ(errors, "yol: TEST.D$$: record 1 cannot be read\n");
  EXPECT_TRUE(output.ends_with("What Now? LOOK\n\n")) << output;
}

}  // namespace
}  // namespace yol::testing
