// A whole compiled game as its six files hold it, the one reader of those
// files and their writer. The player, the compiler, the decompiler and the
// tests all go through here, so there is one description of the formats and
// one reading of them. Nothing here touches a disk: the files come opened
// from whoever keeps them (the player's disk, the tools' folder), and what is
// written goes back to them as bytes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "format/header.h"
#include "format/readable_file.h"
#include "format/records.h"

namespace yol {

struct CompiledGame {
  GameHeader header;
  std::vector<RoomRecord> rooms;          // room 2 first
  std::vector<NounRecord> nouns;          // noun 200 first
  std::vector<CreatureRecord> creatures;  // creature 300 first
  std::vector<CommandRecord> commands;    // command 1 first
  std::vector<LineText> descriptionLines;  // record 0 first
  bool operator==(const CompiledGame&) const = default;
};

// The number of nouns whose Location is the place: the ItemCount a compiled
// game starts with. Creatures are not among the things counted at a place.
Int16 PlacedNounCount(const CompiledGame& game, int place);

// Record files decoded from the bytes read of them: the first `count`
// records. Throws FormatError naming the file when it holds fewer records.
std::vector<RoomRecord> DecodeRoomFile(const std::string& bytes, int count, const std::string& label);
std::vector<NounRecord> DecodeNounFile(const std::string& bytes, int count, const std::string& label);
std::vector<CreatureRecord> DecodeCreatureFile(const std::string& bytes, int count, const std::string& label);
std::vector<CommandRecord> DecodeCommandFile(const std::string& bytes, int count, const std::string& label);

// The description file, open for reading records by number. A text's lines
// follow each other in the file, so they are read a block at a time: one
// read of the file for the lines of a text.
class DescriptionFile {
 public:
  // Reads the open file, named `label` in errors. Throws FormatError when
  // its size cannot be told.
  DescriptionFile(std::unique_ptr<ReadableFile> file, std::string label);
  DescriptionFile(const DescriptionFile&) = delete;
  DescriptionFile& operator=(const DescriptionFile&) = delete;
  int RecordCount() const { return record_count_; }
  // Record n (from 0). `text_lines` is how many lines of the text being read
  // start at it, so that no more than those are read. Throws FormatError
  // when it cannot be positioned or read.
  LineText Read(int record, int text_lines = kBlockRecords);

 private:
  static constexpr int kBlockRecords = 32;
  std::unique_ptr<ReadableFile> file_;
  std::string label_;
  int record_count_ = 0;
  int block_first_ = 0;  // the records held in block_
  int block_count_ = 0;
  int last_read_ = -2;  // the record read last
  std::vector<std::uint8_t> block_;
};

// Checks what the header promises against the other files: index entries
// within 1 .. CommandCount, text ranges within the description file, the
// start room among the rooms. Throws FormatError naming the file.
void CheckGameConsistency(const GameHeader& header, int description_records, const std::string& header_file);

// One of the game's files, opened, or nothing with the problem that kept it
// from being opened; and its name as errors give it.
struct OpenedGameFile {
  std::unique_ptr<ReadableFile> file;
  std::string name;
  std::string problem;
};
// Opens the game's file with this extension ("DA1" ... "DA5", "D$$").
using GameFileOpener = std::function<OpenedGameFile(std::string_view extension)>;

// The game's file with this extension, opened, or FormatError naming it.
OpenedGameFile OpenGameFile(const GameFileOpener& open, std::string_view extension);

// The first `count` records of the game's file with this extension, read
// and decoded by `decode` (one of the Decode...File above); none, and no
// file opened, when the count is 0 or less. Whatever follows those records
// (even a file without end) is never touched. Throws FormatError naming the
// file when it cannot be opened or read.
template <typename Record, typename Decode>
std::vector<Record> ReadRecordFile(const GameFileOpener& open, std::string_view extension, int count, Decode decode) {
  if (count <= 0) return {};
  const OpenedGameFile opened = OpenGameFile(open, extension);
  return decode(ReadPrefix(*opened.file, static_cast<std::size_t>(count) * Record::kSize, opened.name), count,
                opened.name);
}

// The game's files as read for play: every record the header counts, and
// the description file left open, its texts read as they are needed.
struct GameFilesRead {
  std::vector<RoomRecord> rooms;          // room 2 first
  std::vector<NounRecord> nouns;          // noun 200 first
  std::vector<CreatureRecord> creatures;  // creature 300 first
  std::vector<CommandRecord> commands;    // command 1 first
  std::unique_ptr<DescriptionFile> descriptions;
};

// Reads NAME.DA1 into `header`, a header as made (read in its place: a
// header is 15 kB), then NAME.DA2 to NAME.DA5, and opens NAME.D$$
// (NAME.DA4 and NAME.DA5 only when the header needs them), and checks them
// against each other. A file that is present but unusable throws
// FormatError naming the file and what is wrong.
GameFilesRead ReadGameFiles(const GameFileOpener& open, GameHeader& header);

// All six files read whole, the description file's every record with them.
CompiledGame ReadCompiledGame(const GameFileOpener& open);

// A game file to be written: its name and its bytes.
struct GameFileBytes {
  std::string name;
  std::string bytes;
};
// The files of the game, with upper-case names; byte for byte what the
// reader reads. NAME.DA4 and NAME.DA5 only when the game has creatures or
// metacommands.
std::vector<GameFileBytes> EncodeCompiledGame(const CompiledGame& game, const std::string& base_name);

}  // namespace yol
