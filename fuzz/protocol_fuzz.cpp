// Any bytes as a client's messages to the protocol for programs (one a line)
// in a small game with something of every kind: the player never crashes,
// never runs away, and sends only JSON objects.
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  yol::testing::FuzzProtocol(data, size);
  return 0;
}
