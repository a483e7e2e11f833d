// Speed and memory of the player: loading a game at every limit of the
// formats, playing sentences in process, and a whole process from start-up
// to the first prompt, and whole sessions through pipes (session_bench.cpp).
// Run with: build/yol_bench
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include "frontends/posix/posix_disk.h"
#include "platform/game_files.h"
#include "support/big_game.h"
#include "support/in_process.h"
#include "support/test_services.h"
#include "world/loader.h"
#include "world/undo_history.h"

namespace yol::testing {
namespace {

const TempDir& MaximalGameDir() {
  static const TempDir* dir = [] {
    auto* d = new TempDir();
    MaximalGame().WriteTo(d->path());
    return d;
  }();
  return *dir;
}

void BM_LoadMaximalGame(benchmark::State& state) {
  const auto& dir = MaximalGameDir();
  QuietTerminal terminal;
  TestServices services;
  for (auto _ : state) {
    auto game = services.NewGame(terminal);
    game->files.directory = dir.path();
    game->files.baseName = "MAXIMAL";
    LoadGameFiles(*game, GameFilesOnDisk(*game));
    benchmark::DoNotOptimize(game->world.header.roomCount);
  }
}
BENCHMARK(BM_LoadMaximalGame)->Unit(benchmark::kMicrosecond);

// The lines of MaximalGameLines played in turn, counting the sentences
// played.
void PlaySentences(benchmark::State& state, InProcessGame& play) {
  const auto lines = MaximalGameLines();
  std::size_t k = 0;
  std::int64_t sentences = 0;
  for (auto _ : state) {
    const Int16 before = play.game().world.turnCount;
    play.PlayLine(lines[k++ % lines.size()], "RED\r");  // answers a "Which" question
    sentences += static_cast<std::uint16_t>(play.game().world.turnCount - before);  // parsed sentences
    if (play.over()) state.SkipWithError("the game ended");
  }
  state.counters["sentences/s"] = benchmark::Counter(static_cast<double>(sentences), benchmark::Counter::kIsRate);
}

void BM_PlaySentences(benchmark::State& state) {
  InProcessGame play(MaximalGame(), 7);
  PlaySentences(state, play);
}
BENCHMARK(BM_PlaySentences);

// The same where the turn loop takes no UNDO notes: the difference is what
// the notes cost in play, measured in two runs (BM_UndoNoteInPlay measures
// them in one).
void BM_PlaySentencesWithoutUndoNotes(benchmark::State& state) {
  InProcessGame play(MaximalGameWithItsOwnUndo(), 7);
  PlaySentences(state, play);
  if (play.game().undo == nullptr || play.game().undo->keepsPoints()) state.SkipWithError("UNDO notes were taken");
}
BENCHMARK(BM_PlaySentencesWithoutUndoNotes);

// A whole `yol --plain --no-delay` process reaching its first prompt, with
// its peak memory, for the game named by YOL_BENCH_GAME (a path and base
// name); the maximal game when it is not set.
void BM_StartUpProcess(benchmark::State& state) {
  const char* named = std::getenv("YOL_BENCH_GAME");
  const std::string game = named != nullptr ? named : (MaximalGameDir().path() / "MAXIMAL").string();
  long peak_kb = 0;
  double player_cpu_seconds = 0;
  for (auto _ : state) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      const int null_fd = ::open("/dev/null", O_RDWR);
      ::dup2(null_fd, 0);
      ::dup2(null_fd, 1);
      ::execl(YOL_BINARY, YOL_BINARY, "--plain", "--no-delay", game.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    peak_kb = std::max(peak_kb, usage.ru_maxrss);
    player_cpu_seconds += static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                          static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("the player failed");
  }
  state.counters["peak_rss_kB"] = static_cast<double>(peak_kb);
  // The CPU column is the benchmark's own (fork and wait); the player's CPU
  // time, user and system, is this counter.
  state.counters["player_cpu_ms"] =
      benchmark::Counter(player_cpu_seconds * 1e3, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_StartUpProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace yol::testing

BENCHMARK_MAIN();
