/*
 * Gathers a file's first bytes in chunks of at most 65536, each read starting where the last one
 * ended, so a short read just leads to another.
 */
#include "format/readable_file.h"

#include <algorithm>
#include <array>

#include "format/format_error.h"

namespace yol {

std::string ReadPrefix(ReadableFile& file, std::size_t limit, const std::string& label) {
  std::string bytes;
  std::array<char, 65536> chunk;
  while (bytes.size() < limit) {
    const long long n = file.ReadAt(bytes.size(), chunk.data(), std::min(chunk.size(), limit - bytes.size()));
    if (n < 0) throw FormatError(label, "cannot be read");
    if (n == 0) break;
    bytes.append(chunk.data(), static_cast<std::size_t>(n));
  }
  return bytes;
}

}  // namespace yol
