// The game's plain text files (title, instructions, order form), read a line
// at a time with each line cut at 80 characters. Line ends may be CR LF or
// LF. However the file is made (one endless line, a device), reading stops
// after a bounded amount of it.
#pragma once

#include <memory>
#include <string>

#include "format/fixed_text.h"
#include "format/readable_file.h"

namespace yol {

class TextFileReader {
 public:
  // Reads the open file; a file that could not be opened (nothing) reads as
  // an empty one.
  explicit TextFileReader(std::unique_ptr<ReadableFile> file);
  bool IsOpen() const { return file_ != nullptr; }
  // The next line; false when the file has no more lines.
  bool Next(LineText& line);
  bool AtEnd();

 private:
  static constexpr long kMaxBytes = 1 << 20;  // far more than any such file holds
  // The next byte, or -1 at the end of the file or after a failed read.
  int Get();
  int Peek();

  std::unique_ptr<ReadableFile> file_;
  std::string buffer_;
  std::size_t at_ = 0;          // the next byte in buffer_
  std::uint64_t offset_ = 0;    // where buffer_ ends in the file
  bool ended_ = false;
  long read_ = 0;
};

}  // namespace yol
