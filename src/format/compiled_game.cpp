#include "format/compiled_game.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "format/format_error.h"

namespace yol {
namespace {

// The cast to unsigned char matters: toupper is undefined for negative values, which a plain char
// above 127 can have.
std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// Shared by the four record files. The decoder gets a fixed-size view straight into the bytes, so
// no record is copied before it is decoded. A count of zero or less gives an empty list without
// looking at the bytes.
template <typename Record, typename Decode>
std::vector<Record> DecodeRecordFile(const std::string& bytes, int count, const std::string& label, Decode decode,
                                     const char* what) {
  std::vector<Record> records;
  if (count <= 0) return records;
  // Whole records only, as the division drops a partial one at the end: with records of 100 bytes,
  // 250 bytes count as 2, and a game that needs 3 is refused.
  const std::size_t have = bytes.size() / Record::kSize;
  if (have < static_cast<std::size_t>(count)) {
    throw FormatError(label, "holds " + std::to_string(have) + " " + what + " records of " +
                                           std::to_string(Record::kSize) + " bytes, the game needs " +
                                           std::to_string(count));
  }
  records.reserve(count);
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
  for (int k = 0; k < count; ++k) {
    records.push_back(decode(std::span<const std::uint8_t, Record::kSize>(data + k * Record::kSize, Record::kSize)));
  }
  return records;
}

template <typename Record, typename Encode>
std::string EncodeRecords(const std::vector<Record>& records, Encode encode) {
  std::string bytes(records.size() * Record::kSize, '\0');
  auto* data = reinterpret_cast<std::uint8_t*>(bytes.data());
  for (std::size_t k = 0; k < records.size(); ++k) {
    encode(records[k], std::span<std::uint8_t, Record::kSize>(data + k * Record::kSize, Record::kSize));
  }
  return bytes;
}

// What a text range belongs to, named only for an error: "the
// introduction", or "message 12" and the like (a header holds some 1,500
// ranges, checked at every start).
struct RangeOwner {
  const char* kind;
  std::size_t number = 0;  // none for 0
  std::string Name() const { return number == 0 ? kind : kind + (" " + std::to_string(number)); }
};

void CheckRange(const DescriptionRange& r, int records, const std::string& file, RangeOwner owner) {
  if (!r.HasText()) return;
  if (static_cast<long>(r.start) + r.count > records) {
    throw FormatError(file, "the text range of " + owner.Name() + " (records " + std::to_string(r.start) + " to " +
                                std::to_string(static_cast<long>(r.start) + r.count - 1) +
                                ") lies past the end of the description file, which holds " + std::to_string(records) +
                                " records");
  }
}

}  // namespace

Int16 PlacedNounCount(const CompiledGame& game, int place) {
  int n = 0;
  // The comparison adds 1 for a match and 0 otherwise.
  for (const auto& noun : game.nouns) n += noun.location == place;
  return static_cast<Int16>(n);
}

// This and the next three functions only fix the record type, the decoder and the word used in the
// error message; DecodeRecordFile does the work.
std::vector<RoomRecord> DecodeRoomFile(const std::string& bytes, int count, const std::string& label) {
  return DecodeRecordFile<RoomRecord>(bytes, count, label, DecodeRoom, "room");
}
std::vector<NounRecord> DecodeNounFile(const std::string& bytes, int count, const std::string& label) {
  return DecodeRecordFile<NounRecord>(bytes, count, label, DecodeNoun, "noun");
}
std::vector<CreatureRecord> DecodeCreatureFile(const std::string& bytes, int count, const std::string& label) {
  return DecodeRecordFile<CreatureRecord>(bytes, count, label, DecodeCreature, "creature");
}
std::vector<CommandRecord> DecodeCommandFile(const std::string& bytes, int count, const std::string& label) {
  return DecodeRecordFile<CommandRecord>(bytes, count, label, DecodeCommand, "metacommand");
}

DescriptionFile::DescriptionFile(std::unique_ptr<ReadableFile> file, std::string label)
    : file_(std::move(file)), label_(std::move(label)) {
  // The size is asked of file_, since the parameter has been moved from by now. It is taken once,
  // so records added to the file later stay out of reach.
  const std::optional<std::uint64_t> size = file_->Size();
  if (!size) throw FormatError(label_, "cannot be read");
  // An incomplete record at the end is not counted. The cap of 2^30 keeps the count within an int
  // however large the file claims to be.
  record_count_ =
      static_cast<int>(std::min<std::uint64_t>(*size / std::uint64_t{kDescriptionRecordSize}, std::uint64_t{1} << 30));
}

// Serves a line from the block in memory when it directly follows the last one read, and otherwise
// loads a new block. Read(100, 3) loads records 100 to 102, and reads of 101 and 102 then need no
// file access. Asking for 100 again goes back to the file, because 100 is not 102 + 1.
LineText DescriptionFile::Read(int record, int text_lines) {
  if (record < 0 || record >= record_count_) {
    throw FormatError(label_, "record " + std::to_string(record) + " lies past the end of the file");
  }
  // Only the next line of the text being read comes from the block; every
  // text starts with a fresh read, so the file is read as it is now.
  if (record != last_read_ + 1 || record < block_first_ || record >= block_first_ + block_count_) {
    // At least one record even when text_lines is zero or negative, at most kBlockRecords, and
    // none past the end. The range check above ensures that one or more remain.
    const int count = std::min({kBlockRecords, std::max(1, text_lines), record_count_ - record});
    block_.resize(static_cast<std::size_t>(count) * kDescriptionRecordSize);
    std::size_t have = 0;
    const auto offset = static_cast<std::uint64_t>(record) * kDescriptionRecordSize;
    // ReadAt may deliver less than asked, so the loop goes on from where the last read stopped
    // until the block is full or nothing more comes.
    while (have < block_.size()) {
      const long long n = file_->ReadAt(offset + have, reinterpret_cast<char*>(block_.data()) + have,
                                        block_.size() - have);
      if (n <= 0) break;
      have += static_cast<std::size_t>(n);
    }
    block_first_ = record;
    // A short read is accepted as long as it holds the first record whole; the block then simply
    // ends earlier.
    block_count_ = static_cast<int>(have / kDescriptionRecordSize);
    // Forgets the sequence before the possible throw. With -2 the next record in order would be
    // -1, which the range check refuses, so a retry after a failure reads the file again.
    last_read_ = -2;
    if (block_count_ == 0) throw FormatError(label_, "record " + std::to_string(record) + " cannot be read");
  }
  last_read_ = record;
  const std::size_t at = static_cast<std::size_t>(record - block_first_) * kDescriptionRecordSize;
  return DecodeDescriptionLine(std::span<const std::uint8_t, kDescriptionRecordSize>(block_.data() + at,
                                                                                    kDescriptionRecordSize));
}

void CheckGameConsistency(const GameHeader& h, int records, const std::string& file) {
  if (h.roomCount < kFirstRoom) throw FormatError(file, "the game has no rooms");
  if (h.startRoom < kFirstRoom || h.startRoom > h.roomCount) {
    throw FormatError(file, "start room " + std::to_string(h.startRoom) + " is not a room of the game");
  }
  if (h.maxLives > 0 && (h.resurrectionRoom < kFirstRoom || h.resurrectionRoom > h.roomCount)) {
    throw FormatError(file, "resurrection room " + std::to_string(h.resurrectionRoom) + " is not a room of the game");
  }
  if (h.hasCommands) {
    for (int k = 0; k < kIndexEntries; ++k) {
      if (h.commandEnd[k] < 0) continue;  // nothing filed under this entry
      const auto in_range = [&](int n) { return n >= 1 && n <= h.commandCount; };
      if (!in_range(h.commandStart[k]) || !in_range(h.commandEnd[k])) {
        throw FormatError(file, "metacommand index entry " + std::to_string(k) + " (" +
                                    std::to_string(h.commandStart[k]) + " to " + std::to_string(h.commandEnd[k]) +
                                    ") lies outside the metacommands 1 to " + std::to_string(h.commandCount));
      }
    }
  }
  CheckRange(h.intro, records, file, {"the introduction"});
  for (int m = 1; m <= kMaxMessages; ++m) {
    CheckRange(h.messages[m], records, file, {"message", static_cast<std::size_t>(m)});
  }
  for (std::size_t r = 0; r < h.roomTexts.size(); ++r) {
    const RangeOwner room{"room", r + kFirstRoom};
    CheckRange(h.roomTexts[r].roomDescr, records, file, room);
    CheckRange(h.roomTexts[r].help, records, file, room);
    CheckRange(h.roomTexts[r].special, records, file, room);
  }
  for (std::size_t n = 0; n < h.nounTexts.size(); ++n) {
    const auto& t = h.nounTexts[n];
    for (const auto& r : {t.nounDescr, t.pushDescr, t.pullDescr, t.text, t.turnDescr, t.playDescr}) {
      CheckRange(r, records, file, {"noun", n + kFirstNoun});
    }
  }
  for (std::size_t c = 0; c < h.creatureTexts.size(); ++c) {
    CheckRange(h.creatureTexts[c], records, file, {"creature", c + kFirstCreature});
  }
}

OpenedGameFile OpenGameFile(const GameFileOpener& open, std::string_view extension) {
  OpenedGameFile opened = open(extension);
  if (opened.file == nullptr) throw FormatError(opened.name, opened.problem);
  return opened;
}

GameFilesRead ReadGameFiles(const GameFileOpener& open, GameHeader& header) {
  // No header comes near this size; a file without end is read no further.
  constexpr std::size_t kHeaderLimit = std::size_t{64} << 20;
  std::string header_name;
  {
    const OpenedGameFile da1 = OpenGameFile(open, "DA1");
    header_name = da1.name;
    ParseHeaderInto(ReadPrefix(*da1.file, kHeaderLimit, da1.name), da1.name, header);
  }
  const GameHeader& h = header;
  GameFilesRead read;
  // A file of no records is not needed; only the records the game counts
  // are read.
  read.rooms = ReadRecordFile<RoomRecord>(open, "DA2", h.RoomRecordCount(), DecodeRoomFile);
  read.nouns = ReadRecordFile<NounRecord>(open, "DA3", h.NounRecordCount(), DecodeNounFile);
  read.creatures = ReadRecordFile<CreatureRecord>(open, "DA4", h.CreatureRecordCount(), DecodeCreatureFile);
  read.commands = ReadRecordFile<CommandRecord>(open, "DA5", h.CommandRecordCount(), DecodeCommandFile);
  OpenedGameFile descriptions = OpenGameFile(open, "D$$");
  read.descriptions = std::make_unique<DescriptionFile>(std::move(descriptions.file), descriptions.name);
  CheckGameConsistency(h, read.descriptions->RecordCount(), header_name);
  return read;
}

CompiledGame ReadCompiledGame(const GameFileOpener& open) {
  CompiledGame game;
  GameFilesRead read = ReadGameFiles(open, game.header);
  game.rooms = std::move(read.rooms);
  game.nouns = std::move(read.nouns);
  game.creatures = std::move(read.creatures);
  game.commands = std::move(read.commands);
  const int records = read.descriptions->RecordCount();
  game.descriptionLines.reserve(static_cast<std::size_t>(records));
  for (int k = 0; k < records; ++k) game.descriptionLines.push_back(read.descriptions->Read(k));
  return game;
}

std::vector<GameFileBytes> EncodeCompiledGame(const CompiledGame& game, const std::string& base_name) {
  const std::string base = Upper(base_name);
  std::vector<GameFileBytes> files;
  files.push_back({base + ".DA1", FormatHeader(game.header)});
  files.push_back({base + ".DA2", EncodeRecords(game.rooms, EncodeRoom)});
  files.push_back({base + ".DA3", EncodeRecords(game.nouns, EncodeNoun)});
  if (game.header.CreatureRecordCount() > 0 || !game.creatures.empty()) {
    files.push_back({base + ".DA4", EncodeRecords(game.creatures, EncodeCreature)});
  }
  if (game.header.hasCommands || !game.commands.empty()) {
    files.push_back({base + ".DA5", EncodeRecords(game.commands, EncodeCommand)});
  }
  std::string bytes(game.descriptionLines.size() * kDescriptionRecordSize, '\0');
  auto* data = reinterpret_cast<std::uint8_t*>(bytes.data());
  for (std::size_t k = 0; k < game.descriptionLines.size(); ++k) {
    EncodeDescriptionLine(game.descriptionLines[k],
                          std::span<std::uint8_t, kDescriptionRecordSize>(data + k * kDescriptionRecordSize,
                                                                          kDescriptionRecordSize));
  }
  files.push_back({base + ".D$$", std::move(bytes)});
  return files;
}

}  // namespace yol
