// The game's plain text files (title, instructions, order form), read a line
// at a time with each line cut at 80 characters. Line ends may be CR LF or
// LF. However the file is made (one endless line, a huge file), reading
// stops after a bounded amount of it; anything but a regular file is
// refused.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "format/fixed_text.h"
#include "world/game.h"

namespace yol {

class TextFileReader {
 public:
  // Reads the file through the game's disk. Throws FormatError naming the
  // file when it cannot be opened or is not a regular file.
  TextFileReader(const Game& game, const std::filesystem::path& path);
  // Reads lines from a file's contents already read.
  explicit TextFileReader(std::string text);
  // The next line; false when the file has no more lines.
  bool Next(LineText& line);
  bool AtEnd() const { return at_ >= text_.size(); }

  static constexpr std::size_t kMaxBytes = 1 << 20;  // far more than any such file holds

  // The game's file of that name (its title, its instructions), found
  // whatever the case of its name and read; nothing when there is none.
  // Throws FormatError naming it when it is there but cannot be read.
  static std::optional<TextFileReader> ReadIfThere(const Game& game, std::string_view name);

 private:
  std::string text_;
  std::size_t at_ = 0;
};

}  // namespace yol
