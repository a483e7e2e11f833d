// Any bytes as the six files of a compiled game: the player either refuses
// the game with a FormatError or plays a few lines of it.
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  yol::testing::FuzzLoader(data, size);
  return 0;
}
