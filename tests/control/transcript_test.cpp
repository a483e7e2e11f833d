// --transcript: the session as it was shown, through the binary on a pipe.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/files.h"
#include "support/player_process.h"
#include "support/test_game.h"

namespace yol::testing {
namespace {

// A hall with a 40-line description (a page pause at every LOOK), a lamp,
// and 50 lines of instructions.
TestGame PagedGame() {
  std::vector<std::string> description;
  for (int k = 1; k <= 40; ++k) description.push_back("Hall line " + std::to_string(k) + ".");
  TestGame game = OneRoomGame(description);
  const int hall = kFirstRoom;
  game.AddNoun("LAMP", "A brass lamp.", hall);
  std::vector<std::string> instructions;
  for (int k = 1; k <= 50; ++k) instructions.push_back("Instruction " + std::to_string(k) + ".");
  game.instructions = instructions;
  return game;
}

// The first place where two texts differ, with a little of each after it.
std::string FirstDifference(const std::string& a, const std::string& b) {
  std::size_t at = 0;
  while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
  if (at == a.size() && at == b.size()) return "";
  return "at byte " + std::to_string(at) + ": [" + a.substr(at, 60) + "] against [" + b.substr(at, 60) + "]";
}

// Played with editing keys, the transcript holds what the same lines typed
// cleanly show: the typed lines as entered (a shortcut's text, a line past
// 80 characters, a "-"), no backspace or escape byte, and no pause (the one
// before the clear at the instructions' end is left out); a second session
// is appended.
TEST(Transcript, IsThePlayAsShownWithoutEditingOrPauses) {
  GameSession session(PagedGame());
  const std::string long_line = std::string(90, 'X');
  const std::string edited = "Y\n\nLOOX\bK\nGET LAMPP\b\n\x1b;LAMP\nLOO\bOK\n" + long_line + "\n-WAIT\n";
  const std::string clean = "Y\n\nLOOK\nGET LAMP\nGET LAMP\nLOOK\n" + long_line + "\n-WAIT\n";
  const auto transcript = session.directory() / "play.txt";
  const RunResult played = session.Play(edited, {"--no-pause", "--transcript", transcript.string()});
  ASSERT_EQ(played.exitCode, 0) << played.errors;
  ASSERT_NE(played.output.find('\b'), std::string::npos) << "the editing is not in the play";

  const RunResult shown = session.Play(clean, {"--no-pause"});
  std::string expected = shown.output;
  const std::string pause = "\n                    -- Hit <RETURN> to continue --\n\n";
  const auto at = expected.find(pause);
  ASSERT_NE(at, std::string::npos);
  expected.erase(at, pause.size());
  EXPECT_EQ(expected.find("Hit <RETURN>"), std::string::npos);
  const std::string text = ReadBytes(transcript);
  EXPECT_EQ(FirstDifference(text, expected), "");
  EXPECT_NE(text.find("What Now? GET LAMP\n"), std::string::npos);
  EXPECT_NE(text.find("What Now? " + long_line + "\n"), std::string::npos);
  EXPECT_NE(text.find("What Now? UP\n"), std::string::npos);

  session.Play(edited, {"--no-pause", "--transcript=" + transcript.string()});
  EXPECT_EQ(FirstDifference(ReadBytes(transcript), expected + expected), "");
}

// The key chart's pause is not transcribed, nor what is typed at a pause.
TEST(Transcript, TheKeyChartWithoutItsPause) {
  GameSession session(OneRoomGame());
  const auto transcript = session.directory() / "play.txt";
  const RunResult played = session.Play("?NOT KEPT\n", {"--transcript", transcript.string()});
  ASSERT_EQ(played.exitCode, 0) << played.errors;
  const std::string text = ReadBytes(transcript);
  EXPECT_NE(text.find("What Now? EXPLAIN KEYS\n"), std::string::npos) << text;
  EXPECT_NE(text.find("│INVENTORY│  LOOK   │"), std::string::npos) << text;
  EXPECT_EQ(text.find("Hit <RETURN>"), std::string::npos) << text;
  EXPECT_EQ(text.find("NOT KEPT"), std::string::npos) << text;
  EXPECT_NE(text.find("└─────────┴─────────┘\n\n\nYou are in a hall.\n"), std::string::npos) << text;
}

// The protocol for programs has the same transcript as the plain console:
// the session writes it, whatever the front end.
TEST(Transcript, IsTheSameThroughTheProtocolForPrograms) {
  GameSession session(OneRoomGame());
  const auto plain = session.directory() / "plain.txt";
  const auto json = session.directory() / "json.txt";
  session.Play("LOOK\nGET LAMP\n", {"--transcript", plain.string()});
  const RunResult run = RunPlayer({"--json", "--no-delay", "--seed", "1", "--transcript", json.string(), "TEST"},
                                  "{\"type\":\"line\",\"text\":\"look\"}\n{\"type\":\"line\",\"text\":\"get lamp\"}\n",
                                  session.directory());
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_NE(ReadBytes(json).find("What Now? LOOK\n\nYou are in a hall.\n"), std::string::npos) << ReadBytes(json);
  EXPECT_EQ(FirstDifference(ReadBytes(json), ReadBytes(plain)), "");
}

// A transcript that cannot be written stops the game before play, in one
// line, with nothing played.
TEST(Transcript, AFileThatCannotBeWrittenStopsBeforePlay) {
  GameSession session(OneRoomGame());
  const RunResult run = session.Play("LOOK\n", {"--transcript", (session.directory() / "no" / "such").string()});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.output, "");
  EXPECT_EQ(run.errors.rfind("yol: cannot write the transcript to ", 0), 0u) << run.errors;
  EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << run.errors;
}

}  // namespace
}  // namespace yol::testing
