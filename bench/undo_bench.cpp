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
  UndoHistory history(game, true);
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
  UndoHistory history(game, true);
  const LineText typed = "XYZZY";
  for (auto _ : state) history.NoteLinePlayed(game, typed);
}
BENCHMARK(BM_UndoNoteAfterALineThatChangedNothing);

// The sentences of BM_PlaySentences in the same game with its own UNDO (a
// synonym of WAIT), which notes nothing after its lines: the difference to
// BM_PlaySentences is what the notes cost in play.
void BM_PlaySentencesWithoutUndoNotes(benchmark::State& state) {
  TestGame maximal = MaximalGame();
  maximal.Header().verbSynonyms[27] = " UNDO ";
  InProcessGame play(maximal, 7);
  const auto lines = MaximalGameLines();
  std::size_t k = 0;
  std::int64_t sentences = 0;
  for (auto _ : state) {
    const Int16 before = play.game().world.turnCount;
    play.PlayLine(lines[k++ % lines.size()], "RED\r");
    sentences += static_cast<std::uint16_t>(play.game().world.turnCount - before);
    if (play.over()) state.SkipWithError("the game ended");
  }
  if (play.game().undo == nullptr || play.game().undo->keepsPoints()) state.SkipWithError("UNDO notes were taken");
  state.counters["sentences/s"] = benchmark::Counter(static_cast<double>(sentences), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PlaySentencesWithoutUndoNotes);

}  // namespace
}  // namespace yol::testing
