// A little game loaded in the test process, on which one sentence at a time
// is set up as the parser leaves it and handed to the built-in verbs; what
// the verbs write is read back as lines.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "control/startup.h"
#include "parser/nouns.h"
#include "parser/words.h"
#include "platform/scripted_terminal.h"
#include "platform/system_services.h"
#include "support/test_game.h"
#include "verbs/dispatch.h"
#include "world/game.h"

namespace yol::testing {

using Lines = std::vector<std::string>;

class VerbBench {
 public:
  explicit VerbBench(const TestGame& test_game) {
    test_game.WriteTo(dir_.path());
    game_.platform.terminal = &terminal_;
    game_.platform.clock = &clock_;
    game_.platform.speaker = &speaker_;
    game_.options.noDelay = true;
    game_.options.seeded = true;
    game_.options.seed = 1;
    StartUp(game_, {(dir_.path() / test_game.name()).string()});
    terminal_.ClearShown();
  }

  Game& game() { return game_; }
  ScriptedTerminal& terminal() { return terminal_; }

  // The sentence as the parser leaves it: upper-case words, the noun's and
  // the object's numbers, and the verb as typed in lower case.
  void Parse(const std::string& verb, const std::string& noun = "", const std::string& preposition = "",
             const std::string& object = "", const std::string& typed = "") {
    ParsedCommand& c = game_.parser.command;
    c = ParsedCommand{};
    c.verb = verb;
    c.noun = noun;
    c.preposition = preposition;
    c.object = object;
    game_.parser.typedVerb = LowerCase(typed.empty() ? verb : typed);
    if (!noun.empty()) c.nounNum = ResolveNoun(game_, noun);
    if (!object.empty()) c.objectNum = ResolveNoun(game_, object);
  }

  // Parses the sentence, hands it to the built-in verbs, and gives the
  // lines written (an empty line is "").
  Lines Play(const std::string& verb, const std::string& noun = "", const std::string& preposition = "",
             const std::string& object = "", const std::string& typed = "") {
    Parse(verb, noun, preposition, object, typed);
    const ParsedCommand c = game_.parser.command;
    DispatchVerb(game_, c.verb, c.noun, c.preposition, c.object);
    return Shown();
  }

  // The lines written since the last look.
  Lines Shown() {
    Lines lines;
    std::string screen = terminal_.screen();
    terminal_.ClearShown();
    std::size_t at = 0;
    while (at < screen.size()) {
      const std::size_t end = screen.find("\r\n", at);
      if (end == std::string::npos) {
        lines.push_back(screen.substr(at));
        break;
      }
      lines.push_back(screen.substr(at, end - at));
      at = end + 2;
    }
    return lines;
  }

 private:
  TempDir dir_;
  ScriptedTerminal terminal_;
  SystemClock clock_{true};
  SilentSpeaker speaker_;
  Game game_;
};

// One row of a table: a sentence and the lines it must write.
struct SentenceCase {
  std::string verb, noun, preposition, object;
  Lines expected;
};

// One row of a played table: a typed line and the lines of its answer.
struct TypedCase {
  std::string line;
  Lines answer;
};

// Plays the typed lines one after another in the player and gives, for each,
// the lines between the typed line and the next prompt (the empty line that
// opens an answer and the one before the prompt left out).
inline std::vector<Lines> PlayedAnswers(const TestGame& game, const std::vector<std::string>& typed, int seed = 1) {
  std::string input;
  for (const std::string& line : typed) input += line + "\n";
  const RunResult run = GameSession(game, seed).Play(input);
  const std::vector<std::string> turns = SplitTurns(run.output);
  std::vector<Lines> answers;
  for (std::size_t t = 1; t < turns.size() && t <= typed.size(); ++t) {
    const std::string& text = turns[t];
    const std::size_t start = text.find("\n\n");
    Lines lines;
    for (std::size_t at = start == std::string::npos ? text.size() : start + 2; at < text.size();) {
      const std::size_t end = std::min(text.find('\n', at), text.size());
      lines.push_back(text.substr(at, end - at));
      at = end + 1;
    }
    if (!lines.empty() && lines.back().empty()) lines.pop_back();  // the empty line before the prompt
    answers.push_back(lines);
  }
  return answers;
}

// Plays the table's lines in order in one game and checks every answer.
inline void ExpectPlayed(const TestGame& game, const std::vector<TypedCase>& cases, int seed = 1) {
  std::vector<std::string> typed;
  for (const TypedCase& c : cases) typed.push_back(c.line);
  const std::vector<Lines> answers = PlayedAnswers(game, typed, seed);
  ASSERT_EQ(answers.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(answers[i], cases[i].answer) << cases[i].line;
}

}  // namespace yol::testing
