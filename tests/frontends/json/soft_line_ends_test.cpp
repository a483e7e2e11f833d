// Soft line ends through the real player: a line end inside a paragraph of a
// game text (its line filled to the game's own width, the next line going
// on with a word) ends a text event marked "soft"; every other line end is
// hard, and the plain console's bytes do not change.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/player_process.h"
#include "support/test_game.h"

namespace yol::testing {
namespace {

struct Line {
  std::string text;
  bool soft;  // the line end after it
};

// The player's --json events for one look at the game's first room, and
// its --plain output for the same.
struct Played {
  std::string events;
  std::string plain;
};

Played PlayRoom(const std::vector<Line>& lines) {
  std::vector<std::string> description;
  for (const Line& line : lines) description.push_back(line.text);
  TestGame game = OneRoomGame(description);
  GameSession session(game);
  const std::vector<std::string> args = {"--json", "--no-delay", "--seed", "1", game.name()};
  const RunResult json = RunPlayer(args,
                                   R"({"type":"line","text":"LOOK"})"
                                   "\n",
                                   session.directory());
  return {json.output, session.Play("LOOK\n").output};
}

// True when some text event ends with the line and its line end, marked soft.
bool EndsSoftEvent(const std::string& events, const std::string& line) {
  return events.find(line + R"(\n","fg":"cyan","bg":"black","soft":true})") != std::string::npos;
}

std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(SoftLineEnds, OnlyALineFilledToTheGamesWidthAndGoingOnEndsSoftly) {
  struct Case {
    const char* name;
    std::vector<Line> lines;  // the room's text; its longest line is the game's width
  };
  const std::vector<Case> cases = {
      {"a filled line, then a word that would not fit: soft",
       {{"This line is exactly forty characters ok", true}, {"and this one is short.", false}}},
      {"a short line, before a word that would have fitted: hard",
       {{"This line is exactly forty characters ok", true},
        {"short, then", false},
        {"a long next line reaching to forty chars", false}}},
      {"before an indented line: hard",
       {{"This line is exactly forty characters ok", false}, {"  an indented line", false}}},
      {"before an empty line: hard",
       {{"This line is exactly forty characters ok", false}, {"", false}, {"After the gap.", false}}},
      {"the last line of a text: hard", {{"This line is exactly forty characters ok", false}}},
      {"a game laid at 68 columns fills its lines to 68, not to 80",
       {{"A text laid at seventy columns fills each of its lines to about here", true},
        {"and then a word that would fit within eighty, but not sixty-eight", true},
        {"columns,", false},
        {"and a short line.", false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Played played = PlayRoom(c.lines);
    std::size_t softs = 0;
    std::string plain_text;
    for (const Line& line : c.lines) {
      EXPECT_EQ(EndsSoftEvent(played.events, line.text), line.soft) << line.text;
      softs += line.soft ? 2 : 0;  // the room is described twice: on arrival and by LOOK
      plain_text += line.text + "\n";
    }
    // No prompt, echo or message of the player's ends softly.
    EXPECT_EQ(Count(played.events, R"("soft":true)"), softs) << played.events;
    // The 80-column consoles show the lines as they are.
    EXPECT_NE(played.plain.find(plain_text), std::string::npos) << played.plain;
  }
}

TEST(SoftLineEnds, MiretonsVillageGreenIsOneParagraph) {
  // MIRETON as the build compiles it for installing.
  const std::filesystem::path game =
      std::filesystem::path(YOL_BINARY).parent_path() / "installed-games" / "mireton" / "MIRETON";
  TempDir dir;
  std::string input;
  for (const char* line : {"", "N", "NORTH"}) input += std::string(R"({"type":"line","text":")") + line + "\"}\n";
  const RunResult run = RunPlayer({"--json", "--no-delay", "--seed", "1", game.string()}, input, dir.path());
  // The three lines as the compiler laid them out: two soft line ends, then
  // the paragraph's own.
  EXPECT_TRUE(
      EndsSoftEvent(run.output, "What was once the village green is a sodden meadow ringed by empty cottages. A"));
  EXPECT_TRUE(
      EndsSoftEvent(run.output, "smithy stands to the east, the chapel to the north, and a plank walk leads west"));
  EXPECT_NE(run.output.find(R"("text":"to the water.\n)"), std::string::npos) << run.output;
  EXPECT_FALSE(EndsSoftEvent(run.output, "to the water."));
}

}  // namespace
}  // namespace yol::testing
