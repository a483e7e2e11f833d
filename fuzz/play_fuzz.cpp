// Any bytes as typed lines (and answers to questions) in a small game with
// something of every kind: the player never crashes or runs away.
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  yol::testing::FuzzPlay(data, size);
  return 0;
}
