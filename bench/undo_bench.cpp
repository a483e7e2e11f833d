// What UNDO costs in the game at every limit of the formats: the note taken
// after every command line (compare with a sentence of BM_PlaySentences),
// and the memory of a full ring of undo points.
#include <benchmark/benchmark.h>

#include "support/big_game.h"
#include "support/in_process.h"
#include "world/undo_history.h"

namespace yol::testing {
namespace {

// Every line changed the game (one more move), so every note keeps an undo
// point: the dearest case.
void BM_UndoNoteAfterALine(benchmark::State& state) {
  InProcessGame play(MaximalGame(), 7);
  for (const std::string& line : MaximalGameLines()) play.PlayLine(line, "RED\r");
  Game& game = play.game();
  UndoHistory history(game);
  const LineText typed = "GET THE RED BALL";
  for (auto _ : state) {
    game.world.turnCount = Wrap16(game.world.turnCount + 1);
    history.NoteLinePlayed(game, typed);
  }
  state.counters["undo_points"] = static_cast<double>(history.points());
  state.counters["ring_kB"] = static_cast<double>(history.Bytes()) / 1000;
  state.counters["kB_per_point"] = static_cast<double>(history.Bytes()) / 1000 / UndoHistory::kLines;
}
BENCHMARK(BM_UndoNoteAfterALine);

// A line that changed nothing (a refused sentence): the whole game compared.
void BM_UndoNoteAfterALineThatChangedNothing(benchmark::State& state) {
  InProcessGame play(MaximalGame(), 7);
  Game& game = play.game();
  UndoHistory history(game);
  const LineText typed = "XYZZY";
  for (auto _ : state) history.NoteLinePlayed(game, typed);
}
BENCHMARK(BM_UndoNoteAfterALineThatChangedNothing);

}  // namespace
}  // namespace yol::testing
