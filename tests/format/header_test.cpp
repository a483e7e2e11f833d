#include <gtest/gtest.h>

#include <optional>

#include "format/format_error.h"
#include "format/header.h"
#include "support/files.h"

namespace yol {
namespace {

GameHeader SampleHeader() {
  GameHeader h;
  h.startRoom = 3;
  h.treasureRoom = 4;
  h.resurrectionRoom = 2;
  h.maxLives = 2;
  h.maxScore = 150;
  h.roomCount = 4;
  h.lastNoun = 201;
  h.lastCreature = 300;
  h.commandCount = 2;
  h.carriedCount = 1;
  h.wornCount = 0;
  h.intro = {1, 3};
  // Questions and answers are numbered from 1; slot 0 keeps its default and must still compare
  // equal after a round trip.
  for (int k = 1; k <= kMaxQuestions; ++k) {
    h.questions[k].CutFrom("QUESTION " + std::to_string(k));
    h.answers[k] = "ANSWER";
  }
  h.hasCommands = true;
  h.commandStart.fill(0);
  // An end below its start marks a verb without metacommands. Slot 33 runs from 1 to 2 and so
  // covers both commands of commandCount.
  h.commandEnd.fill(-1);
  h.commandStart[33] = 1;
  h.commandEnd[33] = 2;
  for (auto& s : h.verbSynonyms) s = "none";
  h.verbSynonyms[56] = " XYZZY PLUGH ";
  h.messages[1] = {4, 1};
  h.messages[250] = {5, 2};
  h.roomTexts = {{{7, 1}, {}, {}}, {{8, 2}, {9, 1}, {}}, {{}, {}, {10, 1}}};
  h.nounTexts = {{{11, 1}, {}, {}, {}, {}, {}}, {{}, {}, {}, {12, 1}, {}, {13, 1}}};
  h.creatureTexts = {{14, 1}};
  return h;
}

TEST(Header, RoundTripsThroughItsText) {
  const GameHeader h = SampleHeader();
  const std::string text = FormatHeader(h);
  EXPECT_EQ(ParseHeader(text, "GAME.DA1"), h);
  EXPECT_EQ(FormatHeader(ParseHeader(text, "GAME.DA1")), text);
}

TEST(Header, ReadsLineFeedEndsNumbersWithTrailingTextAndCutsLongLines) {
  std::string text = FormatHeader(SampleHeader());
  // Erasing the CR leaves its LF at the same position, so the next search goes on from there
  // without skipping a line end.
  for (auto at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at)) text.erase(at, 1);
  // Replaces one character only, which works because the sample's start room is the single digit
  // 3.
  text.replace(0, 1, "   3 start room");  // leading blanks skipped, the rest ignored
  const std::string long_question(100, 'Q');
  // The line feed in the search text keeps "QUESTION 10" from matching. It also stays in place
  // when the ten characters before it are replaced.
  const auto q = text.find("QUESTION 1\n");
  text.replace(q, 10, long_question);
  const GameHeader h = ParseHeader(text, "GAME.DA1");
  EXPECT_EQ(h.startRoom, 3);
  EXPECT_EQ(h.questions[1], std::string(80, 'Q'));
  EXPECT_EQ(h.answers[1], "ANSWER");  // the next value still comes from the next line
}

// A number line read the quick way (digits and the line's end) and every
// other way give the same numbers and the same refusals.
TEST(Header, ReadsEveryFormOfANumberLineAlike) {
  struct Case {
    const char* line;
    std::optional<Int16> value;  // nothing: refused
  };
  const Case cases[] = {
      {"-32768", -32768},
      {"32767", 32767},
      {"0", 0},
      {"-0", 0},
      {"007", 7},
      {"00000000012", 12},
      {"+5", 5},
      {" \t5", 5},
      {"5 rooms", 5},
      {"32768", std::nullopt},
      {"-32769", std::nullopt},
      {"123456", std::nullopt},
      {"-", std::nullopt},
      {"x5", std::nullopt},
  };
  const std::string good = FormatHeader(SampleHeader());
  for (const Case& c : cases) {
    const std::string text = testing::WithLineReplaced(good, 2, c.line);
    if (c.value) {
      EXPECT_EQ(ParseHeader(text, "GAME.DA1").treasureRoom, *c.value) << c.line;
    } else {
      EXPECT_THROW(ParseHeader(text, "GAME.DA1"), FormatError) << c.line;
    }
  }
}

TEST(Header, OnlyAnExactTrueMarkLoadsTheMetacommandIndex) {
  for (const char* mark : {"true", "FALSE", "TRUE "}) {
    GameHeader h = SampleHeader();
    h.hasCommands = false;
    std::string text = FormatHeader(h);
    // Five characters are replaced, so the CR LF after the mark survives and the following lines
    // keep their places.
    text.replace(text.find("FALSE\r\n"), 5, mark);
    const GameHeader read = ParseHeader(text, "GAME.DA1");
    EXPECT_FALSE(read.hasCommands) << mark;
    EXPECT_EQ(read.verbSynonyms[56], " XYZZY PLUGH ") << mark;
  }
}

struct BadHeaderCase {
  const char* name;
  int line;                // the header line to replace (1-based)
  const char* replacement;
  const char* problem;     // a piece of the message
};

TEST(Header, RefusesDamagedHeadersNamingTheFileAndTheLine) {
  // The room, noun and creature rows go one past the highest number allowed, and 40000 is above
  // the 16-bit maximum of 32767.
  const BadHeaderCase cases[] = {
      {"non-numeric start room", 1, "three", "line 1: expected a number"},
      {"too many rooms", 6, "200", "line 6: highest room number 200 is above 199"},
      {"too many nouns", 7, "300", "line 7: highest noun number 300 is above 299"},
      {"too many creatures", 8, "400", "line 8: highest creature number 400 is above 399"},
      {"too many metacommands", 9, "401", "line 9: number of metacommands 401"},
      {"negative metacommands", 9, "-1", "line 9: number of metacommands -1"},
      {"number out of 16 bits", 2, "40000", "line 2: number out of range"},
      {"empty numeric line", 4, "", "line 4: expected a number"},
  };
  const std::string good = FormatHeader(SampleHeader());
  for (const auto& c : cases) {
    const std::string text = testing::WithLineReplaced(good, c.line, c.replacement);
    try {
      ParseHeader(text, "GAME.DA1");
      // Reached only when nothing was thrown. An exception of another type is not caught here, and
      // GoogleTest reports it as a failure.
      ADD_FAILURE() << c.name << ": accepted";
    } catch (const FormatError& e) {
      EXPECT_EQ(e.file(), "GAME.DA1") << c.name;
      EXPECT_NE(std::string(e.what()).find(c.problem), std::string::npos) << c.name << ": " << e.what();
    }
  }
}

TEST(Header, RefusesAHeaderThatEndsEarly) {
  const std::string good = FormatHeader(SampleHeader());
  // Tries an empty text, one cut after a third, and one that lacks just its last four characters.
  for (std::size_t cut : {std::size_t{0}, good.size() / 3, good.size() - 4}) {
    EXPECT_THROW(ParseHeader(good.substr(0, cut), "GAME.DA1"), FormatError) << cut;
  }
}

}  // namespace
}  // namespace yol
