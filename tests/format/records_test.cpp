/*
 * Pins the binary layout of the room, noun, creature and command records. Each sample is encoded
 * into a buffer of the record's size, chosen bytes are checked at fixed offsets, and the buffer is
 * decoded and compared with the sample. The offset checks matter because a round trip alone would
 * still pass if encoder and decoder shared the same wrong offset. Further tests feed in damaged
 * bytes, and the compile-time checks at the end guard the fixed-size text types.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <type_traits>

#include "format/records.h"

namespace yol {
namespace {

template <std::size_t N>
using Bytes = std::array<std::uint8_t, N>;

// A record with every field set to a distinct value, so that a field read
// from the wrong offset shows.
RoomRecord SampleRoom() {
  RoomRecord r;
  r.name = "Great Hall of the Twelve Kings";  // exactly 30 characters
  r.keyVerb = "CHANGE_LOCATIONS";
  r.keyWords = "JUMP LEAP HOP";
  // Gives the exits the values 2 to 13, so the first and last can be told apart at offsets 135 and
  // 157.
  for (int i = 0; i < kExitCount; ++i) r.exits[i] = static_cast<Int16>(i + 2);
  r.specialDestination = 7;
  r.seen = true;
  r.specialNoun = 211;
  r.lockedDoor = true;
  r.itemCount = -3;
  r.points = 25;
  r.light = 205;
  r.endsGame = false;
  r.winsGame = true;
  r.killsPlayer = true;
  return r;
}

NounRecord SampleNoun() {
  NounRecord n;
  n.name = "LAMP";
  n.shortDescription = "A brass lamp is here.";
  n.adjective = "BRASS";
  n.plural = true;
  n.position = "on the table";
  n.hasPositioned = true;
  n.positionedAt = 203;
  n.hasSynonyms = true;
  n.synonyms = " LAMP LANTERN ";
  n.location = 1000;
  n.weight = 12;
  n.size = -4;
  n.key = 240;
  // Pullable is left out on purpose of this chain: bytes 244 and 245 must then read 1 and 0, which
  // shows up a shift by one flag.
  n.pushable = n.turnable = n.readable = n.open = n.locked = n.wearable = n.poisonous = n.lightSource = true;
  n.shots = 6;
  n.points = 300;
  n.itemCount = 2;
  return n;
}

CreatureRecord SampleCreature() {
  CreatureRecord c;
  c.name = "DWARF";
  c.shortDescription = "A bearded dwarf glares at you.";
  c.adjective = "ANGRY";
  c.hasSynonyms = true;
  c.synonyms = " DWARF MINER ";
  c.follows = true;
  c.location = 12;
  c.weapon = 222;
  c.hostile = true;
  c.points = -10;
  c.itemCount = 1;
  c.attackCount = 2;
  c.attackThreshold = 3;
  c.timeThreshold = 4;
  c.timeCounter = 5;
  c.gender = 2;
  return c;
}

CommandRecord SampleCommand() {
  CommandRecord c;
  c.verbCode = 2033;
  c.verb = "GET";
  c.noun = "ANY";
  c.object = "OBJECT";
  // Token i holds i * 1000 - 7: the first is -7, which tests the sign, and token 29 is 28993,
  // found at 71 + 2 * 29 = 129.
  for (int i = 0; i < kTokenWords; ++i) c.tokens[i] = static_cast<Int16>(i * 1000 - 7);
  return c;
}

// Reads a 16-bit number with its low byte first. The cast restores the sign: bytes FD FF make
// 65533, which becomes -3. The caller must keep offset + 1 inside the span.
Int16 IntAt(std::span<const std::uint8_t> bytes, std::size_t offset) {
  return static_cast<Int16>(bytes[offset] | (bytes[offset + 1] << 8));
}

TEST(Records, RoomFieldsSitAtTheirOffsetsAndRoundTrip) {
  Bytes<RoomRecord::kSize> bytes;
  EncodeRoom(SampleRoom(), bytes);
  EXPECT_EQ(bytes[0], 30);  // the name fills its capacity
  // Texts are a length byte followed by a field of fixed capacity. The name takes bytes 0 to 30,
  // so the key verb's length, 16, stands at 31.
  EXPECT_EQ(bytes[31], 16);
  EXPECT_EQ(IntAt(bytes, 135), 2);   // north
  EXPECT_EQ(IntAt(bytes, 157), 13);  // exit
  EXPECT_EQ(IntAt(bytes, 159), 7);
  EXPECT_EQ(bytes[161], 1);
  EXPECT_EQ(IntAt(bytes, 162), 211);
  EXPECT_EQ(IntAt(bytes, 165), -3);
  EXPECT_EQ(IntAt(bytes, 169), 205);
  EXPECT_EQ(bytes[171], 0);
  EXPECT_EQ(bytes[173], 1);
  EXPECT_EQ(DecodeRoom(bytes), SampleRoom());
  Bytes<RoomRecord::kSize> again;
  EncodeRoom(DecodeRoom(bytes), again);
  // Compares whole buffers, so the encoder must also write the bytes behind short texts; these
  // arrays start uninitialised, and a byte left unset could differ.
  EXPECT_EQ(again, bytes);
}

TEST(Records, NounFieldsSitAtTheirOffsetsAndRoundTrip) {
  Bytes<NounRecord::kSize> bytes;
  EncodeNoun(SampleNoun(), bytes);
  // The name takes 1 + 22 bytes and the short description 1 + 80, which puts this length byte at
  // 104.
  EXPECT_EQ(bytes[104], 5);  // adjective length
  EXPECT_EQ(bytes[127], 1);  // plural
  EXPECT_EQ(IntAt(bytes, 152), 203);
  EXPECT_EQ(bytes[155], 14);  // synonyms length
  EXPECT_EQ(IntAt(bytes, 236), 1000);
  EXPECT_EQ(IntAt(bytes, 240), -4);
  EXPECT_EQ(bytes[244], 1);  // pushable
  EXPECT_EQ(bytes[245], 0);  // pullable
  EXPECT_EQ(bytes[259], 1);  // light source
  EXPECT_EQ(IntAt(bytes, 261), 6);
  EXPECT_EQ(IntAt(bytes, 263), 300);
  EXPECT_EQ(IntAt(bytes, 265), 2);
  EXPECT_EQ(bytes[267], 0);  // reserved
  EXPECT_EQ(DecodeNoun(bytes), SampleNoun());
  Bytes<NounRecord::kSize> again;
  EncodeNoun(DecodeNoun(bytes), again);
  EXPECT_EQ(again, bytes);
}

TEST(Records, CreatureFieldsSitAtTheirOffsetsAndRoundTrip) {
  Bytes<CreatureRecord::kSize> bytes;
  EncodeCreature(SampleCreature(), bytes);
  EXPECT_EQ(bytes[127], 1);
  EXPECT_EQ(bytes[209], 1);
  EXPECT_EQ(IntAt(bytes, 210), 12);
  EXPECT_EQ(IntAt(bytes, 212), 222);
  EXPECT_EQ(bytes[214], 1);
  EXPECT_EQ(IntAt(bytes, 215), -10);
  EXPECT_EQ(IntAt(bytes, 225), 5);
  EXPECT_EQ(bytes[227], 2);
  EXPECT_EQ(DecodeCreature(bytes), SampleCreature());
  Bytes<CreatureRecord::kSize> again;
  EncodeCreature(DecodeCreature(bytes), again);
  EXPECT_EQ(again, bytes);
}

TEST(Records, CommandFieldsSitAtTheirOffsetsAndRoundTrip) {
  Bytes<CommandRecord::kSize> bytes;
  EncodeCommand(SampleCommand(), bytes);
  EXPECT_EQ(IntAt(bytes, 0), 2033);
  EXPECT_EQ(bytes[2], 3);
  // Verb, noun and object take 23 bytes each from offset 2, so the object starts at 48 and the
  // tokens at 71.
  EXPECT_EQ(bytes[48], 6);
  EXPECT_EQ(IntAt(bytes, 71), -7);
  EXPECT_EQ(IntAt(bytes, 129), 28993);
  EXPECT_EQ(DecodeCommand(bytes), SampleCommand());
}

TEST(Records, DamagedLengthBytesAreCutAtTheFieldsCapacity) {
  Bytes<NounRecord::kSize> bytes{};
  bytes[0] = 200;  // a name longer than its field
  for (int i = 1; i <= 22; ++i) bytes[i] = 'A';
  // Offset 23 is the short description's length byte. Its text bytes are all zero, yet 80
  // characters come back, because the length byte decides the size and not a terminator.
  bytes[23] = 255;
  const NounRecord noun = DecodeNoun(bytes);
  EXPECT_EQ(noun.name.size(), 22u);
  EXPECT_EQ(noun.shortDescription.size(), 80u);
}

TEST(Records, FlagsAreTrueForAnyNonZeroByteAndWrittenAsOne) {
  Bytes<RoomRecord::kSize> bytes{};
  // Any bit may be set in a stored flag. Such a byte does not survive a rewrite unchanged: 0x80
  // comes back as 1.
  bytes[161] = 0x80;
  EXPECT_TRUE(DecodeRoom(bytes).seen);
  EncodeRoom(DecodeRoom(bytes), bytes);
  EXPECT_EQ(bytes[161], 1);
}

}  // namespace
}  // namespace yol

namespace yol {
namespace {

// A text goes into a fixed text uncut, or through a named cut: an implicit
// conversion that could cut does not compile.
static_assert(std::is_convertible_v<WordText, LineText>);
static_assert(!std::is_convertible_v<LineText, WordText>);
static_assert(!std::is_convertible_v<std::string, WordText>);
static_assert(!std::is_convertible_v<std::string_view, LineText>);
// Rules out explicit construction as well, so a std::string can't be turned into a WordText by a
// plain cast.
static_assert(!std::is_constructible_v<WordText, std::string>);
// Of the 26 letters the first 22, A to V, remain. Being a static_assert, this also requires Cut
// and view to work at compile time.
static_assert(WordText::Cut("ABCDEFGHIJKLMNOPQRSTUVWXYZ").view() == "ABCDEFGHIJKLMNOPQRSTUV");

}  // namespace
}  // namespace yol
