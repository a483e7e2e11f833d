// What UNDO costs in the game at every limit of the formats: the note taken
// after every command line, against the line it follows, and the memory of
// a full ring of undo points.
#include <benchmark/benchmark.h>

#include <chrono>

#include "support/big_game.h"
#include "support/in_process.h"
#include "world/undo_history.h"

namespace yol::testing {
namespace {

// The sentences of BM_PlaySentences, each line followed by the note the
// turn loop takes: the time shown is the note's, and note_share is the
// note's time against the line's, both measured in the same run.
void BM_UndoNoteInPlay(benchmark::State& state) {
  InProcessGame play(MaximalGameWithItsOwnUndo(), 7);
  Game& game = play.game();
  UndoHistory history(game, true);
  const auto lines = MaximalGameLines();
  std::size_t k = 0;
  double line_seconds = 0;
  double note_seconds = 0;
  for (auto _ : state) {
    const LineText typed = LineText::Cut(lines[k++ % lines.size()]);
    const auto started = std::chrono::steady_clock::now();
    play.PlayLine(typed.str(), "RED\r");
    const auto played = std::chrono::steady_clock::now();
    history.NoteLinePlayed(game, typed);
    const auto noted = std::chrono::steady_clock::now();
    const double note = std::chrono::duration<double>(noted - played).count();
    state.SetIterationTime(note);
    note_seconds += note;
    line_seconds += std::chrono::duration<double>(played - started).count();
    if (play.over()) state.SkipWithError("the game ended");
  }
  state.counters["line_us"] = line_seconds * 1e6 / static_cast<double>(state.iterations());
  state.counters["note_share_%"] = 100 * note_seconds / line_seconds;
  state.counters["undo_points"] = static_cast<double>(history.points());
  state.counters["ring_kB"] = static_cast<double>(history.Bytes()) / 1000;
}
// A fixed number of lines: the manual time counts only the notes, so a
// time-bound run would play for twenty times as long.
BENCHMARK(BM_UndoNoteInPlay)->UseManualTime()->Iterations(100000);

// Every line changed every record of the game (as a RESTORE can), so every
// point holds them all: the most a ring of 100 points can take.
void BM_UndoNoteAfterALineThatChangedEverything(benchmark::State& state) {
  InProcessGame play(MaximalGame(), 7);
  Game& game = play.game();
  World& w = game.world;
  UndoHistory history(game, true);
  const LineText typed = "RESTORE";
  for (auto _ : state) {
    w.turnCount = Wrap16(w.turnCount + 1);
    for (int r = kFirstRoom; r <= w.roomCount; ++r) RoomAt(game, r).seen = !RoomAt(game, r).seen;
    for (int n = kFirstNoun; n <= w.lastNoun; ++n) NounAt(game, n).shots = Wrap16(NounAt(game, n).shots + 1);
    for (int c = kFirstCreature; c <= w.lastCreature; ++c) {
      CreatureAt(game, c).timeCounter = Wrap16(CreatureAt(game, c).timeCounter + 1);
    }
    history.NoteLinePlayed(game, typed);
  }
  state.counters["undo_points"] = static_cast<double>(history.points());
  state.counters["ring_kB"] = static_cast<double>(history.Bytes()) / 1000;
  state.counters["kB_per_point"] = static_cast<double>(history.Bytes()) / 1000 / UndoHistory::kLines;
}
BENCHMARK(BM_UndoNoteAfterALineThatChangedEverything);

}  // namespace
}  // namespace yol::testing
