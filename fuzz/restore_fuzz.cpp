// Any bytes as a saved game restored into a small game: the restore is
// refused with one line or takes the whole file, and play goes on.
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  yol::testing::FuzzRestore(data, size);
  return 0;
}
