// The game's metacommands, records 1 .. kMaxCommands (0 unused), and for
// each the room its stream opens on: a command that begins IF_ROOM_EQ with
// no OR after it does nothing in any other room, and the metacommand passes
// pass it over by this table of numbers, without reading its record (most
// of a game's every-turn rules open so, and every pass meets them all).
// The commands are also filed by that room, so that a pass finds the next
// command that may run in the player's room without meeting the others. The
// rooms are worked out again after any write through the non-const access
// (loading a game, a test setting commands); play writes none.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "format/header.h"
#include "format/records.h"
#include "format/tokens.h"
#include "world/zeroed_array.h"

namespace yol {

class CommandTable {
 public:
  // The room of a command that does not open on one.
  static constexpr std::int32_t kAnyRoom = INT32_MIN;
  static constexpr int kIfRoomEq = 0;  // the token

  static constexpr std::size_t kBytes = ZeroedArray<CommandRecord, kMaxCommands + 1>::kBytes;

  CommandTable() = default;
  // The records in a part of the pages, which outlive the table.
  explicit CommandTable(ZeroedPages& pages) : records_(pages) {}

  static constexpr std::size_t size() { return kMaxCommands + 1; }
  const CommandRecord& operator[](std::size_t k) const { return records_[k]; }
  CommandRecord& operator[](std::size_t k) {
    roomsKnown_ = false;
    return records_[k];
  }
  const CommandRecord* data() const { return records_.data(); }

  // For each command, the room its stream opens on, or kAnyRoom.
  const std::int32_t* OpeningRooms() const {
    KnowRooms();
    return rooms_.data();
  }

  // The first command after `after` whose stream opens on `room` or on no
  // room, or size() when none follows. (A command opening on a number that
  // is no room is given as one that opens on none.)
  int NextOpeningOn(int after, std::int32_t room) const {
    KnowRooms();
    const int anywhere = NextIn(kAnywhere, after);
    return room >= 0 && room <= kMaxRoom ? std::min(anywhere, NextIn(static_cast<int>(room), after)) : anywhere;
  }

  bool operator==(const CommandTable& other) const { return records_ == other.records_; }

 private:
  // The shelves of the commands by opening room: one a room, then the one of
  // the commands that open on none.
  static constexpr int kAnywhere = kMaxRoom + 1;
  static constexpr int kShelves = kAnywhere + 1;

  void KnowRooms() const {
    if (roomsKnown_) return;
    std::array<std::int16_t, kShelves + 1> counts{};
    for (std::size_t k = 0; k < size(); ++k) {
      const auto& tokens = records_[k].tokens;
      const auto token = [&](int at) { return static_cast<std::uint16_t>(tokens[at]) & 0xFF; };
      rooms_[k] = token(0) == kIfRoomEq && token(2) != kTokenOr ? tokens[1] : kAnyRoom;
      ++counts[static_cast<std::size_t>(ShelfOf(rooms_[k])) + 1];
    }
    for (int s = 0; s < kShelves; ++s) shelfStart_[s + 1] = static_cast<std::int16_t>(shelfStart_[s] + counts[s + 1]);
    std::array<std::int16_t, kShelves> filled{};
    for (std::size_t k = 0; k < size(); ++k) {
      const int shelf = ShelfOf(rooms_[k]);
      shelved_[static_cast<std::size_t>(shelfStart_[shelf] + filled[shelf]++)] = static_cast<std::int16_t>(k);
    }
    roomsKnown_ = true;
  }
  static int ShelfOf(std::int32_t room) { return room >= 0 && room <= kMaxRoom ? static_cast<int>(room) : kAnywhere; }
  // The first command of the shelf after `after` (the shelves are in the
  // commands' order), or size().
  int NextIn(int shelf, int after) const {
    const std::int16_t* const first = shelved_.data() + shelfStart_[shelf];
    const std::int16_t* const last = shelved_.data() + shelfStart_[shelf + 1];
    const std::int16_t* const next = std::upper_bound(first, last, after);
    return next == last ? static_cast<int>(size()) : *next;
  }

  ZeroedArray<CommandRecord, kMaxCommands + 1> records_;
  mutable std::array<std::int32_t, kMaxCommands + 1> rooms_{};
  mutable std::array<std::int16_t, kMaxCommands + 1> shelved_{};  // command numbers, shelf by shelf
  mutable std::array<std::int16_t, kShelves + 1> shelfStart_{};   // where each shelf begins in shelved_
  mutable bool roomsKnown_ = false;
};

}  // namespace yol
