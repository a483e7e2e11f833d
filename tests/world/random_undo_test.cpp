// The game's random numbers and UNDO: the generator draws std::mt19937's
// sequence, and the undo history puts it back at any position by its words,
// across the renewals of its words every 624 numbers.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "support/loaded_test_game.h"
#include "world/random_sequence.h"
#include "world/undo_history.h"

namespace yol::testing {
namespace {

std::vector<std::uint32_t> Draw(RandomSequence& s, std::size_t n) {
  std::vector<std::uint32_t> drawn(n);
  for (auto& d : drawn) d = s.Next();
  return drawn;
}

TEST(RandomSequence, DrawsTheStandardSequenceAndResumesAnywhere) {
  for (const std::uint32_t seed : {0u, 1u, 5489u, 0xffffffffu, 20270104u}) {
    std::mt19937 standard(seed);
    RandomSequence ours;
    ours.Seed(seed);
    for (int k = 0; k < 5000; ++k) ASSERT_EQ(ours.Next(), standard()) << "seed " << seed << ", number " << k;
    // Around the renewals and between them.
    for (const std::uint64_t at : {0u, 1u, 623u, 624u, 625u, 1247u, 1248u, 1249u, 4000u}) {
      RandomSequence reference;
      reference.Seed(seed);
      Draw(reference, at);
      RandomSequence resumed;
      resumed.Resume(reference.words(), seed, at);
      EXPECT_EQ(resumed.drawn(), at);
      EXPECT_EQ(Draw(resumed, 1500), Draw(reference, 1500)) << "seed " << seed << ", resumed after " << at;
    }
  }
}

// Lines that draw from none to thousands of numbers, each taken back in
// turn: after every UNDO the generator stands where it stood before the
// line, and draws the line's numbers again.
TEST(RandomSequence, UndoPutsTheGeneratorBackBeforeEachLine) {
  TestGame source = OneRoomGame({"A hall."});
  LoadedTestGame loaded(source, "", 9);
  Game& game = loaded.game();
  UndoHistory history(game, true);
  const std::size_t draws[] = {1, 5, 617, 1, 623, 624, 700, 0, 3000, 2, 1248, 624};
  struct Line {
    std::uint64_t before;
    std::vector<std::uint32_t> drawn;
  };
  std::vector<Line> lines;
  for (const std::size_t n : draws) {
    // A line that draws nothing changes the game another way.
    if (n == 0) game.world.variables[1] = Wrap16(game.world.variables[1] + 1);
    lines.push_back({game.random.drawn(), Draw(game.random, n)});
    history.NoteLinePlayed(game, "WAIT");
  }
  for (std::size_t k = lines.size(); k-- > 0;) {
    ASSERT_TRUE(history.TakeBack(game).has_value()) << k;
    history.ReturnToPresent(game);
    ASSERT_EQ(game.random.drawn(), lines[k].before) << "line " << k;
    RandomSequence again = game.random;
    EXPECT_EQ(Draw(again, lines[k].drawn.size()), lines[k].drawn) << "line " << k;
  }
  EXPECT_FALSE(history.TakeBack(game).has_value());
}

}  // namespace
}  // namespace yol::testing
