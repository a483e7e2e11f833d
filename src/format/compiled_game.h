// A whole compiled game as its six files hold it, and the readers and writers
// of those files. The player, the compiler, the decompiler and the tests all
// go through here, so there is one description of the formats.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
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

// The file name of a game file: the base name and the extension ("DA1",
// "D$$", ...). Game files are found whatever the case of their names on disk;
// when none exists the upper-case name is given.
std::filesystem::path GameFilePath(const std::filesystem::path& directory, const std::string& base_name,
                                   const std::string& extension);

// The entry of that name in the directory, whatever its case on disk and
// whatever it is (a regular file is preferred among names that differ in case).
std::optional<std::filesystem::path> FindFileIgnoringCase(const std::filesystem::path& directory,
                                                          const std::string& name);

// Reads a whole file; throws FormatError when it cannot be read or is not a
// regular file.
std::string ReadWholeFile(const std::filesystem::path& path);
// Reads the first `limit` bytes of a file, or all of a shorter one.
std::string ReadFilePrefix(const std::filesystem::path& path, std::size_t limit);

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

std::vector<LineText> ReadDescriptionLines(const std::filesystem::path& path);

// Checks what the header promises against the other files: index entries
// within 1 .. CommandCount, text ranges within the description file, the
// start room among the rooms. Throws FormatError naming the file.
void CheckGameConsistency(const GameHeader& header, int description_records, const std::string& header_file);

// Reads all six files (NAME.DA4 and NAME.DA5 only when the header needs them).
CompiledGame ReadCompiledGame(const std::filesystem::path& directory, const std::string& base_name);

// Writes all six files with upper-case names; byte for byte what the reader reads.
void WriteCompiledGame(const CompiledGame& game, const std::filesystem::path& directory,
                       const std::string& base_name);

}  // namespace yol
