// The game's metacommands, records 1 .. kMaxCommands (0 unused), and for
// each the room its stream opens on: a command that begins IF_ROOM_EQ with
// no OR after it does nothing in any other room, and the metacommand passes
// pass it over by this table of numbers, without reading its record (most
// of a game's every-turn rules open so, and every pass meets them all).
// The rooms are worked out again after any write through the non-const
// access (loading a game, a test setting commands); play writes none.
#pragma once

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

  static constexpr std::size_t size() { return kMaxCommands + 1; }
  const CommandRecord& operator[](std::size_t k) const { return records_[k]; }
  CommandRecord& operator[](std::size_t k) {
    roomsKnown_ = false;
    return records_[k];
  }
  const CommandRecord* data() const { return records_.data(); }

  // For each command, the room its stream opens on, or kAnyRoom.
  const std::int32_t* OpeningRooms() const {
    if (!roomsKnown_) {
      for (std::size_t k = 0; k < size(); ++k) {
        const auto& tokens = records_[k].tokens;
        const auto token = [&](int at) { return static_cast<std::uint16_t>(tokens[at]) & 0xFF; };
        rooms_[k] = token(0) == kIfRoomEq && token(2) != kTokenOr ? tokens[1] : kAnyRoom;
      }
      roomsKnown_ = true;
    }
    return rooms_.data();
  }

  bool operator==(const CommandTable& other) const { return records_ == other.records_; }

 private:
  ZeroedArray<CommandRecord, kMaxCommands + 1> records_;
  mutable std::array<std::int32_t, kMaxCommands + 1> rooms_{};
  mutable bool roomsKnown_ = false;
};

}  // namespace yol
