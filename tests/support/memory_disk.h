// A disk that is no file system: files and folders kept in memory, as a front
// end that keeps games and saves in storage of its own would. Writes can be
// made to fail, as storage that refuses them.
#pragma once

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/disk.h"

namespace yol::testing {

// Every lookup goes through Key, so different spellings of a path meet in one entry. The maps are
// open to tests, which must use paths in that same form. Writing a file does not enter its folder
// in `directories`; CopyFrom or the test does that.
class MemoryDisk : public Disk {
 public:
  std::map<std::string, std::string> files;  // by path, lexically normal
  std::set<std::string> directories;
  // While this is set, ReplaceFile stores nothing and earlier contents stay; reading goes on as
  // before.
  std::optional<std::string> refusal;  // the reason every write fails with

  // Takes over every file of the directory, as the folder `as`.
  void CopyFrom(const std::filesystem::path& directory, const std::string& as);

  std::unique_ptr<ReadableFile> OpenForReading(const std::filesystem::path& path, std::string& problem) override {
    const auto it = files.find(Key(path));
    if (it == files.end()) {
      problem = directories.contains(Key(path)) ? "is a directory, not a regular file" : "cannot be opened";
      return nullptr;
    }
    // The opened file holds its own copy of the bytes, so a later ReplaceFile does not change what
    // it reads.
    return std::make_unique<File>(it->second);
  }
  bool Exists(const std::filesystem::path& path) override {
    return files.contains(Key(path)) || directories.contains(Key(path));
  }
  bool IsDirectory(const std::filesystem::path& path) override { return directories.contains(Key(path)); }
  std::vector<std::string> FileNames(const std::filesystem::path& directory) override {
    std::vector<std::string> names;
    for (const auto& [path, contents] : files) {
      // Only files directly in the folder match: "/stored/a/b" has the parent "/stored/a" and is
      // not listed for "/stored". The names come in the order of the map, sorted by path.
      if (Key(std::filesystem::path(path).parent_path()) == Key(directory)) {
        names.push_back(std::filesystem::path(path).filename().string());
      }
    }
    return names;
  }
  std::vector<std::string> EntryNames(const std::filesystem::path& directory) override {
    // Files come first, then the folders directly inside.
    std::vector<std::string> names = FileNames(directory);
    for (const std::string& path : directories) {
      if (Key(std::filesystem::path(path).parent_path()) == Key(directory)) {
        names.push_back(std::filesystem::path(path).filename().string());
      }
    }
    return names;
  }
  std::optional<double> FreeBytes(const std::filesystem::path&) override { return std::nullopt; }
  bool ReadFile(const std::filesystem::path& path, std::size_t max_bytes, std::string& contents,
                std::string& reason) override {
    const auto it = files.find(Key(path));
    // A file of exactly max_bytes is still read; on failure `contents` is left alone.
    if (it == files.end() || it->second.size() > max_bytes) {
      reason = it == files.end() ? "not in the storage" : "too large";
      return false;
    }
    contents = it->second;
    return true;
  }
  bool ReplaceFile(const std::filesystem::path& target, std::string_view contents, std::string& reason) override {
    if (refusal) {
      reason = *refusal;
      return false;
    }
    files[Key(target)] = std::string(contents);
    return true;
  }

  // Works on the text of the path alone, without asking the file system. "/stored/./MINE.$AV"
  // becomes "/stored/MINE.$AV" and "/stored/" becomes "/stored"; the root keeps its slash, and an
  // empty path becomes ".".
  static std::string Key(const std::filesystem::path& path) {
    std::string key = path.lexically_normal().string();
    while (key.size() > 1 && key.back() == '/') key.pop_back();
    return key.empty() ? "." : key;
  }

 private:
  class File : public ReadableFile {
   public:
    explicit File(std::string bytes) : bytes_(std::move(bytes)) {}
    std::optional<std::uint64_t> Size() override { return bytes_.size(); }
    long long ReadAt(std::uint64_t offset, char* data, std::size_t size) override {
      // Reading at or past the end gives 0, which also keeps the subtraction below from wrapping
      // round.
      if (offset >= bytes_.size()) return 0;
      // A read across the end is cut short: 5 bytes asked for at offset 8 of 10 give 2.
      const std::size_t n = std::min<std::size_t>(size, bytes_.size() - static_cast<std::size_t>(offset));
      std::memcpy(data, bytes_.data() + offset, n);
      return static_cast<long long>(n);
    }

   private:
    std::string bytes_;
  };
};

}  // namespace yol::testing
