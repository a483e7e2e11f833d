// The game's plain text files (title, instructions, order form), read a line
// at a time with each line cut at 80 characters. Line ends may be CR LF or
// LF. However the file is made (one endless line, a device), reading stops
// after a bounded amount of it.
#pragma once

#include <filesystem>
#include <fstream>

#include "format/fixed_text.h"

namespace yol {

class TextFileReader {
 public:
  explicit TextFileReader(const std::filesystem::path& path);
  bool IsOpen() const { return static_cast<bool>(in_); }
  // The next line; false when the file has no more lines.
  bool Next(LineText& line);
  bool AtEnd();

 private:
  static constexpr long kMaxBytes = 1 << 20;  // far more than any such file holds
  std::ifstream in_;
  long read_ = 0;
};

}  // namespace yol
