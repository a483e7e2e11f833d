// A file open for reading at any position. The player reads the game's files
// through these, opened by whatever disk its front end gives it (the local
// file system, a browser's storage); the formats decode what they hold.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace yol {

class ReadableFile {
 public:
  virtual ~ReadableFile() = default;
  // The size in bytes; nothing when it cannot be told (a pipe).
  virtual std::optional<std::uint64_t> Size() = 0;
  // Reads at most `size` bytes from the offset into `data`: the count read,
  // 0 at the end of the file, -1 when the read failed.
  virtual long long ReadAt(std::uint64_t offset, char* data, std::size_t size) = 0;
};

// The first `limit` bytes of the file, or all of a shorter one; a file
// without end is read no further. Throws FormatError naming `label` when a
// read fails.
std::string ReadPrefix(ReadableFile& file, std::size_t limit, const std::string& label);

}  // namespace yol
