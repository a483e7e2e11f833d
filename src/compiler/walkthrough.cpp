#include "compiler/walkthrough.h"

#include <algorithm>
#include <charconv>

#include "compiler/lexer.h"
#include "compiler/statements.h"

namespace yol::compiler {
namespace {

std::vector<std::string> SplitLines(std::string_view text) {
  const std::vector<std::string_view> lines = SourceLines(text);
  return {lines.begin(), lines.end()};
}

std::string Trimmed(std::string_view s) {
  const auto first = s.find_first_not_of(" \t");
  if (first == std::string_view::npos) return "";
  const auto last = s.find_last_not_of(" \t");
  return std::string(s.substr(first, last - first + 1));
}

// A comment whose first word is a check's, in another case or with
// punctuation: "# Won", "# won!", "# Score 100", "# score: 100".
bool LooksLikeACheck(std::string_view directive) {
  std::string word;
  for (const char ch : directive) {
    if (ch == ' ' || ch == '\t') break;
    if ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z')) word += static_cast<char>(ch | 0x20);
  }
  return word == "won" || word == "win" || word == "score";
}

}  // namespace

std::string Walkthrough::Input() const {
  std::string input;
  for (const auto& s : steps) input += s.typed + "\n";
  return input;
}

Walkthrough ParseWalkthrough(std::string_view text) {
  Walkthrough w;
  const auto lines = SplitLines(text);
  const bool marked = std::any_of(lines.begin(), lines.end(), [](const std::string& l) { return !l.empty() && l[0] == '>'; });
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const int number = static_cast<int>(k) + 1;
    const std::string& line = lines[k];
    if (!line.empty() && line[0] == '#') {
      const std::string directive = Trimmed(std::string_view(line).substr(1));
      if (directive == "won") {
        w.expectWon = true;
        w.wonLine = number;
      } else if (LooksLikeACheck(directive) && !directive.starts_with("score ")) {
        w.errors.push_back(std::to_string(number) + ": \"" + line +
                           "\" reads like a check but is none: the checks are \"# won\" and \"# score N\"");
      } else if (directive.starts_with("score ")) {
        const std::string value = Trimmed(std::string_view(directive).substr(6));
        int score = 0;
        const char* end = value.data() + value.size();
        const auto read = std::from_chars(value.data(), end, score);
        if (!value.empty() && value.size() < 7 && read.ec == std::errc() && read.ptr == end) {
          w.expectScore = score;
          w.scoreLine = number;
        } else {
          w.errors.push_back(std::to_string(number) + ": \"# score\" is followed by a number");
        }
      }
      continue;  // any other "#" line is a comment
    }
    if (!marked) {
      w.steps.push_back({line, number, {}});
      continue;
    }
    if (!line.empty() && line[0] == '>') {
      std::string typed = line.substr(1);
      if (!typed.empty() && typed[0] == ' ') typed.erase(0, 1);
      w.steps.push_back({typed, number, {}});
      continue;
    }
    const std::string expected = Trimmed(line);
    if (expected.empty()) continue;
    if (w.steps.empty()) {
      w.errors.push_back(std::to_string(number) + ": an expected answer comes after a \">\" line");
      continue;
    }
    w.steps.back().expected.push_back({expected, number});
  }
  return w;
}

namespace {

constexpr std::size_t kTailLines = 8;
constexpr std::size_t kAnswerLines = 40;  // of an answer shown: its first ones and its last

std::string Shown(const std::string& line) { return "  | " + line + "\n"; }

// The player echoes a typed line after its prompt, in capitals.
bool IsEchoOf(std::string_view line, const std::string& typed) {
  if (line.size() < typed.size()) return false;
  const std::string end = UpperAscii(line.substr(line.size() - typed.size()));
  return end == UpperAscii(typed) && (line.size() == typed.size() || line[line.size() - typed.size() - 1] == ' ');
}

}  // namespace

TranscriptChecker::TranscriptChecker(const Walkthrough& walkthrough, std::string file_name)
    : w_(walkthrough), file_(std::move(file_name)) {
  for (const auto& e : w_.errors) report_ += file_ + ":" + e + "\n";
  // The empty lines typed before the first line of words answer what the
  // game shows before its first prompt.
  std::size_t s = 0;
  for (; s < w_.steps.size() && Trimmed(w_.steps[s].typed).empty(); ++s) open_.emplace_back(s);
  nextTyped_ = s;
}

void TranscriptChecker::OpenFrom(std::size_t step) {
  open_.clear();
  answer_.clear();
  answerLines_ = 0;
  std::size_t s = step;
  open_.emplace_back(s++);
  for (; s < w_.steps.size() && Trimmed(w_.steps[s].typed).empty(); ++s) open_.emplace_back(s);
  nextTyped_ = s;
}

void TranscriptChecker::Offer(std::string_view line) {
  // What the player's parser answers a line it cannot read.
  static constexpr std::string_view kRefusals[] = {"I don't understand ", "You need a preposition and object whenever",
                                                   "Eh?", "Too many words in sentence",
                                                   "Please repeat your command again"};
  if (!open_.empty() && open_.front().step != refusedStep_ && !Trimmed(w_.steps[open_.front().step].typed).empty()) {
    for (const auto refusal : kRefusals) {
      if (!line.starts_with(refusal)) continue;
      const WalkthroughStep& step = w_.steps[open_.front().step];
      refusals_.push_back(file_ + ":" + std::to_string(step.line) + ": the parser refused \"" + Trimmed(step.typed) +
                          "\": " + std::string(line));
      refusedStep_ = open_.front().step;
      break;
    }
  }
  ++answerLines_;
  if (answer_.size() < kAnswerLines) {
    answer_.emplace_back(line);
  } else {
    // The first half stays; the second half keeps the latest lines.
    answer_.erase(answer_.begin() + kAnswerLines / 2);
    answer_.emplace_back(line);
  }
  for (auto& o : open_) {
    const auto& expected = w_.steps[o.step].expected;
    if (o.next >= expected.size()) continue;
    const std::string& e = expected[o.next].text;
    const bool here = line.find(e) != std::string_view::npos;
    const bool wrapped =
        !here && !o.previousUsed && (o.previous + " " + std::string(line)).find(e) != std::string::npos;
    if (here || wrapped) {
      ++o.next;
      o.previousUsed = true;  // the next expectation stands in a later line
    } else {
      o.previous = line;
      o.previousUsed = false;
    }
  }
}

std::string TranscriptChecker::AnswerShown() const {
  std::string text;
  for (std::size_t k = 0; k < answer_.size(); ++k) {
    if (k == kAnswerLines / 2 && answerLines_ > answer_.size()) {
      text += "  | ... (" + std::to_string(answerLines_ - answer_.size()) + " lines)\n";
    }
    text += Shown(answer_[k]);
  }
  return text;
}

std::string TranscriptChecker::Around() const {
  std::string text;
  for (const auto& line : tail_) text += Shown(line);
  return text;
}

void TranscriptChecker::Close() {
  for (const auto& o : open_) {
    const WalkthroughStep& step = w_.steps[o.step];
    if (o.next >= step.expected.size()) continue;
    const auto& e = step.expected[o.next];
    report_ = file_ + ":" + std::to_string(e.line) + ": expected \"" + e.text + "\" in the answer to \"" + step.typed +
              "\" (line " + std::to_string(step.line) + "); the game wrote:\n" + AnswerShown();
    return;
  }
}

void TranscriptChecker::Feed(std::string_view line) {
  tail_.emplace_back(line);
  if (tail_.size() > kTailLines) tail_.pop_front();
  if (line == "*** Congratulations. You have won the game. ***") won_ = true;
  if (line.starts_with("Your score is ")) score_ = line;
  if (Failed()) return;
  if (nextTyped_ < w_.steps.size() && IsEchoOf(line, Trimmed(w_.steps[nextTyped_].typed))) {
    Offer(line);  // a question the game asks at its prompt belongs to the answer before
    Close();
    if (Failed()) return;
    lastRead_ = nextTyped_ + 1;
    OpenFrom(nextTyped_);
  }
  Offer(line);
}

WalkthroughVerdict TranscriptChecker::Finish() {
  WalkthroughVerdict verdict;
  if (!Failed()) Close();  // what the last answers expected comes first
  if (!Failed() && nextTyped_ < w_.steps.size()) {
    const WalkthroughStep& next = w_.steps[nextTyped_];
    report_ = file_ + ":" + std::to_string(next.line) + ": the game took no more input: ";
    if (lastRead_ == 0) {
      report_ += "it read no typed line, and \"" + Trimmed(next.typed) + "\" was never read";
    } else {
      const WalkthroughStep& last = w_.steps[lastRead_ - 1];
      report_ += "the last line it read was line " + std::to_string(last.line) + ", \"" + Trimmed(last.typed) +
                 "\", before \"" + Trimmed(next.typed) + "\"";
    }
    report_ += "; it ended with:\n" + Around();
  }
  if (!Failed() && w_.expectWon && !won_) {
    report_ = file_ + ":" + std::to_string(w_.wonLine) + ": the game was not won; it ended with:\n" + Around();
  }
  if (!Failed() && w_.expectScore &&
      !score_.starts_with("Your score is " + std::to_string(*w_.expectScore) + " out of")) {
    report_ = file_ + ":" + std::to_string(w_.scoreLine) + ": expected a final score of " +
              std::to_string(*w_.expectScore) + "; it ended with:\n" + Around();
  }
  if (Failed()) {
    verdict.report = report_;
    return verdict;
  }
  std::size_t checks = w_.expectWon + (w_.expectScore ? 1 : 0);
  for (const auto& s : w_.steps) checks += s.expected.size();
  verdict.passed = true;
  verdict.report = file_ + ": passed: " + std::to_string(w_.steps.size()) + " lines typed, " + std::to_string(checks) +
                   " expectations met\n";
  return verdict;
}

WalkthroughVerdict CheckTranscript(const Walkthrough& w, std::string_view transcript, const std::string& file_name) {
  TranscriptChecker checker(w, file_name);
  for (const auto line : SourceLines(transcript)) checker.Feed(line);
  return checker.Finish();
}

}  // namespace yol::compiler
