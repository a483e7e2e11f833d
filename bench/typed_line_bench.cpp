// A typed line far beyond the 80 characters a line holds: 10 MB of keys at
// the prompt, answered by a whole `yol --plain --no-delay` process, with and
// without SCRIPT copying the play to a printer file. The work and output per
// typed key are constant and small, so the line is answered within a
// second. Run with: build/yol_bench --benchmark_filter=HugeTypedLine
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/files.h"
#include "support/test_game.h"

namespace yol::testing {
namespace {

void BM_HugeTypedLine(benchmark::State& state) {
  const bool scripting = state.range(0) != 0;
  TempDir dir;
  TestGame game;
  game.AddRoom("Hall", {"You are in a hall."});
  game.WriteTo(dir.path());
  const auto input = dir.path() / "input";
  const std::size_t line_bytes = std::size_t{10} << 20;
  WriteBytes(input, std::string(scripting ? "SCRIPT\n" : "") + std::string(line_bytes, 'a') + "\nQUIT\nY\n");
  const auto printer = dir.path() / "TEST.PRN";
  for (auto _ : state) {
    std::filesystem::remove(printer);
    const pid_t pid = ::fork();
    if (pid == 0) {
      const int in_fd = ::open(input.c_str(), O_RDONLY);
      const int null_fd = ::open("/dev/null", O_WRONLY);
      if (in_fd < 0 || null_fd < 0 || ::chdir(dir.path().c_str()) != 0) ::_exit(127);
      ::dup2(in_fd, 0);
      ::dup2(null_fd, 1);
      ::execl(YOL_BINARY, YOL_BINARY, "--plain", "--no-delay", "TEST", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("the player failed");
  }
  if (scripting && std::filesystem::file_size(printer) < line_bytes) state.SkipWithError("the line was not copied");
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * line_bytes));
}
BENCHMARK(BM_HugeTypedLine)->Arg(0)->Arg(1)->ArgName("scripting")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace yol::testing
