// A little game started up in the test process (watched), on which one
// sentence at a time is set up as the parser leaves it and handed to the
// built-in verbs; what the verbs write is read back as lines.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/in_process.h"
#include "support/screen_text.h"
#include "verbs/dispatch.h"
#include "verbs/parsed_sentence.h"

namespace yol::testing {

class VerbBench {
 public:
  explicit VerbBench(const TestGame& test_game) : play_(test_game, 1, InProcessGame::Watch::kWatched) {
    play_.terminal().ClearShown();
  }

  Game& game() { return play_.game(); }
  ScriptedTerminal& terminal() { return play_.terminal(); }

  // The sentence as the parser leaves it.
  void Parse(const std::string& verb, const std::string& noun = "", const std::string& preposition = "",
             const std::string& object = "", const std::string& typed = "") {
    SetParsedSentence(game(), verb, noun, preposition, object, typed);
  }

  // Parses the sentence, hands it to the built-in verbs, and gives the
  // lines written (an empty line is "").
  Lines Play(const std::string& verb, const std::string& noun = "", const std::string& preposition = "",
             const std::string& object = "", const std::string& typed = "") {
    Parse(verb, noun, preposition, object, typed);
    const ParsedCommand c = game().parser.command;
    DispatchVerb(game(), c.verb, c.noun, c.preposition, c.object);
    return Shown();
  }

  // The lines written since the last look.
  Lines Shown() { return ScreenLines(play_.terminal().TakeScreen()); }

 private:
  InProcessGame play_;
};

}  // namespace yol::testing
