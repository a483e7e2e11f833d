// A game test of 2,000,000 typed lines, each with its expected answer,
// checked by a whole `qlnmake --test` against a player that echoes its input
// (cat): the walkthrough and the transcript are read as they stream, so
// qlnmake's peak memory (the peak_kb counter) stays a few megabytes whatever
// the walkthrough's length. Run with: build/yol_bench --benchmark_filter=LongWalkthrough
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "support/files.h"
#include "support/test_game.h"

namespace yol::testing {
namespace {

void BM_LongWalkthrough(benchmark::State& state) {
  TempDir dir;
  const auto source = std::filesystem::path(YOL_SOURCE_DIR) / "tests" / "compiler" / "games" / "BEACON.qln";
  const auto walkthrough = dir.path() / "long.test";
  {
    std::ofstream out(walkthrough, std::ios::binary);
    for (int k = 0; k < 2000000; ++k) out << "> LOOK\nLOOK\n";
  }
  WriteBytes(dir.path() / "echo.sh", "#!/bin/sh\nexec cat\n");
  std::filesystem::permissions(dir.path() / "echo.sh", std::filesystem::perms::owner_all);
  const std::string qlnmake = (std::filesystem::path(YOL_BINARY).parent_path() / "qlnmake").string();
  const std::string player = (dir.path() / "echo.sh").string();
  for (auto _ : state) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      if (std::freopen("/dev/null", "w", stdout) == nullptr) ::_exit(127);
      ::execl(qlnmake.c_str(), qlnmake.c_str(), source.c_str(), "--test", walkthrough.c_str(), "--player",
              player.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("the test did not pass");
  }
  rusage usage{};
  ::getrusage(RUSAGE_CHILDREN, &usage);
  state.counters["peak_kb"] = static_cast<double>(usage.ru_maxrss);
}
BENCHMARK(BM_LongWalkthrough)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
}  // namespace yol::testing
