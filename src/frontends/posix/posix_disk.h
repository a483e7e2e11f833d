// The local file system as the game's disk: the game's files opened where
// they lie, the free space of the directory's file system, and saved games
// replaced whole or not at all. The system calls behind the free space, the
// listing and the writes are virtual, so a test can make a disk that is nearly
// full or one whose write fails half way.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/disk.h"

namespace yol {

class PosixDisk : public Disk {
 public:
  std::unique_ptr<ReadableFile> OpenForReading(const std::filesystem::path& path, std::string& problem) override;
  bool Exists(const std::filesystem::path& path) override;
  bool IsDirectory(const std::filesystem::path& path) override;
  std::vector<std::string> EntryNames(const std::filesystem::path& directory) override;

  // The bytes free for the player's files on the file system that holds the
  // directory; nothing when it cannot be told.
  std::optional<double> FreeBytes(const std::filesystem::path& directory) override;

  // The names of the normal files in the directory, in no particular order:
  // regular files only, symbolic links not followed.
  std::vector<std::string> FileNames(const std::filesystem::path& directory) override;

  // Reads a whole file of at most max_bytes. False with the reason when it
  // cannot be read, is larger, or is not a regular file (a symbolic link is
  // not followed; a FIFO is never waited for).
  bool ReadFile(const std::filesystem::path& path, std::size_t max_bytes, std::string& contents,
                std::string& reason) override;

  // Puts the contents into the file, or leaves the file as it was: they are
  // written to a new file in the same directory, flushed to the disk, and
  // that file is renamed over the target. False with the reason on failure;
  // nothing of the attempt is left behind. New files that earlier attempts
  // killed half way left in the directory are removed once their process no
  // longer runs.
  bool ReplaceFile(const std::filesystem::path& target, std::string_view contents, std::string& reason) override;

  // Appends to the file (made with the usual permissions when it is not
  // there), following a symbolic link; a FIFO without a reader fails at
  // once instead of waiting.
  bool AppendToFile(const std::filesystem::path& path, std::string_view bytes, std::string& reason) override;

 protected:
  // Writes some of the bytes to the open file, as write(2) does: the count
  // written, or -1 with errno set.
  virtual ssize_t WriteSome(int fd, const char* data, std::size_t size);
  // Flushes the open file to the disk, as fsync(2) does: 0, or -1 with errno set.
  virtual int SyncFile(int fd);
};

}  // namespace yol
