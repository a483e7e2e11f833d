/*
 * Reads a compiled game from its files into memory, checks it, and writes it back.
 * ReadCompiledGame parses the header first, because its counts decide how many bytes of each
 * record file are read and decoded; the text ranges in the header are checked last, once the
 * number of description lines is known. File names are looked up without regard to case on reading
 * and written in upper case. DescriptionFile is the other way to the texts: it keeps the file open
 * and fetches lines in small blocks instead of loading them all. Failures found here are thrown as
 * FormatError with the file's name.
 */
#include "format/compiled_game.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <limits>
#include <memory>
#include <system_error>

#include "format/format_error.h"
#include "format/regular_file.h"

namespace yol {
namespace {

// The cast to unsigned char matters: toupper is undefined for negative values, which a plain char
// above 127 can have.
std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

std::string FileLabel(const std::filesystem::path& path) { return path.filename().string(); }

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
void WriteRecordFile(const std::filesystem::path& path, const std::vector<Record>& records, Encode encode) {
  // The whole file is built in memory first. It starts as zeros, so a byte that the encoder leaves
  // alone is written as zero and not as chance contents.
  std::string bytes(records.size() * Record::kSize, '\0');
  auto* data = reinterpret_cast<std::uint8_t*>(bytes.data());
  for (std::size_t k = 0; k < records.size(); ++k) {
    encode(records[k], std::span<std::uint8_t, Record::kSize>(data + k * Record::kSize, Record::kSize));
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw FormatError(FileLabel(path), "cannot be written");
}

// A range without text passes whatever its start says. Otherwise its last record must exist: start
// 10 with count 3 covers records 10 to 12, so the file must hold at least 13.
void CheckRange(const DescriptionRange& r, int records, const std::string& file, const std::string& what) {
  if (!r.HasText()) return;
  if (static_cast<long>(r.start) + r.count > records) {
    throw FormatError(file, "the text range of " + what + " (records " + std::to_string(r.start) + " to " +
                                std::to_string(static_cast<long>(r.start) + r.count - 1) +
                                ") lies past the end of the description file, which holds " +
                                std::to_string(records) + " records");
  }
}

}  // namespace

Int16 PlacedNounCount(const CompiledGame& game, int place) {
  int n = 0;
  // The comparison adds 1 for a match and 0 otherwise.
  for (const auto& noun : game.nouns) n += noun.location == place;
  return static_cast<Int16>(n);
}

std::optional<std::filesystem::path> FindFileIgnoringCase(const std::filesystem::path& directory,
                                                          const std::string& name) {
  // An empty path cannot be listed as a directory, so it is taken as the current one.
  const std::filesystem::path dir = directory.empty() ? std::filesystem::path(".") : directory;
  std::error_code ec;
  // Whatever the entry is: one that is not a regular file is refused by
  // name when it is read, not taken for missing.
  if (std::filesystem::exists(dir / name, ec)) return dir / name;
  // Reached only when the exact spelling does not exist, so on a disk that tells case apart an
  // exact match wins over the other spellings.
  const std::string wanted = Upper(name);
  std::vector<std::filesystem::path> matches;
  // The error code forms keep a directory that cannot be opened or read from throwing. The scan
  // just ends, and the names gathered so far decide the result.
  for (auto it = std::filesystem::directory_iterator(dir, ec); !ec && it != std::filesystem::directory_iterator();
       it.increment(ec)) {
    std::error_code kind;
    // The exists test drops entries such as a symbolic link whose target is gone.
    if (Upper(it->path().filename().string()) == wanted && it->exists(kind)) matches.push_back(it->path());
  }
  if (matches.empty()) return std::nullopt;
  // The same choice on every run, a regular file before anything else.
  std::sort(matches.begin(), matches.end(), [](const auto& a, const auto& b) {
    std::error_code e;
    const bool a_regular = std::filesystem::is_regular_file(a, e);
    const bool b_regular = std::filesystem::is_regular_file(b, e);
    if (a_regular != b_regular) return a_regular;
    return a < b;
  });
  return matches.front();
}

std::filesystem::path GameFilePath(const std::filesystem::path& directory, const std::string& base_name,
                                   const std::string& extension) {
  // Base name "cave" with extension "DA1" looks for CAVE.DA1 and also finds cave.da1 on disk.
  const std::string name = Upper(base_name + "." + extension);
  if (auto found = FindFileIgnoringCase(directory, name)) return *found;
  // A missing file still gets a path, so the error comes from the later attempt to read it and can
  // name the file expected.
  return (directory.empty() ? std::filesystem::path(".") : directory) / name;
}

std::string ReadFilePrefix(const std::filesystem::path& path, std::size_t limit) {
  RegularFile file(path);
  return ReadPrefix(file, limit, FileLabel(path));
}

std::string ReadWholeFile(const std::filesystem::path& path) {
  // The largest size_t serves as "no limit", so whole and partial reads share one path.
  return ReadFilePrefix(path, std::numeric_limits<std::size_t>::max());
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

std::vector<LineText> ReadDescriptionLines(const std::filesystem::path& path) {
  const std::string bytes = ReadWholeFile(path);
  std::vector<LineText> lines;
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
  // The condition asks for a whole record, so leftover bytes at the end are ignored, in step with
  // how DescriptionFile counts.
  for (std::size_t k = 0; k + kDescriptionRecordSize <= bytes.size(); k += kDescriptionRecordSize) {
    lines.push_back(DecodeDescriptionLine(std::span<const std::uint8_t, kDescriptionRecordSize>(data + k,
                                                                                               kDescriptionRecordSize)));
  }
  return lines;
}

// The caller passes the number of description records, so this works from the header alone and
// opens no file. The first problem found is thrown and the rest are not looked at.
void CheckGameConsistency(const GameHeader& h, int records, const std::string& file) {
  // roomCount is compared as the highest room number, not as a quantity: numbering starts at
  // kFirstRoom, so a lower value means no room at all.
  if (h.roomCount < kFirstRoom) throw FormatError(file, "the game has no rooms");
  if (h.startRoom < kFirstRoom || h.startRoom > h.roomCount) {
    throw FormatError(file, "start room " + std::to_string(h.startRoom) + " is not a room of the game");
  }
  // The resurrection room is tested only when maxLives is above zero; without lives any value is
  // accepted.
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
  CheckRange(h.intro, records, file, "the introduction");
  // Messages are numbered from 1, so slot 0 of the array is skipped.
  for (int m = 1; m <= kMaxMessages; ++m) CheckRange(h.messages[m], records, file, "message " + std::to_string(m));
  for (std::size_t r = 0; r < h.roomTexts.size(); ++r) {
    // The vectors start at the first room, noun or creature, so the index is shifted to give the
    // number the game uses: index 0 is room 2.
    const std::string room = "room " + std::to_string(r + kFirstRoom);
    CheckRange(h.roomTexts[r].roomDescr, records, file, room);
    CheckRange(h.roomTexts[r].help, records, file, room);
    CheckRange(h.roomTexts[r].special, records, file, room);
  }
  for (std::size_t n = 0; n < h.nounTexts.size(); ++n) {
    const auto& t = h.nounTexts[n];
    // The six texts of a noun are reported alike: the message gives the noun and the record range,
    // not which text it was.
    for (const auto& r : {t.nounDescr, t.pushDescr, t.pullDescr, t.text, t.turnDescr, t.playDescr}) {
      CheckRange(r, records, file, "noun " + std::to_string(n + kFirstNoun));
    }
  }
  for (std::size_t c = 0; c < h.creatureTexts.size(); ++c) {
    CheckRange(h.creatureTexts[c], records, file, "creature " + std::to_string(c + kFirstCreature));
  }
}

// The order matters: the header must be parsed before the record files, as its counts size every
// read, and the description lines must be loaded before the consistency check.
CompiledGame ReadCompiledGame(const std::filesystem::path& directory, const std::string& base_name) {
  CompiledGame game;
  const auto da1 = GameFilePath(directory, base_name, "DA1");
  game.header = ParseHeader(ReadWholeFile(da1), FileLabel(da1));
  const auto& h = game.header;
  // Only the records the game counts are read; whatever follows them (even
  // a file without end) is never touched.
  const auto read = [&](const std::string& extension, int count, std::size_t record_size, auto decode) {
    const std::filesystem::path path = GameFilePath(directory, base_name, extension);
    // With a count of zero the file is not opened, so a game without creatures or commands may
    // lack DA4 or DA5. The decoder then gets an empty string and returns an empty list.
    return decode(count > 0 ? ReadFilePrefix(path, static_cast<std::size_t>(count) * record_size) : "", count,
                  FileLabel(path));
  };
  game.rooms = read("DA2", h.RoomRecordCount(), RoomRecord::kSize, DecodeRoomFile);
  game.nouns = read("DA3", h.NounRecordCount(), NounRecord::kSize, DecodeNounFile);
  game.creatures = read("DA4", h.CreatureRecordCount(), CreatureRecord::kSize, DecodeCreatureFile);
  game.commands = read("DA5", h.CommandRecordCount(), CommandRecord::kSize, DecodeCommandFile);
  game.descriptionLines = ReadDescriptionLines(GameFilePath(directory, base_name, "D$$"));
  // The label is that of the header file, because the ranges and numbers being checked come from
  // there.
  CheckGameConsistency(h, static_cast<int>(game.descriptionLines.size()), FileLabel(da1));
  return game;
}

// Files are replaced one after another, header first. A failure throws at once and leaves those
// already written in place.
void WriteCompiledGame(const CompiledGame& game, const std::filesystem::path& directory, const std::string& base_name) {
  const std::string base = Upper(base_name);
  {
    // The inner block closes the header file before the next one is opened.
    const auto path = directory / (base + ".DA1");
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    const std::string text = FormatHeader(game.header);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!out) throw FormatError(FileLabel(path), "cannot be written");
  }
  WriteRecordFile(directory / (base + ".DA2"), game.rooms, EncodeRoom);
  WriteRecordFile(directory / (base + ".DA3"), game.nouns, EncodeNoun);
  // Written when either the header or the list speaks of creatures, so records are not lost
  // silently if the two disagree. The command file below follows the same rule.
  if (game.header.CreatureRecordCount() > 0 || !game.creatures.empty()) {
    WriteRecordFile(directory / (base + ".DA4"), game.creatures, EncodeCreature);
  }
  if (game.header.hasCommands || !game.commands.empty()) {
    WriteRecordFile(directory / (base + ".DA5"), game.commands, EncodeCommand);
  }
  // Each line takes a full record of kDescriptionRecordSize bytes whatever its length, so record n
  // starts at n times that size, which is where DescriptionFile::Read looks for it.
  std::string bytes(game.descriptionLines.size() * kDescriptionRecordSize, '\0');
  auto* data = reinterpret_cast<std::uint8_t*>(bytes.data());
  for (std::size_t k = 0; k < game.descriptionLines.size(); ++k) {
    EncodeDescriptionLine(game.descriptionLines[k],
                          std::span<std::uint8_t, kDescriptionRecordSize>(data + k * kDescriptionRecordSize,
                                                                          kDescriptionRecordSize));
  }
  const auto path = directory / (base + ".D$$");
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw FormatError(FileLabel(path), "cannot be written");
}

}  // namespace yol
