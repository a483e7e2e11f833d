#include "world/undo_history.h"

#include <utility>

namespace yol {

void CaptureMoment(const Game& game, PlayMoment& m) {
  const World& w = game.world;
  CaptureSavedFields(game, m.saved);
  m.placings.resize(m.saved.nouns.size());
  for (std::size_t k = 0; k < m.placings.size(); ++k) {
    const NounRecord& noun = NounAt(game, static_cast<int>(k) + kFirstNoun);
    m.placings[k] = {noun.hasPositioned, noun.positionedAt};
  }
  m.lastDescribedRoom = w.lastDescribedRoom;
  m.firstVisit = w.firstVisit;
  m.newLifePending = w.newLifePending;
  m.newLife = w.newLife;
  m.answerCorrect = w.answerCorrect;
  m.enteredNumber = w.enteredNumber;
  m.randomDraws = game.randomDraws;
  const ParserState& p = game.parser;
  SentenceMemory& s = m.memory;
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

void RestoreMoment(Game& game, const PlayMoment& m) {
  World& w = game.world;
  const Int16 saves = w.saveCount;
  const Int16 restores = w.restoreCount;
  ApplySavedFields(game, m.saved);
  w.saveCount = saves;
  w.restoreCount = restores;
  for (std::size_t k = 0; k < m.placings.size() && static_cast<int>(k) + kFirstNoun <= w.lastNoun; ++k) {
    NounRecord& noun = NounAt(game, static_cast<int>(k) + kFirstNoun);
    noun.hasPositioned = m.placings[k].hasPositioned;
    noun.positionedAt = m.placings[k].positionedAt;
  }
  w.lastDescribedRoom = m.lastDescribedRoom;
  w.firstVisit = m.firstVisit;
  w.newLifePending = m.newLifePending;
  w.newLife = m.newLife;
  w.answerCorrect = m.answerCorrect;
  w.enteredNumber = m.enteredNumber;
  if (game.randomDraws != m.randomDraws) game.RewindRandom(m.randomDraws);
  ParserState& p = game.parser;
  const SentenceMemory& s = m.memory;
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

bool GameDiffers(const PlayMoment& a, const PlayMoment& b) {
  // The turn count, first in the saved fields, tells almost every played
  // line at once.
  return a.saved != b.saved || a.randomDraws != b.randomDraws || a.lastDescribedRoom != b.lastDescribedRoom ||
         a.firstVisit != b.firstVisit || a.newLifePending != b.newLifePending || a.newLife != b.newLife ||
         a.answerCorrect != b.answerCorrect || a.enteredNumber != b.enteredNumber || a.placings != b.placings;
}

UndoHistory::UndoHistory(const Game& game, bool keeps_points) : keepsPoints_(keeps_points) {
  if (!keepsPoints_) return;
  pool_.resize(kLines + 2);
  ring_.resize(kLines);
  lines_.resize(kLines);
  present_ = kLines;
  after_ = kLines + 1;
  for (std::size_t k = 0; k < kLines; ++k) ring_[k] = k;
  CaptureMoment(game, pool_[present_]);
}

void UndoHistory::NoteLinePlayed(const Game& game, const LineText& typed) {
  if (!keepsPoints_) return;
  CaptureMoment(game, pool_[after_]);
  if (GameDiffers(pool_[after_], pool_[present_])) {
    const std::size_t slot = (head_ + count_) % kLines;
    if (count_ == kLines) {
      head_ = (head_ + 1) % kLines;  // the oldest point goes
    } else {
      ++count_;
    }
    lines_[slot] = typed;
    std::swap(ring_[slot], present_);
  }
  std::swap(present_, after_);
}

std::optional<LineText> UndoHistory::TakeBack(Game& game) {
  if (count_ == 0) return std::nullopt;
  --count_;
  const std::size_t slot = (head_ + count_) % kLines;
  RestoreMoment(game, pool_[ring_[slot]]);
  // The moment gone back to is the present now, with the counts of saves
  // and restores the game kept.
  std::swap(ring_[slot], present_);
  CaptureMoment(game, pool_[present_]);
  return lines_[slot];
}

void UndoHistory::ReturnToPresent(Game& game) const {
  if (keepsPoints_) RestoreMoment(game, pool_[present_]);
}

std::size_t UndoHistory::Bytes() const {
  std::size_t bytes = sizeof(*this) + pool_.capacity() * sizeof(PlayMoment) + ring_.capacity() * sizeof(std::size_t) +
                      lines_.capacity() * sizeof(LineText);
  for (const PlayMoment& m : pool_) {
    bytes += m.saved.rooms.capacity() * sizeof(SavedRoom) + m.saved.nouns.capacity() * sizeof(SavedNoun) +
             m.saved.creatures.capacity() * sizeof(SavedCreature) + m.placings.capacity() * sizeof(NounPlacing);
  }
  return bytes;
}

}  // namespace yol
