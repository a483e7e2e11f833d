// The moments UNDO goes back to. After every command line the turn loop
// notes the moment the line left behind; a line that changed the game makes
// the moment before it an undo point, kept with the line as it was typed, in
// a ring of the last 100. The history holds the present moment whole and
// each point as what its line changed, so that a note reads only the game's
// single values and the records the line reached for writing.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "world/game.h"
#include "world/saved_game_file.h"

namespace yol {

// What the sentences before left for the next one: the parser's memory for
// pronouns, adjectives and addressed creatures, and the line AGAIN repeats.
struct SentenceMemory {
  ParserMemory parser;
  LineText rememberedLine;
};

// The changeable part of a noun: what a saved game holds and its placing.
struct NounMoment {
  SavedNoun saved;
  NounPlacing placing;
  bool operator==(const NounMoment&) const = default;
};

// The game apart from its records: the saved game's single values and the
// rest of the play state that decides what the next line does.
struct GameValues {
  SavedValues saved;
  UnsavedValues unsaved;
  // The generator's position: its words follow from these two.
  std::uint32_t randomSeed = 0;
  std::uint64_t randomDraws = 0;
  bool operator==(const GameValues&) const = default;
};

// The game between two command lines.
struct PlayMoment {
  GameValues values;
  std::vector<SavedRoom> rooms;          // room 2 first
  std::vector<NounMoment> nouns;         // noun 200 first
  std::vector<SavedCreature> creatures;  // creature 300 first
  // Not part of the game: a line that changes only this changed nothing.
  SentenceMemory memory;
};

// The running game's moment, into storage that may hold an earlier one.
void CaptureMoment(const Game& game, PlayMoment& moment);

// The moment before a line, kept as what the line changed: the game's
// values and sentence memory as they were, and the records the line
// changed, each as it was.
struct UndoPoint {
  LineText line;  // as typed
  GameValues values;
  SentenceMemory memory;
  // Each by its place in the world's table.
  std::vector<std::pair<std::uint16_t, SavedRoom>> rooms;
  std::vector<std::pair<std::uint16_t, NounMoment>> nouns;
  std::vector<std::pair<std::uint16_t, SavedCreature>> creatures;
  // The generator's words as they were, when the line renewed them (it
  // drew past a renewal); empty when they stayed.
  std::vector<std::uint32_t> randomWords;
};

class UndoHistory {
 public:
  static constexpr std::size_t kLines = 100;

  // A game that keeps the word UNDO for itself needs no points: then none
  // are noted.
  UndoHistory(Game& game, bool keeps_points);
  bool keepsPoints() const { return keepsPoints_; }

  // After a command line: when the line changed the game, the moment before
  // it becomes an undo point, kept with the line as typed. Only the records
  // the line reached for writing are read.
  void NoteLinePlayed(Game& game, const LineText& typed);

  // The newest undo point: puts the game back there and gives the line
  // that was played from it; nothing when there is none. The counts of
  // saves and restores stay: the files written and read stay on the disk.
  std::optional<LineText> TakeBack(Game& game);

  // Puts the game back at the moment the last line left behind (or the last
  // TakeBack went back to).
  void ReturnToPresent(Game& game);

  std::size_t points() const { return count_; }
  // The memory the history holds, in bytes.
  std::size_t Bytes() const;

 private:
  // Puts back the records reached since the present was last brought up to
  // date: they may have changed, but not for good.
  void ReturnRecordsToPresent(Game& game);

  bool keepsPoints_ = true;
  PlayMoment present_;
  RandomSequence::Words presentWords_{};  // the generator's words at the present
  GameValues values_;                     // the game's values after a line, compared with the present's
  // Points are kept in a pool and passed around by their place in it, so
  // that keeping one copies nothing: the ring holds places, the oldest at
  // head_, and spare_ is the point the next line fills.
  std::vector<UndoPoint> pool_;    // kLines + 1 points
  std::vector<std::size_t> ring_;  // kLines places in the pool
  std::size_t head_ = 0;
  std::size_t count_ = 0;
  std::size_t spare_ = 0;
};

}  // namespace yol
