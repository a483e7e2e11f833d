/*
 * Turns an author's list of typed lines into steps with their expected answers, and judges the
 * transcript of a play against them. ParseWalkthrough keeps the line number of each item, so that
 * a complaint can name its place in the file. Input() gives the text to feed the player;
 * CheckTranscript then finds the echoes in order, looks for each answer from its echo on, and last
 * checks the win and the score. Steps and echoes are matched by order alone, so the transcript
 * must come from the same walkthrough's input. The check stops at the first difference.
 */
#include "compiler/walkthrough.h"

#include <algorithm>
#include <charconv>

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

}  // namespace

// An empty step still adds its line end: the steps "" and "N" give "\nN\n", so a RETURN at a pause
// is fed too.
std::string Walkthrough::Input() const {
  std::string input;
  for (const auto& s : steps) input += s.typed + "\n";
  return input;
}

Walkthrough ParseWalkthrough(std::string_view text) {
  Walkthrough w;
  const auto lines = SplitLines(text);
  // One ">" in the first column makes the whole file the marked kind. This has to be known before
  // the first step is read, because a bare line is typed in one kind and expected in the other.
  const bool marked = std::any_of(lines.begin(), lines.end(), [](const std::string& l) { return !l.empty() && l[0] == '>'; });
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const int number = static_cast<int>(k) + 1;
    const std::string& line = lines[k];
    if (!line.empty() && line[0] == '#') {
      const std::string directive = Trimmed(std::string_view(line).substr(1));
      if (directive == "won") {
        w.expectWon = true;
        w.wonLine = number;
      } else if (directive.starts_with("score ")) {
        const std::string value = Trimmed(std::string_view(directive).substr(6));
        int score = 0;
        const char* end = value.data() + value.size();
        const auto read = std::from_chars(value.data(), end, score);
        // The whole value must be read as a number of at most six characters: "100" and "-5" pass,
        // while "12a" stops short of the end and is an error.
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
      // Only one blank after ">" is dropped, so "> N" and ">N" both type "N" and further blanks
      // are kept.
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

WalkthroughVerdict CheckTranscript(const Walkthrough& w, std::string_view transcript, const std::string& file_name) {
  WalkthroughVerdict verdict;
  if (!w.errors.empty()) {
    for (const auto& e : w.errors) verdict.report += file_name + ":" + e + "\n";
    return verdict;
  }
  const std::vector<std::string> out = SplitLines(transcript);
  // Where each typed line was echoed after its prompt; an empty line (a
  // RETURN at a pause) has no echo of its own and belongs with the line before.
  std::vector<std::size_t> echo(w.steps.size(), 0);
  std::size_t at = 0;
  const auto around = [&](std::size_t from, std::size_t to) {
    std::string text;
    const std::size_t first = from > 3 ? from - 3 : 0;
    const std::size_t last = std::min(out.size(), to + 3);
    for (std::size_t k = first; k < last; ++k) text += "  | " + out[k] + "\n";
    return text;
  };
  for (std::size_t s = 0; s < w.steps.size(); ++s) {
    const std::string typed = Trimmed(w.steps[s].typed);
    if (typed.empty()) {
      echo[s] = at;
      continue;
    }
    // A prompt and a blank may stand before the echo: "N" is found in "> N" but not in "THEN". The
    // search goes on from the line after the last echo, so a command typed twice finds two echoes.
    std::size_t k = at;
    while (k < out.size() && !(out[k].ends_with(" " + typed) || out[k] == typed)) ++k;
    if (k == out.size()) {
      verdict.report = file_name + ":" + std::to_string(w.steps[s].line) + ": the game took no more input before \"" +
                       typed + "\"; it ended with:\n" + around(out.size() > 8 ? out.size() - 8 : 0, out.size());
      return verdict;
    }
    echo[s] = k;
    at = k + 1;
  }
  for (std::size_t s = 0; s < w.steps.size(); ++s) {
    // The answer runs to the next echo of a line typed after it, whose
    // prompt (a question the game asks) is part of the answer.
    std::size_t end = out.size();
    for (std::size_t t = s + 1; t < w.steps.size(); ++t) {
      if (!Trimmed(w.steps[t].typed).empty()) {
        end = echo[t] + 1;
        break;
      }
    }
    // Each expected text must stand on a later line than the one before it, so the order of the
    // expectations counts.
    std::size_t from = echo[s];
    for (const auto& e : w.steps[s].expected) {
      std::size_t k = from;
      while (k < end && out[k].find(e.text) == std::string::npos) ++k;
      if (k == end) {
        verdict.report = file_name + ":" + std::to_string(e.line) + ": expected \"" + e.text + "\" in the answer to \"" +
                         w.steps[s].typed + "\" (line " + std::to_string(w.steps[s].line) + "); the game wrote:\n" +
                         around(echo[s], end);
        return verdict;
      }
      from = k + 1;
    }
  }
  const auto tail = [&] { return around(out.size() > 8 ? out.size() - 8 : 0, out.size()); };
  if (w.expectWon &&
      std::find(out.begin(), out.end(), "*** Congratulations. You have won the game. ***") == out.end()) {
    verdict.report = file_name + ":" + std::to_string(w.wonLine) + ": the game was not won; it ended with:\n" + tail();
    return verdict;
  }
  if (w.expectScore) {
    // The closing " out of" keeps a wanted 10 from matching "Your score is 100 out of".
    const std::string want = "Your score is " + std::to_string(*w.expectScore) + " out of";
    std::string found;
    // The score may be shown several times during play; the last one is the final score.
    for (const auto& line : out) {
      if (line.starts_with("Your score is ")) found = line;
    }
    if (!found.starts_with(want)) {
      verdict.report = file_name + ":" + std::to_string(w.scoreLine) + ": expected a final score of " +
                       std::to_string(*w.expectScore) + "; it ended with:\n" + tail();
      return verdict;
    }
  }
  std::size_t checks = w.expectWon + (w.expectScore ? 1 : 0);
  for (const auto& s : w.steps) checks += s.expected.size();
  verdict.passed = true;
  verdict.report = file_name + ": passed: " + std::to_string(w.steps.size()) + " lines typed, " +
                   std::to_string(checks) + " expectations met\n";
  return verdict;
}

}  // namespace yol::compiler
