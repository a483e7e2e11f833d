#include "compiler/walkthrough.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "compiler/lexer.h"

namespace yol::compiler {
namespace {

std::string Trimmed(std::string_view s) {
  const auto first = s.find_first_not_of(" \t");
  if (first == std::string_view::npos) return "";
  const auto last = s.find_last_not_of(" \t");
  return std::string(s.substr(first, last - first + 1));
}

// A comment whose first word is a check's, in another case or with
// punctuation or a letter off: "# Won", "# won!", "# Score 100",
// "# score: 100", "# scored 100".
bool LooksLikeACheck(std::string_view directive) {
  std::string word;
  for (const char ch : directive) {
    if (ch == ' ' || ch == '\t') break;
    if ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z')) word += static_cast<char>(ch | 0x20);
  }
  return word == "won" || word == "win" || word == "score" || word == "scor" || word == "scores" || word == "scored";
}

// The typed text of a ">" line.
std::string TypedOf(std::string_view line) {
  std::string typed(line.substr(1));
  if (!typed.empty() && typed[0] == ' ') typed.erase(0, 1);
  return typed;
}

bool GetLine(std::istream& in, std::string& line) {
  if (!std::getline(in, line)) return false;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

}  // namespace

WalkthroughChecks ScanWalkthrough(std::istream& file, std::ostream& input) {
  WalkthroughChecks w;
  std::string line;
  const auto start = file.tellg();
  while (!w.marked && GetLine(file, line)) w.marked = !line.empty() && line[0] == '>';
  file.clear();
  file.seekg(start);
  bool typed_yet = false;
  const auto type = [&](const std::string& typed) {
    input << typed << '\n';
    typed_yet = true;
    if (w.firstTyped.size() < 2) w.firstTyped.push_back(typed);
  };
  for (int number = 1; GetLine(file, line); ++number) {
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
    if (!w.marked || line[0] == '>') {
      type(w.marked ? TypedOf(line) : line);
    } else if (!Trimmed(line).empty() && !typed_yet) {
      w.errors.push_back(std::to_string(number) + ": an expected answer comes after a \">\" line");
    }
  }
  return w;
}

std::optional<WalkthroughStep> WalkthroughReader::Next() {
  std::string line;
  while (GetLine(in_, line)) {
    ++number_;
    if (!line.empty() && line[0] == '#') continue;
    if (marked_ && line[0] != '>') {
      const std::string expected = Trimmed(line);
      if (!expected.empty() && pending_) pending_->expected.push_back({expected, number_});
      continue;
    }
    // A typed line: the step before it is whole.
    std::optional<WalkthroughStep> whole = std::move(pending_);
    pending_ = WalkthroughStep{marked_ ? TypedOf(line) : line, number_, {}};
    if (whole) return whole;
  }
  std::optional<WalkthroughStep> last = std::move(pending_);
  pending_.reset();
  return last;
}

namespace {

constexpr std::size_t kTailLines = 8;
constexpr std::size_t kAnswerLines = 40;  // of an answer shown: its first ones and its last

std::string Shown(const std::string& line) { return "  | " + line + "\n"; }

// The player echoes a typed line after its prompt, in capitals.
bool IsEchoOf(std::string_view line, const std::string& typed) {
  if (line.size() < typed.size()) return false;
  const std::string end = UpperAscii(line.substr(line.size() - typed.size()));
  // After the prompt: its blank, or straight after a question's mark or the
  // "--" of the pause for RETURN.
  const std::string_view before = line.substr(0, line.size() - typed.size());
  return end == UpperAscii(typed) && (before.empty() || !std::isalnum(static_cast<unsigned char>(before.back())));
}

}  // namespace

TranscriptChecker::TranscriptChecker(WalkthroughReader& steps, const WalkthroughChecks& checks, std::string file_name)
    : reader_(steps), checks_(checks), file_(std::move(file_name)) {
  for (const auto& e : checks_.errors) report_ += file_ + ":" + e + "\n";
  // The empty lines typed before the first line of words answer what the
  // game shows before its first prompt.
  std::size_t s = 0;
  for (; Step(s) != nullptr && Trimmed(Step(s)->typed).empty(); ++s) {
    open_.emplace_back(s);
    ++steps_;
    expectations_ += Step(s)->expected.size();
  }
  nextTyped_ = s;
}

const WalkthroughStep* TranscriptChecker::Step(std::size_t k) {
  while (k >= base_ + window_.size()) {
    auto step = reader_.Next();
    if (!step) return nullptr;
    window_.push_back(std::move(*step));
  }
  return k < base_ ? nullptr : &window_[k - base_];
}

void TranscriptChecker::OpenFrom(std::size_t step) {
  open_.clear();
  answer_.clear();
  answerLines_ = 0;
  // The steps before are done with.
  while (base_ < step && !window_.empty()) {
    window_.pop_front();
    ++base_;
  }
  for (std::size_t s = step; Step(s) != nullptr && (s == step || Trimmed(Step(s)->typed).empty()); ++s) {
    open_.emplace_back(s);
    ++steps_;
    expectations_ += Step(s)->expected.size();
    nextTyped_ = s + 1;
  }
}

void TranscriptChecker::Offer(std::string_view line) {
  // What the player's parser answers a line it cannot read.
  static constexpr std::string_view kRefusals[] = {"I don't understand ", "You need a preposition and object whenever",
                                                   "Eh?", "Too many words in sentence",
                                                   "Please repeat your command again"};
  const WalkthroughStep* first = open_.empty() ? nullptr : Step(open_.front().step);
  if (first != nullptr && open_.front().step != refusedStep_ && !Trimmed(first->typed).empty()) {
    for (const auto refusal : kRefusals) {
      if (!line.starts_with(refusal)) continue;
      refusals_.push_back(file_ + ":" + std::to_string(first->line) + ": the parser refused \"" +
                          Trimmed(first->typed) + "\": " + std::string(line));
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
    const auto& expected = Step(o.step)->expected;
    if (o.next >= expected.size()) continue;
    const std::string& e = expected[o.next].text;
    const bool here = line.find(e) != std::string_view::npos;
    const std::string joined = o.previous.empty() ? std::string(line) : o.previous + " " + std::string(line);
    if (here || joined.find(e) != std::string::npos) {
      ++o.next;
      o.previous.clear();  // the next expectation stands in a later line
    } else {
      // Only as much as an expectation could begin in.
      o.previous = joined.size() > e.size() ? joined.substr(joined.size() - e.size()) : joined;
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
    const WalkthroughStep& step = *Step(o.step);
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
  const WalkthroughStep* next = Step(nextTyped_);
  if (next != nullptr && IsEchoOf(line, Trimmed(next->typed))) {
    Offer(line);  // a question the game asks at its prompt belongs to the answer before
    Close();
    if (Failed()) return;
    next = Step(nextTyped_);  // still in the window: only OpenFrom lets steps go
    lastRead_ = "line " + std::to_string(next->line) + ", \"" + Trimmed(next->typed) + "\"";
    OpenFrom(nextTyped_);
  }
  Offer(line);
}

WalkthroughVerdict TranscriptChecker::Finish() {
  WalkthroughVerdict verdict;
  if (!Failed()) Close();  // what the last answers expected comes first
  if (const WalkthroughStep* next = Failed() ? nullptr : Step(nextTyped_)) {
    report_ = file_ + ":" + std::to_string(next->line) + ": the game took no more input: ";
    if (lastRead_.empty()) {
      report_ += "it read no typed line, and \"" + Trimmed(next->typed) + "\" was never read";
    } else {
      report_ += "the last line it read was " + lastRead_ + ", before \"" + Trimmed(next->typed) + "\"";
    }
    report_ += "; it ended with:\n" + Around();
  }
  if (!Failed() && checks_.expectWon && !won_) {
    report_ = file_ + ":" + std::to_string(checks_.wonLine) + ": the game was not won; it ended with:\n" + Around();
  }
  if (!Failed() && checks_.expectScore &&
      !score_.starts_with("Your score is " + std::to_string(*checks_.expectScore) + " out of")) {
    report_ = file_ + ":" + std::to_string(checks_.scoreLine) + ": expected a final score of " +
              std::to_string(*checks_.expectScore) + "; it ended with:\n" + Around();
  }
  if (Failed()) {
    verdict.report = report_;
    return verdict;
  }
  const std::size_t checks = expectations_ + checks_.expectWon + (checks_.expectScore ? 1 : 0);
  verdict.passed = true;
  verdict.report =
      file_ + ": passed: " + std::to_string(steps_) + " lines typed, " + std::to_string(checks) + " expectations met\n";
  return verdict;
}

}  // namespace yol::compiler
