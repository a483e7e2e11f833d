// Tables of sentences as the parser leaves them (verb, noun, preposition,
// object), played in process one after another, with the lines each shows.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "verbs/loaded_game.h"

namespace yol::testing {

// Plays the rows in order on one game and checks the lines each shows.
inline void ExpectSentences(LoadedGame& loaded, const std::vector<SentenceCase>& rows) {
  for (const SentenceCase& row : rows) {
    EXPECT_EQ(loaded.Play(row.verb, row.noun, row.preposition, row.object), row.expected)
        << row.verb << " " << row.noun << " " << row.preposition << " " << row.object;
  }
}

}  // namespace yol::testing
