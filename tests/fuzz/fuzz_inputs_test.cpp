#include <gtest/gtest.h>


#include "fuzz_support.h"
#include "support/files.h"

namespace yol::testing {
namespace {

// Every seed of the fuzz targets, and every input a fuzzer once found
// crashing (kept under fuzz/regressions/), replayed as an ordinary test.
void ReplayAll(const char* target, void (*run)(const std::uint8_t*, std::size_t)) {
  int replayed = 0;
  for (const char* kind : {"corpus", "regressions"}) {
    const std::filesystem::path dir = std::filesystem::path(YOL_FUZZ_CORPUS) / kind / target;
    if (!std::filesystem::is_directory(dir)) continue;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
      const std::string bytes = ReadBytes(entry.path());
      SCOPED_TRACE(entry.path().string());
      run(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
      ++replayed;
    }
  }
  EXPECT_GT(replayed, 0) << "no inputs for " << target;
}

TEST(FuzzInputs, LoaderInputs) { ReplayAll("loader", FuzzLoader); }
TEST(FuzzInputs, PlayInputs) { ReplayAll("play", FuzzPlay); }
TEST(FuzzInputs, RestoreInputs) { ReplayAll("restore", FuzzRestore); }
TEST(FuzzInputs, CompilerInputs) { ReplayAll("compiler", FuzzCompiler); }
TEST(FuzzInputs, ProtocolInputs) { ReplayAll("protocol", FuzzProtocol); }

}  // namespace
}  // namespace yol::testing
