#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <fstream>
#include <functional>
#include <random>

#include "console/input.h"
#include "control/turn_loop.h"
#include "parser/parser_world.h"
#include "parser/prepare_line.h"
#include "parser/sentence.h"
#include "support/files.h"
#include "support/player_process.h"
#include "support/test_game.h"

namespace yol::testing {
namespace {

TestGame HallWithLamp() {
  TestGame game = OneRoomGame();
  game.AddNoun("LAMP", "A lamp is here.", 2);
  return game;
}

// The closing report of a game with one room, seen, and with no saves or restores. The possible
// score stays 0 even when points were earned, since the bonus for the order form is not part of
// it.
std::string Report(int turns, int score) {
  return "You have seen 1 locations (out of 1), in " + std::to_string(turns) + " turns.\n" + "Your score is " +
         std::to_string(score) + " out of a possible 0 points.\n" +
         "(This game was saved 0 times and restored 0 times.)\n";
}

// THEN and AND divide only as whole words with blanks around them, so BAND, ANDREW and THENCE stay
// in one piece. A divider at the start or end of the line leaves an empty sentence: "N AND " gives
// "N" and "".
TEST(CutSentence, ALineIsCutAtTheFirstThenOrAnd) {
  struct Case {
    const char* line;
    std::vector<std::string> sentences;
  };
  const Case cases[] = {
      {"N AND E THEN S", {"N", "E", " S"}},  // after THEN the rest starts with a blank
      {"N THEN E AND S", {"N", " E", "S"}},
      {"GET LAMP", {"GET LAMP"}},
      {" AND N", {"", "N"}},
      {"N AND ", {"N", ""}},
      {"BAND ANDREW THENCE", {"BAND ANDREW THENCE"}},
  };
  for (const Case& c : cases) {
    ParserWorld w;
    w.game.turn.remainingLine.CutFrom(c.line);
    std::vector<std::string> cut;
    // CutSentence itself sets moreSentences, so it must run once before the flag is tested. The
    // limit of 10 makes a cut that never finishes fail the comparison instead of hanging the test.
    do {
      cut.push_back(CutSentence(w.game).str());
    } while (w.game.turn.moreSentences && cut.size() < 10);
    EXPECT_EQ(cut, c.sentences) << c.line;
    // severalSentences describes the whole line: it is still set after the last cut, when
    // moreSentences is already false.
    EXPECT_EQ(w.game.turn.severalSentences, c.sentences.size() > 1) << c.line;
  }
}

// Four sentences, as the comma divides like AND does. Each costs a move even when the game refuses
// it, as SHOW LAMP and both GETs are here; BRIEF adds only an empty line.
TEST(TurnLoop, EverySentenceOfALineIsPlayedInTurnAndCountsAMove) {
  const RunResult run = GameSession(HallWithLamp()).Play("show lamp and get then brief, get\n");
  const auto turns = SplitTurns(run.output);
  ASSERT_EQ(turns.size(), 3u) << run.output;
  EXPECT_EQ(turns[1],
            "SHOW LAMP AND GET THEN BRIEF, GET\n\n"
            "Sorry, you can't do that....\n\n"
            "You need to specify a noun!\n\n\n"
            "You need to specify a noun!\n\n");
  EXPECT_EQ(turns[2], "\n" + Report(4, 0));
}

// SHOW LAMP is the only sentence that counts. EXAMINE XYZZY fails, so the GET after it is never
// played and its complaint about a missing noun does not appear; GET XYZZY fails on a line of its
// own.
TEST(TurnLoop, AFailedSentenceEndsTheLineAndCostsNoMove) {
  const RunResult run = GameSession(HallWithLamp()).Play("SHOW LAMP AND EXAMINE XYZZY AND GET\nGET XYZZY\n");
  const auto turns = SplitTurns(run.output);
  ASSERT_EQ(turns.size(), 4u) << run.output;
  EXPECT_EQ(turns[1],
            "SHOW LAMP AND EXAMINE XYZZY AND GET\n\n"
            "Sorry, you can't do that....\n\n"
            "You see nothing unusual.\n\n");
  EXPECT_EQ(turns[2], "GET XYZZY\n\nI don't understand XYZZY as a noun.\n\n");
  EXPECT_EQ(turns[3], "\n" + Report(1, 0));
}

TEST(TurnLoop, AQuitSentenceThatFailsToParseDoesNotEndTheGame) {
  // The parser complains and the sentence has no effect: no question, no
  // report, the next prompt follows.
  const RunResult run = GameSession(HallWithLamp()).Play("QUIT FOO\nQ LAMP XYZZY\nBRIEF\n");
  const auto turns = SplitTurns(run.output);
  ASSERT_EQ(turns.size(), 5u) << run.output;
  EXPECT_EQ(turns[1], "QUIT FOO\n\nI don't understand FOO as a noun.\n\n");
  EXPECT_EQ(turns[2], "Q LAMP XYZZY\n\nI don't understand XYZZY as a preposition\n\n");
  // The one move is BRIEF's, which also shows that the game went on after both QUIT lines.
  EXPECT_EQ(turns[4], "\n" + Report(1, 0));
}

TEST(TurnLoop, AgainRepeatsTheWholeLineAndNeverRunsAway) {
  const char* const answer = "\nSorry, you can't do that....\n\nYou need to specify a noun!\n\n";
  for (const char* again : {"AGAIN", "G"}) {
    const RunResult run = GameSession(HallWithLamp()).Play(std::string("SHOW LAMP AND GET\n") + again + "\n");
    const auto turns = SplitTurns(run.output);
    ASSERT_EQ(turns.size(), 4u) << run.output;
    EXPECT_EQ(turns[2], again + std::string("\n") + answer);
    // Two moves for the typed line and two for its repetition; AGAIN or G costs none itself.
    EXPECT_EQ(turns[3], "\n" + Report(4, 0));
  }
  // A repetition inside the line holds the same AGAIN: it runs once.
  const RunResult run = GameSession(HallWithLamp()).Play("GET AND AGAIN\nG\n");
  EXPECT_FALSE(run.timedOut);
  const auto turns = SplitTurns(run.output);
  ASSERT_EQ(turns.size(), 4u) << run.output;
  const std::string twice = "\nYou need to specify a noun!\n\nYou need to specify a noun!\n\n";
  EXPECT_EQ(turns[1], "GET AND AGAIN\n" + twice);
  // G repeats that line; the AGAIN inside it is a second repetition and
  // ends the line.
  EXPECT_EQ(turns[2], "G\n\nYou need to specify a noun!\n\n");
  // Nothing to repeat at the start: the remembered line is a blank.
  const auto first = SplitTurns(GameSession(HallWithLamp()).Play("AGAIN\n").output);
  ASSERT_GE(first.size(), 2u);
  EXPECT_EQ(first[1], "AGAIN\n\nEh?\n\n");
}

// The points are given each time the form is asked for, so two requests make 20, and neither
// counts as a move.
TEST(TurnLoop, PrintOrderFormGivesTenPointsWithOrWithoutTheFile) {
  // The room is described after the points, as after LOOK.
  const std::string bonus = "\nYou just received 10 extra points for printing the order form.\n\n";
  // Compares only the beginning of a turn and then looks for the room's description anywhere in
  // it, so the text between the two is left open.
  const auto starts = [](const std::string& text, const std::string& start) {
    return text.substr(0, start.size()) == start && text.find("You are in a hall.") != std::string::npos;
  };
  {
    GameSession session(HallWithLamp());
    const RunResult run = session.Play("print order form\nPRINT ORDER FORM\n");
    const auto turns = SplitTurns(run.output);
    ASSERT_EQ(turns.size(), 4u) << run.output;
    EXPECT_TRUE(starts(turns[1],
                       "PRINT ORDER FORM\n"
                       "THE ORDER FORM FILE (ORDERFRM.QLN) IS NOT ON THE DISK.\n"
                       "Write or call Marrowvale for information on ordering the\n"
                       "Quillorn (QLN) and its associated Adventure games.\n" +
                           bonus))
        << turns[1];
    EXPECT_EQ(turns[3], "\n" + Report(0, 20));
  }
  {
    GameSession session(HallWithLamp());
    // The lower-case name must be found as ORDERFRM.QLN. The form is shown up to and including its
    // END OF FILE line, and the same lines go to the printer file TEST.PRN with CR LF line ends.
    std::ofstream(session.directory() / "orderfrm.qln", std::ios::binary)
        << "ORDER FORM\r\nName: ____\r\n--- END OF FILE ---\r\nnot printed\r\n";
    const RunResult run = session.Play("PRINT ORDER FORM\n");
    const auto turns = SplitTurns(run.output);
    ASSERT_EQ(turns.size(), 3u) << run.output;
    EXPECT_TRUE(starts(turns[1], "PRINT ORDER FORM\nORDER FORM\nName: ____\n--- END OF FILE ---\n" + bonus))
        << turns[1];
    EXPECT_EQ(turns[2], "\n" + Report(0, 10));
    EXPECT_EQ(ReadBytes(session.directory() / "TEST.PRN"), "ORDER FORM\r\nName: ____\r\n--- END OF FILE ---\r\n");
  }
}

// An order form that cannot be read is taken for a missing one, without
// waiting on a FIFO or reading through a link (which would also copy what
// it points to into the printer file): the game goes on, and standard error
// says why after it.
TEST(TurnLoop, AnOrderFormThatCannotBeReadIsTakenForMissingAndPlayGoesOn) {
  TempDir elsewhere;
  WriteBytes(elsewhere.path() / "secret", "root:x:0:0:secret\r\n");
  struct Case {
    const char* kind;
    std::function<bool(const std::filesystem::path&)> make;  // false when it cannot be made here
  };
  const Case cases[] = {
      {"a FIFO", [](const auto& path) { return ::mkfifo(path.c_str(), 0600) == 0; }},
      {"a directory", [](const auto& path) { return std::filesystem::create_directory(path); }},
      {"a symbolic link",
       [&](const auto& path) {
         std::filesystem::create_symlink(elsewhere.path() / "secret", path);
         return true;
       }},
      {"a device", [](const auto& path) { return ::mknod(path.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    GameSession session(HallWithLamp());
    if (!c.make(session.directory() / "ORDERFRM.QLN")) continue;  // no devices made without the right
    const RunResult run = session.Play("PRINT ORDER FORM\nLOOK\n");
    EXPECT_FALSE(run.timedOut);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.errors, "yol: ORDERFRM.QLN: not printed (it is " + std::string(c.kind) + ", not a regular file)\n");
    const auto turns = SplitTurns(run.output);
    ASSERT_EQ(turns.size(), 4u) << run.output;
    EXPECT_EQ(turns[1].find("PRINT ORDER FORM\nTHE ORDER FORM FILE (ORDERFRM.QLN) IS NOT ON THE DISK.\n"), 0u)
        << turns[1];
    EXPECT_EQ(turns[2].find("LOOK\n"), 0u) << turns[2];
    EXPECT_EQ(turns[3], "\n" + Report(1, 10));
    EXPECT_EQ(run.output.find("secret"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(session.directory() / "TEST.PRN"));
  }
}

TEST(TurnLoop, AColorsLineBypassesTheParserAndCountsNoMove) {
  const RunResult run = GameSession(HallWithLamp()).Play("colors\nCOLORS WHITE ON BLUE\n");
  const auto turns = SplitTurns(run.output);
  ASSERT_EQ(turns.size(), 4u) << run.output;
  for (int turn : {1, 2}) {
    EXPECT_EQ(turns[turn].find("I don't understand"), std::string::npos) << turns[turn];
    EXPECT_NE(turns[turn].find("You are in a hall."), std::string::npos) << turns[turn];
  }
  EXPECT_EQ(turns[3], "\n" + Report(0, 0));
}

// The player starts in room 2, so the flag holds from the beginning, yet it takes effect only once
// a sentence has been played: GET still gets its answer. The rest of that line and the second
// typed line are then never used.
TEST(TurnLoop, AWinningOrDeadlyRoomEndsThePlayAfterTheSentence) {
  for (bool wins : {true, false}) {
    TestGame game = HallWithLamp();
    (wins ? game.Room(2).winsGame : game.Room(2).killsPlayer) = true;  // no lives to give back
    const RunResult run = GameSession(game).Play("GET AND BRIEF\nBRIEF\n");
    EXPECT_EQ(run.exitCode, 0);
    const auto turns = SplitTurns(run.output);
    ASSERT_EQ(turns.size(), 2u) << run.output;  // no second prompt
    const std::string start = "GET AND BRIEF\n\nYou need to specify a noun!\n";
    EXPECT_EQ(turns[1].substr(0, start.size()), start) << turns[1];
    EXPECT_EQ(turns[1].find("BRIEF\n\n\n"), std::string::npos);  // the rest of the line is dropped
  }
}

// The seed is fixed, so every run types the same bytes and a failure can be repeated.
TEST(TurnLoop, LinesOfArbitraryBytesNeverCrashOrHang) {
  // Random bytes of every value, in lines of every length, and one line far
  // longer than any line the player keeps: the game plays them and ends.
  std::mt19937 random(4);
  std::string input;
  for (int line = 0; line < 300; ++line) {
    const int length = static_cast<int>(random() % 200);
    for (int i = 0; i < length; ++i) {
      const char c = static_cast<char>(random() % 256);
      // Both line-end characters are left out, so each pass adds exactly one line.
      if (c != '\n' && c != '\r') input.push_back(c);
    }
    input.push_back('\n');
  }
  input += std::string(200000, 'A') + " AND , ; THEN \n";
  const RunResult run = GameSession(HallWithLamp()).Play(input);
  EXPECT_FALSE(run.timedOut);
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  // The report is the last thing a finished game prints, so finding it shows that the play came to
  // its usual end.
  EXPECT_NE(run.output.find("(This game was saved 0 times and restored 0 times.)"), std::string::npos);
}

// One world serves all rounds, so what the parser remembers from one line is still there for the
// next. The two LAMPs, told apart only by adjective, and a TROLL that shares OLD with one of them
// give it ambiguous names to settle.
TEST(TurnLoop, TheParserTakesAnyLineInProcess) {
  ParserWorld w;
  w.AddNoun("LAMP", 2, "OLD", " LAMP LIGHT 'S ");
  w.AddNoun("LAMP", 2, "NEW");
  w.AddCreature("TROLL", 2, "OLD");
  std::mt19937 random(7);
  const std::string alphabet = "LAMP OLD NEW TROLL IT AND THEN PUT IN , ; ' 12 GET TAKE THE ";
  for (int round = 0; round < 3000; ++round) {
    std::string typed;
    const int length = static_cast<int>(random() % 120);
    for (int i = 0; i < length; ++i) {
      // Even rounds type any byte. Odd rounds pick single characters, not words, from the
      // alphabet, which makes names, blanks and dividers far more likely.
      typed.push_back(round % 2 == 0 ? static_cast<char>(random() % 256) : alphabet[random() % alphabet.size()]);
    }
    w.game.turn.remainingLine = TakeAddressee(w.game, CleanUpLine(LineText::Cut(typed)));
    // A round that ended in InputEnded can leave moreSentences set, so both flags and the previous
    // verb are put back before a new line is cut.
    w.game.turn.severalSentences = false;
    w.game.turn.moreSentences = false;
    w.game.parser.previousVerb = " ";
    try {
      for (int sentences = 0; sentences < 81; ++sentences) {
        ParseSentence(w.game, CutSentence(w.game));
        w.game.parser.previousVerb = w.game.parser.command.verb;
        if (!w.game.turn.moreSentences) break;
        // If sentences are still left after the 81st, the cutting is taken to be endless and the
        // test fails, showing the line.
        ASSERT_LT(sentences, 80) << typed;
      }
    } catch (const InputEnded&) {
      // A Which question with nothing left to read.
    }
    w.TakeShown();
  }
}

}  // namespace
}  // namespace yol::testing
