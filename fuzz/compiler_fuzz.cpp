// Any text as a game source for the compiler, and the round trip of every
// game it accepts through the decompiler.
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  yol::testing::FuzzCompiler(data, size);
  return 0;
}
