/*
 * Converts the fixed-size binary records to structs and back. Each record type has one field list,
 * a template that is run with a Decoder to read or an Encoder to write; the C++ type of a member
 * picks its byte form, and texts name their width in the file. Reordering a list or changing a
 * member's type therefore changes the file format. Reader and writer advance a cursor without
 * checking it, so the widths in a list must add up to the record's kSize.
 */
#include "format/records.h"

#include <algorithm>

namespace yol {
namespace {

// Reads the fields of one record in layout order.
class FieldReader {
 public:
  // Only a view is kept; the bytes must outlive the reader.
  explicit FieldReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  Int16 Int() {
    const auto low = bytes_[at_];
    const auto high = bytes_[at_ + 1];
    at_ += 2;
    // Bytes FE FF give 254 | 65280 = 65534, which the last cast turns into -2.
    return static_cast<Int16>(static_cast<std::uint16_t>(low | (high << 8)));
  }
  bool Flag() { return bytes_[at_++] != 0; }
  std::uint8_t Byte() { return bytes_[at_++]; }
  void Skip(std::size_t n) { at_ += n; }

  // A length byte beyond the capacity (a damaged file) is cut to it.
  template <std::size_t N>
  FixedText<N> Text() {
    // A length byte of 200 in an 80-character text counts as 80, which keeps the read from running
    // into the next field.
    const std::size_t length = std::min<std::size_t>(bytes_[at_], N);
    const char* chars = reinterpret_cast<const char*>(bytes_.data() + at_ + 1);
    // The step is the full capacity plus the length byte, whatever the text's length: a
    // 22-character word takes 23 bytes even when empty.
    at_ += N + 1;
    return FixedText<N>::Cut(std::string_view(chars, length));
  }
  std::size_t at() const { return at_; }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
};

class FieldWriter {
 public:
  // Clearing first matters because Skip and the unused tail of a text write nothing; old buffer
  // contents would otherwise end up in the record.
  explicit FieldWriter(std::span<std::uint8_t> bytes) : bytes_(bytes) {
    std::fill(bytes_.begin(), bytes_.end(), std::uint8_t{0});
  }

  void Int(Int16 value) {
    // Splitting the unsigned form keeps the sign out of the shift: -2 becomes 65534 and is stored
    // as FE FF.
    const auto bits = static_cast<std::uint16_t>(value);
    bytes_[at_++] = static_cast<std::uint8_t>(bits & 0xFF);
    bytes_[at_++] = static_cast<std::uint8_t>(bits >> 8);
  }
  void Flag(bool value) { bytes_[at_++] = value ? 1 : 0; }
  void Byte(std::uint8_t value) { bytes_[at_++] = value; }
  void Skip(std::size_t n) { at_ += n; }

  template <std::size_t N>
  void Text(std::string_view text) {
    // Longer text is cut without an error. The widths used here are at most 80, so the length fits
    // its one byte.
    const std::size_t length = std::min(text.size(), N);
    bytes_[at_] = static_cast<std::uint8_t>(length);
    std::copy_n(text.data(), length, reinterpret_cast<char*>(bytes_.data() + at_ + 1));
    at_ += N + 1;
  }
  std::size_t at() const { return at_; }

 private:
  std::span<std::uint8_t> bytes_;
  std::size_t at_ = 0;
};

// One field list per record serves both directions, so reader and writer
// cannot disagree about the layout.
template <typename Io, typename Room>
void RoomFields(Io& io, Room& r) {
  // The number is the text's capacity in the file, one less than the bytes it takes. Here the
  // texts fill 31 + 23 + 81 = 135 bytes, the exits 24 and the remaining fields 15, which makes
  // 174.
  io.template Field<30>(r.name);
  io.template Field<22>(r.keyVerb);
  io.template Field<80>(r.keyWords);
  for (auto& exit : r.exits) io.Field(exit);
  io.Field(r.specialDestination);
  io.Field(r.seen);
  io.Field(r.specialNoun);
  io.Field(r.lockedDoor);
  io.Field(r.itemCount);
  io.Field(r.points);
  io.Field(r.light);
  io.Field(r.endsGame);
  io.Field(r.winsGame);
  io.Field(r.killsPlayer);
}

// Texts take 23 + 81 + 23 + 23 + 81 = 231 bytes, eight integers 16, twenty flags 20 and the
// reserved byte 1: 268 in all.
template <typename Io, typename Noun>
void NounFields(Io& io, Noun& n) {
  io.template Field<22>(n.name);
  io.template Field<80>(n.shortDescription);
  io.template Field<22>(n.adjective);
  io.Field(n.plural);
  io.template Field<22>(n.position);
  io.Field(n.hasPositioned);
  io.Field(n.positionedAt);
  io.Field(n.hasSynonyms);
  io.template Field<80>(n.synonyms);
  io.Field(n.location);
  io.Field(n.weight);
  io.Field(n.size);
  io.Field(n.key);
  io.Field(n.pushable);
  io.Field(n.pullable);
  io.Field(n.turnable);
  io.Field(n.playable);
  io.Field(n.readable);
  io.Field(n.on);
  io.Field(n.closable);
  io.Field(n.open);
  io.Field(n.lockable);
  io.Field(n.locked);
  io.Field(n.edible);
  io.Field(n.wearable);
  io.Field(n.drinkable);
  io.Field(n.poisonous);
  io.Field(n.movable);
  io.Field(n.lightSource);
  io.Field(n.canShoot);
  io.Field(n.shots);
  io.Field(n.points);
  io.Field(n.itemCount);
  // Skipped on reading and left zero on writing, so a value found here does not survive a decode
  // and encode.
  io.Reserved(1);
}

// Texts take 208 bytes, eight integers 16, three flags 3 and the gender byte 1: 228.
template <typename Io, typename Creature>
void CreatureFields(Io& io, Creature& c) {
  io.template Field<22>(c.name);
  io.template Field<80>(c.shortDescription);
  io.template Field<22>(c.adjective);
  io.Field(c.hasSynonyms);
  io.template Field<80>(c.synonyms);
  io.Field(c.follows);
  io.Field(c.location);
  io.Field(c.weapon);
  io.Field(c.hostile);
  io.Field(c.points);
  io.Field(c.itemCount);
  io.Field(c.attackCount);
  io.Field(c.attackThreshold);
  io.Field(c.timeThreshold);
  io.Field(c.timeCounter);
  io.Field(c.gender);
}

// The code takes 2 bytes, three words 69 and thirty tokens 60: 131.
template <typename Io, typename Command>
void CommandFields(Io& io, Command& c) {
  io.Field(c.verbCode);
  io.template Field<22>(c.verb);
  io.template Field<22>(c.noun);
  io.template Field<22>(c.object);
  for (auto& token : c.tokens) io.Field(token);
}

// Non-const references bind only to their exact type, so a member of a type without an overload
// fails to compile instead of being converted.
struct Decoder {
  FieldReader reader;
  void Field(Int16& v) { v = reader.Int(); }
  void Field(bool& v) { v = reader.Flag(); }
  void Field(std::uint8_t& v) { v = reader.Byte(); }
  template <std::size_t N, std::size_t M>
  void Field(FixedText<M>& v) { v = reader.Text<N>(); }
  void Reserved(std::size_t n) { reader.Skip(n); }
};

// Takes const references because the Encode functions pass const records, which makes the members
// const inside the shared field lists.
struct Encoder {
  FieldWriter writer;
  void Field(const Int16& v) { writer.Int(v); }
  void Field(const bool& v) { writer.Flag(v); }
  void Field(const std::uint8_t& v) { writer.Byte(v); }
  template <std::size_t N, std::size_t M>
  void Field(const FixedText<M>& v) { writer.Text<N>(v.view()); }
  void Reserved(std::size_t n) { writer.Skip(n); }
};

}  // namespace

// The span's fixed extent carries the size check in its type, which is what lets FieldReader go
// without one.
RoomRecord DecodeRoom(std::span<const std::uint8_t, RoomRecord::kSize> bytes) {
  RoomRecord r;
  Decoder d{FieldReader(bytes)};
  RoomFields(d, r);
  return r;
}

NounRecord DecodeNoun(std::span<const std::uint8_t, NounRecord::kSize> bytes) {
  NounRecord n;
  Decoder d{FieldReader(bytes)};
  NounFields(d, n);
  return n;
}

CreatureRecord DecodeCreature(std::span<const std::uint8_t, CreatureRecord::kSize> bytes) {
  CreatureRecord c;
  Decoder d{FieldReader(bytes)};
  CreatureFields(d, c);
  return c;
}

CommandRecord DecodeCommand(std::span<const std::uint8_t, CommandRecord::kSize> bytes) {
  CommandRecord c;
  Decoder d{FieldReader(bytes)};
  CommandFields(d, c);
  return c;
}

// A bare text without a field list: one length byte and 80 characters make the 81.
LineText DecodeDescriptionLine(std::span<const std::uint8_t, kDescriptionRecordSize> bytes) {
  FieldReader reader(bytes);
  return reader.Text<80>();
}

void EncodeRoom(const RoomRecord& room, std::span<std::uint8_t, RoomRecord::kSize> bytes) {
  Encoder e{FieldWriter(bytes)};
  RoomFields(e, room);
}

void EncodeNoun(const NounRecord& noun, std::span<std::uint8_t, NounRecord::kSize> bytes) {
  Encoder e{FieldWriter(bytes)};
  NounFields(e, noun);
}

void EncodeCreature(const CreatureRecord& creature, std::span<std::uint8_t, CreatureRecord::kSize> bytes) {
  Encoder e{FieldWriter(bytes)};
  CreatureFields(e, creature);
}

void EncodeCommand(const CommandRecord& command, std::span<std::uint8_t, CommandRecord::kSize> bytes) {
  Encoder e{FieldWriter(bytes)};
  CommandFields(e, command);
}

// A line of more than 80 characters loses its end here, so longer text has to be split before the
// call.
void EncodeDescriptionLine(std::string_view line, std::span<std::uint8_t, kDescriptionRecordSize> bytes) {
  FieldWriter writer(bytes);
  writer.Text<80>(line);
}

}  // namespace yol
