// Tables of sentences as the parser leaves them (verb, noun, preposition,
// object), played in process one after another, with the lines each shows.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "verbs/loaded_game.h"

namespace yol::testing {

struct Sentence {
  std::string verb, noun, preposition, object;
  std::vector<std::string> shown;
};

inline void ExpectSentences(LoadedGame& loaded, const std::vector<Sentence>& rows) {
  for (const Sentence& row : rows) {
    EXPECT_EQ(loaded.Play(row.verb, row.noun, row.preposition, row.object), row.shown)
        << row.verb << " " << row.noun << " " << row.preposition << " " << row.object;
  }
}

}  // namespace yol::testing
