#include "format/readable_file.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "format/format_error.h"

namespace yol {
namespace {

// The first `limit` bytes of a file that does not tell its size, read in
// pieces to its end (the pieces on the heap: the usual way, above, goes
// deep with no 64 kB of stack).
std::string ReadPrefixInPieces(ReadableFile& file, std::size_t limit, const std::string& label) {
  std::string bytes;
  std::string chunk(std::size_t{65536}, '\0');
  while (bytes.size() < limit) {
    const long long n = file.ReadAt(bytes.size(), chunk.data(), std::min(chunk.size(), limit - bytes.size()));
    if (n < 0) throw FormatError(label, "cannot be read");
    if (n == 0) break;
    bytes.append(chunk.data(), static_cast<std::size_t>(n));
  }
  return bytes;
}

}  // namespace

std::string ReadPrefix(ReadableFile& file, std::size_t limit, const std::string& label) {
  // A file that tells its size is read into place, as far as that size:
  // the file as it was when it was opened, in one read as a rule. One that
  // tells none (or none but 0, as some system files do) is read in pieces
  // to its end.
  const std::optional<std::uint64_t> size = file.Size();
  if (!size || *size == 0) return ReadPrefixInPieces(file, limit, label);
  std::string bytes(static_cast<std::size_t>(std::min<std::uint64_t>(limit, *size)), '\0');
  std::size_t have = 0;
  while (have < bytes.size()) {
    const long long n = file.ReadAt(have, bytes.data() + have, bytes.size() - have);
    if (n < 0) throw FormatError(label, "cannot be read");
    if (n == 0) break;
    have += static_cast<std::size_t>(n);
  }
  bytes.resize(have);
  return bytes;
}

}  // namespace yol
