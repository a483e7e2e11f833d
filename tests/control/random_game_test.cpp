#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <deque>
#include <functional>
#include <random>

#include "compiler/compiler.h"
#include "compiler/folder_files.h"
#include "fuzz_support.h"
#include "parser/vocabulary.h"
#include "support/big_game.h"
#include "support/in_process.h"
#include "world/placement.h"
#include "world/undo_history.h"

namespace yol::testing {
namespace {

// Typed lines made of the vocabulary, the game's own words and random bytes.
class LineMaker {
 public:
  LineMaker(const Game& game, std::uint32_t seed) : random_(seed) {
    for (int v = 0; v <= kLastVerb; ++v) words_.push_back(StandardVerbName(v));
    for (const char* w : {"N", "S", "E", "W", "U", "D", "L", "I", "X", "ALL", "IT", "THEM", "AND", "THEN", "IN",
                          "ON", "WITH", "AT", "TO", "THE", "AGAIN", "G", "PICK", "UP", "TAKE", "OFF", "LOOK",
                          "ANYONE,", "EVERYONE,", "COLORS", "PRINT ORDER FORM", "?", "-", "+", ",", ";"}) {
      words_.push_back(w);
    }
    for (int n = kFirstNoun; n <= game.world.header.lastNoun; ++n) {
      words_.push_back(NounAt(game, n).name.str());
      words_.push_back(NounAt(game, n).adjective.str());
    }
    for (int c = kFirstCreature; c <= game.world.header.lastCreature; ++c)
      words_.push_back(CreatureAt(game, c).name.str());
  }

  std::string Line() {
    std::string line;
    const int count = Pick(7);
    for (int k = 0; k < count; ++k) {
      if (!line.empty()) line += ' ';
      if (Pick(12) == 0) {
        for (int b = Pick(6); b >= 0; --b) line += static_cast<char>(Pick(256));
      } else {
        line += words_[Pick(static_cast<int>(words_.size()))];
      }
    }
    return line;
  }
  std::string Answers() { return Pick(2) ? "Y\r" : words_[Pick(static_cast<int>(words_.size()))] + "\r"; }

 private:
  int Pick(int n) { return static_cast<int>(random_() % static_cast<std::uint32_t>(n)); }
  std::mt19937 random_;
  std::vector<std::string> words_;
};

// What must hold after every turn, whatever was typed. The counts at each
// place are of the nouns there (creatures are not counted).
void CheckInvariants(const Game& game) {
  const World& w = game.world;
  std::array<int, kWorn + 1> counted{};
  for (int k = kFirstNoun; k <= w.header.lastNoun; ++k) {
    const int place = NounAt(game, k).location;
    if (place >= 0 && place <= kWorn) ++counted[place];
  }
  const auto things_at = [&](int place) { return counted[place]; };
  ASSERT_TRUE(IsRoom(game, w.currentRoom)) << "the player is in no room";
  EXPECT_EQ(ItemCountAt(game, kCarried), things_at(kCarried));
  EXPECT_EQ(ItemCountAt(game, kWorn), things_at(kWorn));
  int weight = 0;
  for (int n = kFirstNoun; n <= w.header.lastNoun; ++n) {
    const NounRecord& noun = NounAt(game, n);
    EXPECT_EQ(ItemCountAt(game, n), things_at(n)) << "noun " << n;
    const int place = noun.location;
    EXPECT_TRUE(place == kNowhere || place == kCarried || place == kWorn || IsRoom(game, place) ||
                IsNoun(game, place) || IsCreature(game, place))
        << "noun " << n << " is at " << place;
    // No noun is inside itself, directly or through others.
    int holder = place;
    for (int steps = 0; steps <= 100 && IsNoun(game, holder); ++steps) {
      ASSERT_NE(holder, n) << "noun " << n << " is inside itself";
      holder = NounAt(game, holder).location;
    }
    if (OutermostLocation(game, n) == kCarried) weight += noun.weight;
  }
  EXPECT_EQ(CarriedWeight(game), Wrap16(weight));
  for (int c = kFirstCreature; c <= w.header.lastCreature; ++c) {
    const int place = CreatureAt(game, c).location;
    EXPECT_TRUE(place == kNowhere || IsRoom(game, place)) << "creature " << c << " is at " << place;
  }
  for (int r = kFirstRoom; r <= w.header.roomCount; ++r) EXPECT_EQ(ItemCountAt(game, r), things_at(r)) << "room " << r;
}

// Plays `lines` random lines, starting the game afresh whenever it ends.
void PlayRandomly(const std::function<std::unique_ptr<InProcessGame>(std::uint32_t)>& start, int lines) {
  auto play = start(11);
  LineMaker maker(play->game(), 2024);
  for (int k = 0; k < lines; ++k) {
    const std::string line = maker.Line();
    const std::size_t written = play->terminal().written();
    const auto started = std::chrono::steady_clock::now();
    play->PlayLine(line, maker.Answers());
    // A bound on the work of one line: it ends, and its text is bounded.
    ASSERT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5)) << line;
    ASSERT_LT(play->terminal().written() - written, 1u << 20) << line;
    CheckInvariants(play->game());
    if (::testing::Test::HasFailure()) {
      ADD_FAILURE() << "after line " << k << ": " << line;
      return;
    }
    if (play->over()) play = start(static_cast<std::uint32_t>(k));
  }
}

// True when the two moments differ in the game itself (not in what the
// sentences before left for the next one).
bool GameDiffers(const PlayMoment& a, const PlayMoment& b) {
  return a.values != b.values || a.rooms != b.rooms || a.nouns != b.nouns || a.creatures != b.creatures;
}

// Plays random lines with an UNDO now and then, against a whole capture of
// the game after every line: UNDO must go back exactly to the moment before
// the last line that changed the game, however little of it the lines reach.
void UndoRandomly(const std::function<std::unique_ptr<InProcessGame>(std::uint32_t)>& start, int lines) {
  auto play = start(5);
  LineMaker maker(play->game(), 77);
  std::mt19937 pick(3);
  std::deque<PlayMoment> points;  // newest last
  PlayMoment now;
  PlayMoment after;
  CaptureMoment(play->game(), now);
  for (int k = 0; k < lines; ++k) {
    const bool undo = pick() % 5 == 0;
    const std::string line = undo ? "UNDO" : maker.Line();
    const Int16 saves = play->game().world.saveCount;
    const Int16 restores = play->game().world.restoreCount;
    play->PlayLine(line, maker.Answers());
    CaptureMoment(play->game(), after);
    if (undo) {
      if (!points.empty()) {
        now = points.back();
        points.pop_back();
      }
      // The files written and read stay so, and so do their counts.
      now.values.saved.saveCount = saves;
      now.values.saved.restoreCount = restores;
      ASSERT_FALSE(GameDiffers(after, now)) << "UNDO after line " << k << " did not go back exactly";
    } else if (GameDiffers(after, now)) {
      points.push_back(now);
      if (points.size() > UndoHistory::kLines) points.pop_front();
    }
    now = after;
    if (play->over()) {
      play = start(static_cast<std::uint32_t>(k));
      points.clear();
      CaptureMoment(play->game(), now);
    }
  }
}

// The start of a fresh game, with its random seed.
using Start = std::function<std::unique_ptr<InProcessGame>(std::uint32_t)>;

Start StartOf(const TestGame& game) {
  return [&game](std::uint32_t seed) { return std::make_unique<InProcessGame>(game, seed); };
}

// MIRETON compiled from its source, into a directory that lasts the test.
class Mireton {
 public:
  Mireton() {
    const compiler::CompileResult mireton = compiler::CompileSource(
        ReadWholeFile(std::filesystem::path(YOL_SOURCE_DIR) / "games" / "mireton" / "MIRETON.qln"), "MIRETON");
    EXPECT_TRUE(mireton.Ok()) << mireton.diagnostics.Format("MIRETON.qln");
    compiler::WriteGameFiles(mireton, dir_.path());
  }
  Start start() const {
    return [this](std::uint32_t seed) { return std::make_unique<InProcessGame>(dir_.path() / "MIRETON", seed); };
  }

 private:
  TempDir dir_;
};

TEST(RandomGame, TheMaximalGameKeepsItsInvariantsForAHundredThousandLines) {
  const TestGame maximal = MaximalGame();
  PlayRandomly(StartOf(maximal), 100000);
}

TEST(RandomGame, TheFuzzGameKeepsItsInvariants) {
  const TestGame fuzz = FuzzGame();
  PlayRandomly(StartOf(fuzz), 20000);
}

TEST(RandomGame, MiretonKeepsItsInvariantsForAHundredThousandLines) {
  const Mireton mireton;
  PlayRandomly(mireton.start(), 100000);
}

TEST(RandomGame, UndoGoesBackExactlyInTheMaximalGameAndMireton) {
  const TestGame maximal = MaximalGame();
  UndoRandomly(StartOf(maximal), 30000);
  const Mireton mireton;
  UndoRandomly(mireton.start(), 30000);
}

}  // namespace
}  // namespace yol::testing
