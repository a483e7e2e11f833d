/*
 * Copies a real directory into memory, after which the directory may go.
 */
#include "support/memory_disk.h"

#include "support/files.h"

namespace yol::testing {

void MemoryDisk::CopyFrom(const std::filesystem::path& directory, const std::string& as) {
  directories.insert(Key(as));
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    // Only the file name is kept, below `as`.
    files[Key(std::filesystem::path(as) / entry.path().filename())] = ReadBytes(entry.path());
  }
}

}  // namespace yol::testing
