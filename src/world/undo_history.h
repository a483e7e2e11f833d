// The moments UNDO goes back to. After every command line the turn loop
// notes the moment the line left behind; a line that changed the game makes
// the moment before it an undo point, kept with the line as it was typed, in
// a ring of the last 100.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "world/game.h"
#include "world/saved_game_file.h"

namespace yol {

// Where a noun stands relative to another one, which PUT and GET change and
// a saved game leaves out.
struct NounPlacing {
  bool hasPositioned = false;
  Int16 positionedAt = 0;
  bool operator==(const NounPlacing&) const = default;
};

// What the sentences before left for the next one: the parser's memory for
// pronouns, adjectives and addressed creatures, and the line AGAIN repeats.
struct SentenceMemory {
  ParsedCommand command;
  WordText typedVerb, previousVerb;
  WordText lastNounWord, lastNounAdjective, adjectiveInUse;
  bool ambiguous = false;
  Int16 candidateCount = 0;
  std::array<Candidate, kMaxCandidates> candidates{};
  ObjectNumber addressedCreature = 0;
  ObjectNumber addressedCreatureSaved = 0;
  WordText addressedName;
  LineText rememberedLine;
};

// The game between two command lines.
struct PlayMoment {
  // The game itself: what a saved game holds and the rest of the play state
  // that decides what the next line does.
  SavedFields saved;
  std::vector<NounPlacing> placings;  // noun 200 first
  ObjectNumber lastDescribedRoom = 0;
  bool firstVisit = false;
  bool newLifePending = false;
  bool newLife = false;
  bool answerCorrect = false;
  Int16 enteredNumber = 0;
  std::uint64_t randomDraws = 0;
  // Not part of the game: a line that changes only this changed nothing.
  SentenceMemory memory;
};

// The running game's moment, into storage that may hold an earlier one.
void CaptureMoment(const Game& game, PlayMoment& moment);
// Puts the game back at the moment. The counts of saves and restores stay:
// the files written and read stay on the disk.
void RestoreMoment(Game& game, const PlayMoment& moment);
// True when the two moments differ in the game itself.
bool GameDiffers(const PlayMoment& a, const PlayMoment& b);

class UndoHistory {
 public:
  static constexpr std::size_t kLines = 100;

  // A game that keeps the word UNDO for itself needs no points: then none
  // are noted.
  UndoHistory(const Game& game, bool keeps_points);
  bool keepsPoints() const { return keepsPoints_; }

  // After a command line: when the line changed the game, the moment before
  // it becomes an undo point, kept with the line as typed.
  void NoteLinePlayed(const Game& game, const LineText& typed);

  // The newest undo point: puts the game back there and gives the line
  // that was played from it; nothing when there is none.
  std::optional<LineText> TakeBack(Game& game);

  // Puts the game back at the moment the last line left behind (or the last
  // TakeBack went back to).
  void ReturnToPresent(Game& game) const;

  std::size_t points() const { return count_; }
  // The memory the ring holds, in bytes.
  std::size_t Bytes() const;

 private:
  bool keepsPoints_ = true;
  // Moments are kept in a pool and passed around by their place in it, so
  // that keeping one copies nothing.
  std::vector<PlayMoment> pool_;   // kLines + 2 moments
  std::vector<std::size_t> ring_;  // kLines places in the pool, the oldest at head_
  std::vector<LineText> lines_;    // the line played from each point
  std::size_t head_ = 0;
  std::size_t count_ = 0;
  std::size_t present_ = 0;  // the moment the last line left behind
  std::size_t after_ = 0;    // the moment the next line leaves, compared with it
};

}  // namespace yol
