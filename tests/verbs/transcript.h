// Transcript tables for the built-in verbs: a game is played with one typed
// line per row, and each row's answer is compared line for line.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/player_process.h"
#include "support/screen_text.h"
#include "support/test_game.h"

namespace yol::testing {

struct Exchange {
  std::string typed;
  std::vector<std::string> answer;  // the lines after the parser's empty line; "" is an empty line
};

// The answer lines of each turn: what follows the echoed line and the empty
// line the parser writes, up to the empty line before the next prompt.
inline std::vector<std::vector<std::string>> AnswerLines(const std::string& output) {
  std::vector<std::vector<std::string>> answers;
  const std::vector<std::string> turns = SplitTurns(output);
  for (std::size_t t = 1; t + 1 < turns.size(); ++t) {
    std::vector<std::string> lines = CutAtLineEnds(turns[t], "\n");
    // The echoed line, the parser's empty line, and the prompt's empty line.
    if (!lines.empty()) lines.erase(lines.begin());
    if (!lines.empty() && lines.front().empty()) lines.erase(lines.begin());
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    answers.push_back(lines);
  }
  return answers;
}

// Plays the rows in order in one session and checks every answer.
inline void ExpectTranscript(const TestGame& game, const std::vector<Exchange>& rows) {
  std::string input;
  for (const Exchange& row : rows) input += row.typed + "\n";
  const RunResult run = GameSession(game).Play(input);
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  const auto answers = AnswerLines(run.output);
  ASSERT_EQ(answers.size(), rows.size()) << run.output;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(answers[i], rows[i].answer) << "row " << i + 1 << ": " << rows[i].typed;
  }
}

}  // namespace yol::testing
