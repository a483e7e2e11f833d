// The game's random numbers: the 32-bit Mersenne twister (MT19937), number
// for number the sequence of std::mt19937 from the same seed, with its state
// open to the undo history. The state is 624 words that are all renewed at
// once every 624 numbers, and the place of the next number among them: so
// the words are the same between two renewals, and a position in the
// sequence is the seed and the count of numbers drawn. Going back to a
// position takes the words as they stood there, not a replay of the draws.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace yol {

class RandomSequence {
 public:
  static constexpr std::size_t kWords = 624;
  using Words = std::array<std::uint32_t, kWords>;

  RandomSequence() { Seed(5489); }  // std::mt19937's own default seed

  // Starts the sequence from a seed: nothing drawn yet.
  void Seed(std::uint32_t seed);
  // The next number, from 0 to 2^32 - 1.
  std::uint32_t Next() {
    if (next_ == kWords) Renew();
    ++drawn_;
    return Temper(words_[next_++]);
  }

  std::uint32_t seed() const { return seed_; }
  std::uint64_t drawn() const { return drawn_; }  // numbers drawn since the seed
  const Words& words() const { return words_; }

  // Puts the sequence where it stood `drawn` numbers after `seed`, with
  // `words`, its words as they stood there.
  void Resume(const Words& words, std::uint32_t seed, std::uint64_t drawn);

  // True when the words are the same after `a` numbers as after `b`
  // numbers of a sequence: no renewal came between.
  static bool SameWords(std::uint64_t a, std::uint64_t b) { return Renewals(a) == Renewals(b); }

 private:
  // Renewals of the words after `drawn` numbers: the first number renews
  // the seed's words, and every 624th after it.
  static std::uint64_t Renewals(std::uint64_t drawn) { return (drawn + kWords - 1) / kWords; }
  static std::uint32_t Temper(std::uint32_t y) {
    y ^= y >> 11;
    y ^= (y << 7) & 0x9d2c5680u;
    y ^= (y << 15) & 0xefc60000u;
    return y ^ (y >> 18);
  }
  void Renew();

  Words words_{};
  std::size_t next_ = kWords;  // the word the next number comes from
  std::uint32_t seed_ = 0;
  std::uint64_t drawn_ = 0;
};

}  // namespace yol
