// Game tests for authors: a walkthrough file of typed lines with the answers
// expected to them, checked against the transcript the player wrote.
//
//   > READ SIGN                 a line typed (">" alone types an empty line)
//   Ferry daily                 must appear in the answer to the line above
//   # a comment
//   # won                       at the end: the game was won
//   # score 100                 at the end: the final score
//
// A file without any ">" line is a plain list of typed lines. Either way the
// first lines answer the introduction's pause and the instructions question.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace yol::compiler {

struct WalkthroughStep {
  std::string typed;
  int line = 0;  // in the walkthrough file
  struct Expected {
    std::string text;
    int line = 0;
  };
  std::vector<Expected> expected;
};

struct Walkthrough {
  std::vector<WalkthroughStep> steps;
  bool expectWon = false;
  int wonLine = 0;
  std::optional<int> expectScore;
  int scoreLine = 0;
  std::vector<std::string> errors;  // "line: message" for lines that are neither
  // The player's input: every typed line, each ended.
  std::string Input() const;
};

Walkthrough ParseWalkthrough(std::string_view text);

struct WalkthroughVerdict {
  bool passed = false;
  std::string report;  // the first difference with the transcript around it, or a summary
};

// Checks the player's transcript (what it wrote with the typed lines echoed
// after their prompts) against the walkthrough; `file_name` names it in the report.
WalkthroughVerdict CheckTranscript(const Walkthrough& walkthrough, std::string_view transcript,
                                   const std::string& file_name);

}  // namespace yol::compiler
