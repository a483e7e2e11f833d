// A game file opened for reading. Only a regular file serves: a FIFO, a
// directory or a device with a game file's name is refused, and opening it
// never waits (a FIFO nobody writes would otherwise hold the player for
// ever).
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <string>

namespace yol {

// What a file of this mode is when it is not a regular file ("a FIFO", "a
// directory", ...); empty for a regular file.
std::string NotRegularFileKind(mode_t mode);

class RegularFile {
 public:
  // Throws FormatError naming the file when it cannot be opened or is not a
  // regular file.
  explicit RegularFile(const std::filesystem::path& path);
  ~RegularFile();
  RegularFile(const RegularFile&) = delete;
  RegularFile& operator=(const RegularFile&) = delete;

  int fd() const { return fd_; }
  // The size the file had when it was opened.
  long long size() const { return size_; }
  // The first `limit` bytes, or all of a shorter file. Throws FormatError
  // when a read fails.
  std::string ReadPrefix(std::size_t limit);

 private:
  std::filesystem::path path_;
  int fd_ = -1;
  long long size_ = 0;
};

// True when an entry of that name is there, whatever it is (following a
// symbolic link): a game file that is present, usable or not.
bool EntryExists(const std::filesystem::path& path);

}  // namespace yol
