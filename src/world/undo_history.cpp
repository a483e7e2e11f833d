#include "world/undo_history.h"

#include <utility>

namespace yol {
namespace {

void CaptureValues(const Game& game, GameValues& v) {
  const World& w = game.world;
  CaptureSavedValues(game, v.saved);
  v.lastDescribedRoom = w.lastDescribedRoom;
  v.firstVisit = w.firstVisit;
  v.newLifePending = w.newLifePending;
  v.newLife = w.newLife;
  v.answerCorrect = w.answerCorrect;
  v.enteredNumber = w.enteredNumber;
  v.randomDraws = game.randomDraws;
}

// The counts of saves and restores stay as the game has them.
void ApplyValues(Game& game, const GameValues& v) {
  World& w = game.world;
  const Int16 saves = w.saveCount;
  const Int16 restores = w.restoreCount;
  ApplySavedValues(game, v.saved);
  w.saveCount = saves;
  w.restoreCount = restores;
  w.lastDescribedRoom = v.lastDescribedRoom;
  w.firstVisit = v.firstVisit;
  w.newLifePending = v.newLifePending;
  w.newLife = v.newLife;
  w.answerCorrect = v.answerCorrect;
  w.enteredNumber = v.enteredNumber;
  if (game.randomDraws != v.randomDraws) game.RewindRandom(v.randomDraws);
}

// The game's values differ from the ones kept.
bool ValuesDiffer(const Game& game, const GameValues& v) {
  const World& w = game.world;
  const SavedValues& s = v.saved;
  // The turn count tells almost every played line at once.
  return w.turnCount != s.turnCount || game.randomDraws != v.randomDraws || w.currentRoom != s.currentRoom ||
         w.saveCount != s.saveCount || w.restoreCount != s.restoreCount || w.bonusScore != s.bonusScore ||
         w.treasureRoom != s.treasureRoom || w.maxScore != s.maxScore || w.lifeNumber != s.lifeNumber ||
         w.carriedCount != s.carriedCount || w.wornCount != s.wornCount || w.verbose != s.verbose ||
         w.lastDescribedRoom != v.lastDescribedRoom || w.firstVisit != v.firstVisit ||
         w.newLifePending != v.newLifePending || w.newLife != v.newLife || w.answerCorrect != v.answerCorrect ||
         w.enteredNumber != v.enteredNumber || w.flags != s.flags || w.counters != s.counters ||
         w.variables != s.variables;
}

void CaptureMemory(const Game& game, SentenceMemory& s) {
  const ParserState& p = game.parser;
  s.command = p.command;
  s.typedVerb = p.typedVerb;
  s.previousVerb = p.previousVerb;
  s.lastNounWord = p.lastNounWord;
  s.lastNounAdjective = p.lastNounAdjective;
  s.adjectiveInUse = p.adjectiveInUse;
  s.ambiguous = p.ambiguous;
  s.candidateCount = p.candidateCount;
  s.candidates = p.candidates;
  s.addressedCreature = p.addressedCreature;
  s.addressedCreatureSaved = p.addressedCreatureSaved;
  s.addressedName = p.addressedName;
  s.rememberedLine = game.turn.rememberedLine;
}

void ApplyMemory(Game& game, const SentenceMemory& s) {
  ParserState& p = game.parser;
  p.command = s.command;
  p.typedVerb = s.typedVerb;
  p.previousVerb = s.previousVerb;
  p.lastNounWord = s.lastNounWord;
  p.lastNounAdjective = s.lastNounAdjective;
  p.adjectiveInUse = s.adjectiveInUse;
  p.ambiguous = s.ambiguous;
  p.candidateCount = s.candidateCount;
  p.candidates = s.candidates;
  p.addressedCreature = s.addressedCreature;
  p.addressedCreatureSaved = s.addressedCreatureSaved;
  p.addressedName = s.addressedName;
  game.turn.rememberedLine = s.rememberedLine;
}

NounMoment NounMomentOf(const NounRecord& noun) {
  return {SavedNounOf(noun), {noun.hasPositioned, noun.positionedAt}};
}

void ApplyNounMoment(NounRecord& noun, const NounMoment& m) {
  ApplySavedNoun(noun, m.saved);
  noun.hasPositioned = m.placing.hasPositioned;
  noun.positionedAt = m.placing.positionedAt;
}

void ClearReached(World& w) {
  w.rooms.ClearReached();
  w.nouns.ClearReached();
  w.creatures.ClearReached();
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

bool GameDiffers(const PlayMoment& a, const PlayMoment& b) {
  return a.values != b.values || a.rooms != b.rooms || a.nouns != b.nouns || a.creatures != b.creatures;
}

UndoHistory::UndoHistory(Game& game, bool keeps_points) : keepsPoints_(keeps_points) {
  if (!keepsPoints_) return;
  pool_.resize(kLines + 1);
  ring_.resize(kLines);
  for (std::size_t k = 0; k < kLines; ++k) ring_[k] = k;
  spare_ = kLines;
  CaptureMoment(game, present_);
  ClearReached(game.world);
}

void UndoHistory::NoteLinePlayed(Game& game, const LineText& typed) {
  if (!keepsPoints_) return;
  World& w = game.world;
  UndoPoint& point = pool_[spare_];
  point.rooms.clear();
  point.nouns.clear();
  point.creatures.clear();
  // The records the line reached: those it changed go into the point as
  // they were, and into the present as they are.
  // (Reserved for all it reached, so that a point takes no more room than
  // its line needs.)
  point.rooms.reserve(w.rooms.Reached().size());
  point.nouns.reserve(w.nouns.Reached().size());
  point.creatures.reserve(w.creatures.Reached().size());
  const std::size_t rooms = present_.rooms.size() + kFirstRoom;
  for (const std::uint16_t k : w.rooms.Reached()) {
    if (k < kFirstRoom || k >= rooms) continue;
    const SavedRoom now = SavedRoomOf(std::as_const(w.rooms)[k]);
    SavedRoom& was = present_.rooms[k - kFirstRoom];
    if (now == was) continue;
    point.rooms.emplace_back(k, was);
    was = now;
  }
  for (const std::uint16_t k : w.nouns.Reached()) {
    if (k >= present_.nouns.size()) continue;
    const NounMoment now = NounMomentOf(std::as_const(w.nouns)[k]);
    NounMoment& was = present_.nouns[k];
    if (now == was) continue;
    point.nouns.emplace_back(k, was);
    was = now;
  }
  for (const std::uint16_t k : w.creatures.Reached()) {
    if (k >= present_.creatures.size()) continue;
    const SavedCreature now = SavedCreatureOf(std::as_const(w.creatures)[k]);
    SavedCreature& was = present_.creatures[k];
    if (now == was) continue;
    point.creatures.emplace_back(k, was);
    was = now;
  }
  ClearReached(w);
  if (point.ChangesRecords() || ValuesDiffer(game, present_.values)) {
    point.line = typed;
    point.values = present_.values;
    point.memory = present_.memory;
    const std::size_t slot = (head_ + count_) % kLines;
    if (count_ == kLines) {
      head_ = (head_ + 1) % kLines;  // the oldest point goes
    } else {
      ++count_;
    }
    std::swap(ring_[slot], spare_);
    CaptureValues(game, present_.values);
  }
  CaptureMemory(game, present_.memory);
}

void UndoHistory::ReturnRecordsToPresent(Game& game) {
  World& w = game.world;
  // Writing a record that was reached notes nothing new, so the lists stay
  // as they are while they are walked.
  const std::size_t rooms = present_.rooms.size() + kFirstRoom;
  for (const std::uint16_t k : w.rooms.Reached()) {
    if (k >= kFirstRoom && k < rooms) ApplySavedRoom(w.rooms[k], present_.rooms[k - kFirstRoom]);
  }
  for (const std::uint16_t k : w.nouns.Reached()) {
    if (k < present_.nouns.size()) ApplyNounMoment(w.nouns[k], present_.nouns[k]);
  }
  for (const std::uint16_t k : w.creatures.Reached()) {
    if (k < present_.creatures.size()) ApplySavedCreature(w.creatures[k], present_.creatures[k]);
  }
  ClearReached(w);
}

std::optional<LineText> UndoHistory::TakeBack(Game& game) {
  if (count_ == 0) return std::nullopt;
  --count_;
  const UndoPoint& point = pool_[ring_[(head_ + count_) % kLines]];
  // The game is the present but for what was reached since; then each
  // record the line changed goes back, in the game and in the present.
  ReturnRecordsToPresent(game);
  World& w = game.world;
  for (const auto& [k, was] : point.rooms) {
    ApplySavedRoom(w.rooms[k], was);
    present_.rooms[k - kFirstRoom] = was;
  }
  for (const auto& [k, was] : point.nouns) {
    ApplyNounMoment(w.nouns[k], was);
    present_.nouns[k] = was;
  }
  for (const auto& [k, was] : point.creatures) {
    ApplySavedCreature(w.creatures[k], was);
    present_.creatures[k] = was;
  }
  ClearReached(w);
  ApplyValues(game, point.values);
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
  ApplyValues(game, present_.values);
  ApplyMemory(game, present_.memory);
}

std::size_t UndoHistory::Bytes() const {
  std::size_t bytes = sizeof(*this) + present_.rooms.capacity() * sizeof(SavedRoom) +
                      present_.nouns.capacity() * sizeof(NounMoment) +
                      present_.creatures.capacity() * sizeof(SavedCreature) + pool_.capacity() * sizeof(UndoPoint) +
                      ring_.capacity() * sizeof(std::size_t);
  for (const UndoPoint& p : pool_) {
    bytes += p.rooms.capacity() * sizeof(p.rooms[0]) + p.nouns.capacity() * sizeof(p.nouns[0]) +
             p.creatures.capacity() * sizeof(p.creatures[0]);
  }
  return bytes;
}

}  // namespace yol
