// The game directory's disk as saved games use it: its free space, the names
// of its files, reading a small file, and replacing a file whole or not at
// all. The system calls behind it are virtual, so a test can make a disk that
// is nearly full or one whose write fails half way.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace yol {

class Disk {
 public:
  virtual ~Disk() = default;

  // The bytes free for the player's files on the file system that holds the
  // directory; nothing when it cannot be told.
  virtual std::optional<double> FreeBytes(const std::filesystem::path& directory);

  // The names of the normal files in the directory, in no particular order:
  // regular files only, symbolic links not followed.
  virtual std::vector<std::string> FileNames(const std::filesystem::path& directory);

  // Reads a whole file of at most max_bytes. False with the reason when it
  // cannot be read, is larger, or is not a regular file (a symbolic link is
  // not followed; a FIFO is never waited for).
  bool ReadFile(const std::filesystem::path& path, std::size_t max_bytes, std::string& contents,
                std::string& reason);

  // Puts the contents into the file, or leaves the file as it was: they are
  // written to a new file in the same directory, flushed to the disk, and
  // that file is renamed over the target. False with the reason on failure;
  // nothing of the attempt is left behind. New files that earlier attempts
  // killed half way left in the directory are removed once their process no
  // longer runs.
  virtual bool ReplaceFile(const std::filesystem::path& target, std::string_view contents, std::string& reason);

 protected:
  // Writes some of the bytes to the open file, as write(2) does: the count
  // written, or -1 with errno set.
  virtual ssize_t WriteSome(int fd, const char* data, std::size_t size);
  // Flushes the open file to the disk, as fsync(2) does: 0, or -1 with errno set.
  virtual int SyncFile(int fd);
};

}  // namespace yol
