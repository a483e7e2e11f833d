// A table of the game's records that notes which of them were reached for
// writing since the notes were last cleared. What a command line changed is
// then found among the records it reached, without reading every record of
// the game after every line.
//
// Every way to write a record goes through a non-const member, and each of
// those notes what it hands out: a record by its place, or all of them for
// data(), the non-const iterators and assignment. Reading through a const
// table notes nothing, so code that only reads should read through one.
// The table also counts what it hands out for writing, so that what is
// worked out from the records can be kept until they may have changed.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "world/zeroed_array.h"

namespace yol {

template <typename Record, std::size_t N>
class RecordTable {
  static_assert(N <= UINT16_MAX, "places are noted in 16 bits");

 public:
  using value_type = Record;
  using iterator = Record*;
  using const_iterator = const Record*;

  static constexpr std::size_t kBytes = ZeroedArray<Record, N>::kBytes;

  RecordTable() = default;
  // The records in a part of the pages, which outlive the table.
  explicit RecordTable(ZeroedPages& pages) : records_(pages) {}
  RecordTable(const RecordTable&) = default;
  RecordTable& operator=(const RecordTable& other) {
    records_ = other.records_;
    NoteAll();
    return *this;
  }

  static constexpr std::size_t size() { return N; }

  const Record& operator[](std::size_t k) const { return records_[k]; }
  Record& operator[](std::size_t k) {
    Note(k);
    return records_[k];
  }

  const Record* data() const { return records_.data(); }
  Record* data() {
    NoteAll();
    return records_.data();
  }
  const_iterator begin() const { return records_.data(); }
  const_iterator end() const { return records_.data() + N; }
  iterator begin() { return data(); }
  iterator end() { return records_.data() + N; }

  bool operator==(const RecordTable& other) const { return records_ == other.records_; }

  // The places of the records reached for writing since the last clear,
  // each once, in the order they were first reached.
  std::span<const std::uint16_t> Reached() const { return {reached_.data(), count_}; }
  // Grows whenever a record is handed out for writing (and never comes back
  // to a value it had: 64 bits).
  std::uint64_t Writes() const { return writes_; }
  void ClearReached() {
    for (std::size_t k = 0; k < count_; ++k) noted_[reached_[k]] = false;
    count_ = 0;
  }

 private:
  void Note(std::size_t k) {
    ++writes_;
    if (k < N && !noted_[k]) {
      noted_[k] = true;
      reached_[count_++] = static_cast<std::uint16_t>(k);
    }
  }
  void NoteAll() {
    for (std::size_t k = 0; k < N; ++k) Note(k);
  }

  ZeroedArray<Record, N> records_;
  std::array<bool, N> noted_{};
  std::array<std::uint16_t, N> reached_{};
  std::size_t count_ = 0;
  std::uint64_t writes_ = 0;
};

}  // namespace yol
