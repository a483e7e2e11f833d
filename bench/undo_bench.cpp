// What UNDO costs in the game at every limit of the formats: the note taken
// after every command line, against the line it follows, and the memory of
// a full ring of undo points; and an UNDO early and late in a game that
// draws thousands of random numbers a turn.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>

#include "format/tokens.h"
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
    for (int r = kFirstRoom; r <= w.header.roomCount; ++r) RoomAt(game, r).seen = !RoomAt(game, r).seen;
    for (int n = kFirstNoun; n <= w.header.lastNoun; ++n) NounAt(game, n).shots = Wrap16(NounAt(game, n).shots + 1);
    for (int c = kFirstCreature; c <= w.header.lastCreature; ++c) {
      CreatureAt(game, c).timeCounter = Wrap16(CreatureAt(game, c).timeCounter + 1);
    }
    history.NoteLinePlayed(game, typed);
  }
  state.counters["undo_points"] = static_cast<double>(history.points());
  state.counters["ring_kB"] = static_cast<double>(history.Bytes()) / 1000;
  state.counters["kB_per_point"] = static_cast<double>(history.Bytes()) / 1000 / UndoHistory::kLines;
}
BENCHMARK(BM_UndoNoteAfterALineThatChangedEverything);

// One room and 300 every-turn rules of ten DO_VAR_RANDOM each: every line
// draws 3,000 random numbers.
TestGame DrawHeavyGame() {
  TestGame game("DRAWS");
  game.AddRoom("Casino", {"Dice roll on every table."});
  for (int k = 0; k < 300; ++k) {
    CommandRecord c;
    c.verb.CutFrom("ANY");
    c.noun = "ANY";
    c.object = "ANY";
    c.tokens = {};
    for (int d = 0; d < 10; ++d) {
      c.tokens[3 * d] = static_cast<Int16>(TokenNumber("DO_VAR_RANDOM"));
      c.tokens[3 * d + 1] = static_cast<Int16>(1 + d);
      c.tokens[3 * d + 2] = 1000;
    }
    game.AddCommand(0, c);
  }
  return game;
}

// An UNDO typed after `turns` lines of the draw-heavy game, through the turn
// loop (the line taken back and the room shown again); the line is played
// once more after each, outside the time, so that every UNDO comes after as
// many turns. The cost stays the same however many numbers were drawn.
void BM_UndoAfterTurns(benchmark::State& state) {
  static const TestGame source = DrawHeavyGame();
  InProcessGame play(source, 7);
  const auto turns = static_cast<std::int64_t>(state.range(0));
  for (std::int64_t k = 0; k < turns; ++k) play.PlayLine("WAIT");
  const std::uint64_t drawn = play.game().random.drawn();
  for (auto _ : state) {
    const auto started = std::chrono::steady_clock::now();
    play.PlayLine("UNDO");
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
    play.PlayLine("WAIT");
    if (play.over()) state.SkipWithError("the game ended");
  }
  state.counters["turns"] = static_cast<double>(turns);
  state.counters["draws_per_turn"] = static_cast<double>(drawn) / static_cast<double>(turns);
}
// A fixed number of UNDOs: the line played again after each is not in the
// time, and a time-bound run would play for thirty times as long.
BENCHMARK(BM_UndoAfterTurns)->Arg(200)->Arg(200000)->Iterations(2000)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace yol::testing
