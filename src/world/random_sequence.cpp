#include "world/random_sequence.h"

namespace yol {

void RandomSequence::Seed(std::uint32_t seed) {
  words_[0] = seed;
  for (std::uint32_t k = 1; k < kWords; ++k) {
    const std::uint32_t before = words_[k - 1];
    words_[k] = 1812433253u * (before ^ (before >> 30)) + k;
  }
  next_ = kWords;
  seed_ = seed;
  drawn_ = 0;
}

void RandomSequence::Renew() {
  constexpr std::size_t kShift = 397;
  const auto mixed = [](std::uint32_t high, std::uint32_t low, std::uint32_t far) {
    const std::uint32_t y = (high & 0x80000000u) | (low & 0x7fffffffu);
    return far ^ (y >> 1) ^ ((y & 1u) != 0 ? 0x9908b0dfu : 0u);
  };
  for (std::size_t k = 0; k < kWords; ++k) {
    words_[k] = mixed(words_[k], words_[(k + 1) % kWords], words_[(k + kShift) % kWords]);
  }
  next_ = 0;
}

void RandomSequence::Resume(const Words& words, std::uint32_t seed, std::uint64_t drawn) {
  words_ = words;
  seed_ = seed;
  drawn_ = drawn;
  // Nothing drawn: the seed's words wait for their first renewal.
  next_ = drawn == 0 ? kWords : static_cast<std::size_t>((drawn - 1) % kWords) + 1;
}

}  // namespace yol
