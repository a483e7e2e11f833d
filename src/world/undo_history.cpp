#include "world/undo_history.h"

#include <algorithm>
#include <utility>

namespace yol {
namespace {

// The world holds both parts of its single values as parts of its own.
void CaptureValues(const Game& game, GameValues& v) {
  CaptureSavedValues(game, v.saved);
  v.unsaved = static_cast<const UnsavedValues&>(game.world);
  v.randomSeed = game.random.seed();
  v.randomDraws = game.random.drawn();
}

// The counts of saves and restores stay as the game has them. `words` are
// the generator's words at the values' position.
void ApplyValues(Game& game, const GameValues& v, const RandomSequence::Words& words) {
  World& w = game.world;
  const Int16 saves = w.saveCount;
  const Int16 restores = w.restoreCount;
  ApplySavedValues(game, v.saved);
  w.saveCount = saves;
  w.restoreCount = restores;
  static_cast<UnsavedValues&>(w) = v.unsaved;
  // The same position holds the same words.
  if (game.random.drawn() != v.randomDraws || game.random.seed() != v.randomSeed) {
    game.random.Resume(words, v.randomSeed, v.randomDraws);
  }
}

// The parser holds its memory as a part of its own.
void CaptureMemory(const Game& game, SentenceMemory& s) {
  s.parser = static_cast<const ParserMemory&>(game.parser);
  s.rememberedLine = game.turn.rememberedLine;
}

void ApplyMemory(Game& game, const SentenceMemory& s) {
  static_cast<ParserMemory&>(game.parser) = s.parser;
  game.turn.rememberedLine = s.rememberedLine;
}

NounMoment NounMomentOf(const NounRecord& noun) { return {SavedNounOf(noun), noun}; }

void ApplyNounMoment(NounRecord& noun, const NounMoment& m) {
  ApplySavedNoun(noun, m.saved);
  static_cast<NounPlacing&>(noun) = m.placing;
}

// One kind of record as the history keeps it: the game's table, and the
// present's copy of each record, the first copy for the table's place
// `first`.
template <typename Record, std::size_t N, typename Kept>
struct RecordKind {
  using Changes = std::vector<std::pair<std::uint16_t, Kept>>;

  RecordTable<Record, N>& table;
  std::vector<Kept>& present;
  std::size_t first;
  Kept (*of)(const Record&);
  void (*apply)(Record&, const Kept&);

  Kept* Present(std::size_t k) const {
    return k >= first && k - first < present.size() ? &present[k - first] : nullptr;
  }

  // The records reached since the last note that differ from the present
  // go into `changes` as they were, and into the present as they are.
  void KeepChanges(Changes& changes) const {
    changes.clear();
    // Room for all that was reached, so that a point takes no more than
    // its line needs.
    changes.reserve(table.Reached().size());
    for (const std::uint16_t k : table.Reached()) {
      Kept* was = Present(k);
      if (was == nullptr) continue;
      const Kept now = of(std::as_const(table)[k]);
      if (now == *was) continue;
      changes.emplace_back(k, *was);
      *was = now;
    }
    table.ClearReached();
  }

  // The records reached since the last note go back to the present. (A
  // record reached before is noted once, so the list stays as it is while
  // it is walked.)
  void ReturnReached() const {
    for (const std::uint16_t k : table.Reached()) {
      if (const Kept* was = Present(k)) apply(table[k], *was);
    }
    table.ClearReached();
  }

  // The records of a point go back, in the game and in the present.
  void PutBack(const Changes& changes) const {
    for (const auto& [k, was] : changes) {
      apply(table[k], was);
      *Present(k) = was;
    }
    table.ClearReached();
  }
};

template <typename Record, std::size_t N, typename Kept>
RecordKind<Record, N, Kept> KindOf(RecordTable<Record, N>& table, std::vector<Kept>& present, std::size_t first,
                                   Kept (*of)(const Record&), void (*apply)(Record&, const Kept&)) {
  return {table, present, first, of, apply};
}

// Calls visit(kind, the point's changes of that kind) for the rooms, the
// nouns and the creatures.
template <typename Visit>
void ForEachKind(World& w, PlayMoment& present, Visit visit) {
  visit(KindOf(w.rooms, present.rooms, kFirstRoom, SavedRoomOf, ApplySavedRoom), &UndoPoint::rooms);
  visit(KindOf(w.nouns, present.nouns, 0, NounMomentOf, ApplyNounMoment), &UndoPoint::nouns);
  visit(KindOf(w.creatures, present.creatures, 0, SavedCreatureOf, ApplySavedCreature), &UndoPoint::creatures);
}

}  // namespace

void CaptureMoment(const Game& game, PlayMoment& m) {
  const World& w = game.world;
  CaptureValues(game, m.values);
  // Sized once for the game; later captures reuse the storage.
  m.rooms.resize(static_cast<std::size_t>(RoomRecords(game)));
  m.nouns.resize(static_cast<std::size_t>(NounRecords(game)));
  m.creatures.resize(static_cast<std::size_t>(CreatureRecords(game)));
  for (std::size_t k = 0; k < m.rooms.size(); ++k) m.rooms[k] = SavedRoomOf(w.rooms[k + kFirstRoom]);
  for (std::size_t k = 0; k < m.nouns.size(); ++k) m.nouns[k] = NounMomentOf(w.nouns[k]);
  for (std::size_t k = 0; k < m.creatures.size(); ++k) m.creatures[k] = SavedCreatureOf(w.creatures[k]);
  CaptureMemory(game, m.memory);
}

UndoHistory::UndoHistory(Game& game, bool keeps_points) : keepsPoints_(keeps_points) {
  if (!keepsPoints_) return;
  pool_.resize(kLines + 1);
  ring_.resize(kLines);
  for (std::size_t k = 0; k < kLines; ++k) ring_[k] = k;
  spare_ = kLines;
  CaptureMoment(game, present_);
  presentWords_ = game.random.words();
  // What loading and start-up reached is in the present.
  game.world.rooms.ClearReached();
  game.world.nouns.ClearReached();
  game.world.creatures.ClearReached();
}

void UndoHistory::NoteLinePlayed(Game& game, const LineText& typed) {
  if (!keepsPoints_) return;
  UndoPoint& point = pool_[spare_];
  bool changed = false;
  ForEachKind(game.world, present_, [&](const auto& kind, auto changes) {
    kind.KeepChanges(point.*changes);
    changed = changed || !(point.*changes).empty();
  });
  CaptureValues(game, values_);
  if (changed || values_ != present_.values) {
    point.line = typed;
    point.values = present_.values;
    point.memory = present_.memory;
    // The words are kept only when the line renewed them, so that a line
    // that draws a few numbers copies nothing.
    const GameValues& was = present_.values;
    if (was.randomSeed != values_.randomSeed || !RandomSequence::SameWords(was.randomDraws, values_.randomDraws)) {
      point.randomWords.assign(presentWords_.begin(), presentWords_.end());
      presentWords_ = game.random.words();
    } else {
      point.randomWords.clear();
    }
    const std::size_t slot = (head_ + count_) % kLines;
    if (count_ == kLines) {
      head_ = (head_ + 1) % kLines;  // the oldest point goes
    } else {
      ++count_;
    }
    std::swap(ring_[slot], spare_);
    present_.values = values_;
  }
  CaptureMemory(game, present_.memory);
}

void UndoHistory::ReturnRecordsToPresent(Game& game) {
  ForEachKind(game.world, present_, [](const auto& kind, auto) { kind.ReturnReached(); });
}

std::optional<LineText> UndoHistory::TakeBack(Game& game) {
  if (count_ == 0) return std::nullopt;
  --count_;
  const UndoPoint& point = pool_[ring_[(head_ + count_) % kLines]];
  // The game is the present but for the records reached since; then each
  // record the line changed goes back.
  ReturnRecordsToPresent(game);
  ForEachKind(game.world, present_, [&](const auto& kind, auto changes) { kind.PutBack(point.*changes); });
  // A line that did not renew the generator's words left them as the
  // present holds them.
  if (!point.randomWords.empty()) std::copy(point.randomWords.begin(), point.randomWords.end(), presentWords_.begin());
  ApplyValues(game, point.values, presentWords_);
  ApplyMemory(game, point.memory);
  // The moment gone back to is the present now, with the counts of saves
  // and restores the game kept.
  CaptureValues(game, present_.values);
  present_.memory = point.memory;
  return point.line;
}

void UndoHistory::ReturnToPresent(Game& game) {
  if (!keepsPoints_) return;
  ReturnRecordsToPresent(game);
  ApplyValues(game, present_.values, presentWords_);
  ApplyMemory(game, present_.memory);
}

std::size_t UndoHistory::Bytes() const {
  std::size_t bytes = sizeof(*this) + present_.rooms.capacity() * sizeof(SavedRoom) +
                      present_.nouns.capacity() * sizeof(NounMoment) +
                      present_.creatures.capacity() * sizeof(SavedCreature) + pool_.capacity() * sizeof(UndoPoint) +
                      ring_.capacity() * sizeof(std::size_t);
  for (const UndoPoint& p : pool_) {
    bytes += p.rooms.capacity() * sizeof(p.rooms[0]) + p.nouns.capacity() * sizeof(p.nouns[0]) +
             p.creatures.capacity() * sizeof(p.creatures[0]) + p.randomWords.capacity() * sizeof(p.randomWords[0]);
  }
  return bytes;
}

}  // namespace yol
