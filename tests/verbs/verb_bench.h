// A little game loaded in the test process, on which one sentence at a time
// is set up as the parser leaves it and handed to the built-in verbs; what
// the verbs write is read back as lines.
#pragma once

#include <gtest/gtest.h>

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

}  // namespace yol::testing
