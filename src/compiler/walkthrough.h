// Game tests for authors: a walkthrough file of typed lines with the answers
// expected to them, checked against the transcript the player writes.
//
//   > READ SIGN                 a line typed (">" alone types an empty line)
//   Ferry daily                 must appear in the answer to the line above
//   # a comment
//   # won                       at the end: the game was won
//   # score 100                 at the end: the final score
//
// A file without any ">" line is a plain list of typed lines. Either way the
// first lines answer the introduction's pause and the instructions question.
// A "#" line that reads like a check but is none ("# Won", "# score: 100")
// is an error, so that a misspelt check never passes a game that fails it.
#pragma once

#include <deque>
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

// Checks the player's transcript (what it writes, the typed lines echoed
// after their prompts) line by line as it comes, keeping no more of it than
// the answer being checked and the last lines, so that a walkthrough of any
// length is checked in little memory.
//
// An expected line must appear in one line of its answer, exactly (case and
// blanks as written), or across the line end where the game wrapped it (the
// line end read as one blank).
class TranscriptChecker {
 public:
  TranscriptChecker(const Walkthrough& walkthrough, std::string file_name);
  // One line of the transcript, without its line end.
  void Feed(std::string_view line);
  // The transcript has ended.
  WalkthroughVerdict Finish();
  // The first failure is known: the rest of the transcript can change nothing.
  bool Failed() const { return !report_.empty(); }
  // "file:line: the parser refused "TYPED": its answer" for each typed line
  // whose answer is one of the parser's refusals ("I don't understand ...").
  const std::vector<std::string>& Refusals() const { return refusals_; }

 private:
  struct Open {
    explicit Open(std::size_t s) : step(s) {}
    std::size_t step;
    std::size_t next = 0;  // the next expectation to find
    std::string previous;  // the line before, for an expectation the game wrapped
    bool previousUsed = true;
  };
  void Offer(std::string_view line);
  void Close();
  void OpenFrom(std::size_t step);
  std::string Around() const;
  std::string AnswerShown() const;

  const Walkthrough& w_;
  std::string file_;
  std::size_t nextTyped_ = 0;  // the next step whose echo is awaited
  std::size_t lastRead_ = 0;   // steps whose echo was seen: the last of them, plus one
  std::vector<Open> open_;
  std::deque<std::string> tail_;     // the last lines of the transcript
  std::vector<std::string> answer_;  // the answer being checked, its first and last lines
  std::size_t answerLines_ = 0;
  bool won_ = false;
  std::string score_;  // the last "Your score is" line
  std::string report_;
  std::vector<std::string> refusals_;
  std::size_t refusedStep_ = static_cast<std::size_t>(-1);  // the last step listed there
};

// Checks a whole transcript at once.
WalkthroughVerdict CheckTranscript(const Walkthrough& walkthrough, std::string_view transcript,
                                   const std::string& file_name);

}  // namespace yol::compiler
