// The fixed-size binary records of the compiled game files: rooms (NAME.DA2),
// nouns (NAME.DA3), creatures (NAME.DA4), metacommands (NAME.DA5) and the
// lines of the description file (NAME.D$$). Integers are 16-bit signed
// little-endian, flags one byte (0 false, anything else true, written as 1),
// texts one length byte followed by their full capacity.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "format/fixed_text.h"

namespace yol {

using ObjectNumber = Int16;

// The twelve exits of a room, in record order.
enum class Direction : int {
  kNorth, kSouth, kEast, kWest, kNortheast, kNorthwest,
  kSoutheast, kSouthwest, kUp, kDown, kEnter, kExit,
};
inline constexpr int kExitCount = 12;

// The fields of the records that play changes and a saved game holds, each
// declared once: a record is made of its kind's part and the rest.
struct SavedRoom {
  std::array<Int16, kExitCount> exits{};
  bool seen = false;
  Int16 itemCount = 0;
  bool operator==(const SavedRoom&) const = default;
};

struct SavedNoun {
  WordText position;
  Int16 location = 0;
  bool on = false;
  bool open = false;
  bool locked = false;
  bool canShoot = false;
  Int16 shots = 0;
  Int16 itemCount = 0;
  bool operator==(const SavedNoun&) const = default;
};

struct SavedCreature {
  bool follows = false;
  Int16 location = 0;
  Int16 itemCount = 0;
  Int16 attackCount = 0;
  Int16 timeCounter = 0;
  bool operator==(const SavedCreature&) const = default;
};

// Where a noun stands relative to another one, which PUT and GET change and
// a saved game leaves out.
struct NounPlacing {
  bool hasPositioned = false;
  Int16 positionedAt = 0;
  bool operator==(const NounPlacing&) const = default;
};

struct RoomRecord : SavedRoom {
  static constexpr std::size_t kSize = 174;
  RoomNameText name;
  WordText keyVerb;
  LineText keyWords;
  Int16 specialDestination = 0;
  Int16 specialNoun = 0;
  bool lockedDoor = false;
  Int16 points = 0;
  Int16 light = 0;
  bool endsGame = false;
  bool winsGame = false;
  bool killsPlayer = false;
  bool operator==(const RoomRecord&) const = default;
};

struct NounRecord : SavedNoun, NounPlacing {
  static constexpr std::size_t kSize = 268;
  WordText name;
  LineText shortDescription;
  WordText adjective;
  bool plural = false;
  bool hasSynonyms = false;
  LineText synonyms;
  Int16 weight = 0;
  Int16 size = 0;
  Int16 key = 0;
  bool pushable = false;
  bool pullable = false;
  bool turnable = false;
  bool playable = false;
  bool readable = false;
  bool closable = false;
  bool lockable = false;
  bool edible = false;
  bool wearable = false;
  bool drinkable = false;
  bool poisonous = false;
  bool movable = false;
  bool lightSource = false;
  Int16 points = 0;
  bool operator==(const NounRecord&) const = default;
};

struct CreatureRecord : SavedCreature {
  static constexpr std::size_t kSize = 228;
  WordText name;
  LineText shortDescription;
  WordText adjective;
  bool hasSynonyms = false;
  LineText synonyms;
  Int16 weapon = 0;
  bool hostile = false;
  Int16 points = 0;
  Int16 attackThreshold = 0;
  Int16 timeThreshold = 0;
  std::uint8_t gender = 0;
  bool operator==(const CreatureRecord&) const = default;
};

inline constexpr int kTokenWords = 30;

// One metacommand: the verb, noun and object words it answers and its token
// stream. A VerbCode of 2000 or more marks a redirection target record.
struct CommandRecord {
  static constexpr std::size_t kSize = 131;
  Int16 verbCode = 0;
  WordText verb;
  WordText noun;
  WordText object;
  std::array<Int16, kTokenWords> tokens{};
  bool operator==(const CommandRecord&) const = default;
};

// One line of the description file.
inline constexpr std::size_t kDescriptionRecordSize = 81;

// Each Decode reads exactly kSize bytes; each Encode writes exactly kSize
// bytes, with zeros after a text's length and in the reserved byte.
RoomRecord DecodeRoom(std::span<const std::uint8_t, RoomRecord::kSize> bytes);
NounRecord DecodeNoun(std::span<const std::uint8_t, NounRecord::kSize> bytes);
CreatureRecord DecodeCreature(std::span<const std::uint8_t, CreatureRecord::kSize> bytes);
CommandRecord DecodeCommand(std::span<const std::uint8_t, CommandRecord::kSize> bytes);
LineText DecodeDescriptionLine(std::span<const std::uint8_t, kDescriptionRecordSize> bytes);

void EncodeRoom(const RoomRecord& room, std::span<std::uint8_t, RoomRecord::kSize> bytes);
void EncodeNoun(const NounRecord& noun, std::span<std::uint8_t, NounRecord::kSize> bytes);
void EncodeCreature(const CreatureRecord& creature, std::span<std::uint8_t, CreatureRecord::kSize> bytes);
void EncodeCommand(const CommandRecord& command, std::span<std::uint8_t, CommandRecord::kSize> bytes);
void EncodeDescriptionLine(std::string_view line, std::span<std::uint8_t, kDescriptionRecordSize> bytes);

}  // namespace yol
