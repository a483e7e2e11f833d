// Whole `yol --plain --no-delay` processes playing a session of a thousand
// command lines read from a pipe, their output read from a pipe: the path a
// program driving the player takes, output included (the in-process
// benchmark's quiet terminal never sees it). MIRETON plays the peers'
// command cycle; the game at every limit of the formats plays its own lines.
// The "lines/s" counter gives the command lines played a second, start-up
// included; "line_us" is one line's own cost: the session's time less that
// of the start-up alone (the same process given only the answers before
// the first command), the two run in turn; "line_cpu_us" is the same in the
// player's processor time (user and system, from the kernel's account of
// the process), which other work on the machine disturbs less.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "compiler/compiler.h"
#include "support/big_game.h"
#include "support/files.h"
#include "support/test_game.h"

namespace yol::testing {
namespace {

constexpr int kLines = 1000;

// The command cycle of the side-by-side comparison with other interpreters:
// 32 ordinary commands that move back and forth and never end the game.
std::vector<std::string> MiretonCycle() {
  return {"LOOK",          "INVENTORY",    "READ SIGN",      "EXAMINE SIGN",     "N",           "GET BONE",
          "EXAMINE BONE",  "DROP BONE",    "E",              "GET LAMP",         "EXAMINE LAMP", "INVENTORY",
          "DROP LAMP",     "EXAMINE ANVIL", "EXAMINE BOX",   "W",                "W",           "EXAMINE BOAT",
          "EXAMINE FERRYMAN", "E",         "N",              "EXAMINE DOOR",     "E",           "U",
          "EXAMINE BELL",  "GET SWORD",    "DROP SWORD",     "D",                "W",           "S",
          "S",             "LOOK"};
}

struct Session {
  TempDir dir;
  std::string game;   // path and base name
  std::string input;  // the whole of standard input
  std::string startUp;  // the answers before the first command only
};

std::string Lines(const std::vector<std::string>& cycle, const std::string& answers) {
  std::string input = answers;
  for (int k = 0; k < kLines; ++k) input += cycle[static_cast<std::size_t>(k) % cycle.size()] + "\n";
  return input;
}

const Session& Mireton() {
  static const Session* s = [] {
    auto* session = new Session();
    const std::string source = ReadBytes(YOL_SOURCE_DIR "/games/mireton/MIRETON.qln");
    compiler::WriteGameFiles(compiler::CompileSource(source, "MIRETON"), session->dir.path());
    session->game = (session->dir.path() / "MIRETON").string();
    session->startUp = "\nN\n";  // RETURN after the introduction, no instructions
    session->input = Lines(MiretonCycle(), session->startUp);
    return session;
  }();
  return *s;
}

const Session& Maximal() {
  static const Session* s = [] {
    auto* session = new Session();
    MaximalGame().WriteTo(session->dir.path());
    session->game = (session->dir.path() / "MAXIMAL").string();
    session->input = Lines(MaximalGameLines(), "");
    return session;
  }();
  return *s;
}

double CpuSeconds(const rusage& usage) {
  const auto seconds = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
  };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Runs the player on the session's game once with the input, and gives its
// processor time; false when it failed.
bool PlayOnce(const Session& session, const std::string& input, double& cpu_seconds) {
  int in_pipe[2];
  int out_pipe[2];
  if (::pipe(in_pipe) != 0 || ::pipe(out_pipe) != 0) return false;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(in_pipe[0], 0);
    ::dup2(out_pipe[1], 1);
    const int null_fd = ::open("/dev/null", O_WRONLY);
    ::dup2(null_fd, 2);
    ::close(in_pipe[1]);
    ::close(out_pipe[0]);
    ::execl(YOL_BINARY, YOL_BINARY, "--plain", "--no-delay", "--seed", "7", session.game.c_str(),
            static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(in_pipe[0]);
  ::close(out_pipe[1]);
  // The input is written by a second process so that neither side can block
  // the other when a pipe fills.
  const pid_t writer = ::fork();
  if (writer == 0) {
    ::close(out_pipe[0]);
    std::size_t at = 0;
    while (at < input.size()) {
      const ssize_t n = ::write(in_pipe[1], input.data() + at, input.size() - at);
      if (n <= 0) break;
      at += static_cast<std::size_t>(n);
    }
    ::_exit(0);
  }
  ::close(in_pipe[1]);
  char buffer[65536];
  while (::read(out_pipe[0], buffer, sizeof buffer) > 0) {
  }
  ::close(out_pipe[0]);
  int status = 0;
  ::waitpid(writer, nullptr, 0);
  rusage usage{};
  ::wait4(pid, &status, 0, &usage);
  cpu_seconds = CpuSeconds(usage);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> values) {
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2), values.end());
  return values[values.size() / 2];
}

void RunSession(benchmark::State& state, const Session& session) {
  double session_seconds = 0;
  std::vector<double> start_ups, session_cpus, start_up_cpus;
  for (auto _ : state) {
    const auto started = std::chrono::steady_clock::now();
    double cpu = 0;
    if (!PlayOnce(session, session.input, cpu)) state.SkipWithError("the player failed");
    session_seconds += SecondsSince(started);
    session_cpus.push_back(cpu);
    state.PauseTiming();
    const auto alone = std::chrono::steady_clock::now();
    PlayOnce(session, session.startUp, cpu);
    start_ups.push_back(SecondsSince(alone));
    start_up_cpus.push_back(cpu);
    state.ResumeTiming();
  }
  state.counters["lines/s"] = benchmark::Counter(kLines, benchmark::Counter::kIsIterationInvariantRate);
  if (start_ups.empty()) return;
  const double start_up = Median(start_ups);
  state.counters["start_up_ms"] = start_up * 1e3;
  state.counters["line_us"] = (session_seconds / static_cast<double>(state.iterations()) - start_up) / kLines * 1e6;
  state.counters["line_cpu_us"] = (Median(session_cpus) - Median(start_up_cpus)) / kLines * 1e6;
}

void BM_SessionMireton(benchmark::State& state) { RunSession(state, Mireton()); }
void BM_SessionMaximal(benchmark::State& state) { RunSession(state, Maximal()); }
BENCHMARK(BM_SessionMireton)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SessionMaximal)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace yol::testing
