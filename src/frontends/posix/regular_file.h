// A game file opened for reading. Only a regular file serves: a FIFO, a
// directory or a device with a game file's name is refused, and opening it
// never waits (a FIFO nobody writes would otherwise hold the player for
// ever).
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "format/readable_file.h"

namespace yol {

// What a file of this mode is when it is not a regular file ("a FIFO", "a
// directory", ...); empty for a regular file.
std::string NotRegularFileKind(mode_t mode);

class RegularFile : public ReadableFile {
 public:
  // Throws FormatError naming the file when it cannot be opened or is not a
  // regular file.
  explicit RegularFile(const std::filesystem::path& path);
  ~RegularFile() override;
  RegularFile(const RegularFile&) = delete;
  RegularFile& operator=(const RegularFile&) = delete;

  // The size the file had when it was opened.
  std::optional<std::uint64_t> Size() override { return size_; }
  long long ReadAt(std::uint64_t offset, char* data, std::size_t size) override;

 private:
  int fd_ = -1;
  std::uint64_t size_ = 0;
};

}  // namespace yol
