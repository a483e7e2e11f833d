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
//
// The file is read once for its checks and the player's input, and again a
// step at a time as the transcript comes, so that a walkthrough of millions
// of lines is checked in little memory.
#pragma once

#include <deque>
#include <istream>
#include <optional>
#include <ostream>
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

// What a walkthrough checks at its end, and its mistakes, from a first
// reading of the whole file.
struct WalkthroughChecks {
  bool marked = false;  // it has ">" lines: the lines after them are expected answers
  bool expectWon = false;
  int wonLine = 0;
  std::optional<int> expectScore;
  int scoreLine = 0;
  std::vector<std::string> errors;      // "line: message" for lines that are neither
  std::vector<std::string> firstTyped;  // its first two typed lines
};

// Reads the file's checks and writes its typed lines to `input`, each ended:
// the player's input.
WalkthroughChecks ScanWalkthrough(std::istream& file, std::ostream& input);

// The steps of a walkthrough file, read one at a time as they are needed.
class WalkthroughReader {
 public:
  WalkthroughReader(std::istream& file, bool marked) : in_(file), marked_(marked) {}
  // The next step, or nothing at the end of the file.
  std::optional<WalkthroughStep> Next();

 private:
  std::istream& in_;
  bool marked_;
  int number_ = 0;                          // of the last line read
  std::optional<WalkthroughStep> pending_;  // read, its expected lines still coming
};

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
  TranscriptChecker(WalkthroughReader& steps, const WalkthroughChecks& checks, std::string file_name);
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
    // The end of the lines since the last expectation was met, joined by
    // blanks, for an expectation the game wrapped across them.
    std::string previous;
  };
  // Step k of the walkthrough, read when first asked for; null past its end.
  const WalkthroughStep* Step(std::size_t k);
  void Offer(std::string_view line);
  void Close();
  void OpenFrom(std::size_t step);
  std::string Around() const;
  std::string AnswerShown() const;

  WalkthroughReader& reader_;
  std::deque<WalkthroughStep> window_;  // the steps from the first open one on
  std::size_t base_ = 0;                // the number of window_'s first step
  const WalkthroughChecks& checks_;
  std::string file_;
  std::size_t nextTyped_ = 0;  // the next step whose echo is awaited
  std::string lastRead_;       // "line N, "TYPED"": the last typed line whose echo was seen
  std::size_t steps_ = 0, expectations_ = 0;  // met so far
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

}  // namespace yol::compiler
