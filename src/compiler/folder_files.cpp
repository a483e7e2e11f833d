#include "compiler/folder_files.h"

#include <fstream>
#include <memory>
#include <system_error>
#include <vector>

#include "format/format_error.h"
#include "text/file_names.h"
#include "text/words.h"

namespace yol {
namespace {

namespace fs = std::filesystem;

std::string Label(const fs::path& path) { return path.filename().string(); }

// What an entry is when it is not a regular file, in the words of an error.
const char* KindOf(fs::file_type type) {
  switch (type) {
    case fs::file_type::directory:
      return "a directory";
    case fs::file_type::fifo:
      return "a FIFO";
    case fs::file_type::character:
    case fs::file_type::block:
      return "a device";
    case fs::file_type::socket:
      return "a socket";
    default:
      return "not a file";
  }
}

// A regular file open for reading at any position. The kind is looked at
// before it is opened, so that no FIFO or device is ever opened.
class FolderFile : public ReadableFile {
 public:
  explicit FolderFile(const fs::path& path) {
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (!ec && fs::exists(status) && !fs::is_regular_file(status)) {
      throw FormatError(Label(path), std::string("is ") + KindOf(status.type()) + ", not a regular file");
    }
    in_.open(path, std::ios::binary);
    if (!in_) throw FormatError(Label(path), "cannot be opened");
    size_ = fs::file_size(path, ec);
    if (ec) throw FormatError(Label(path), "cannot be read");
  }

  std::optional<std::uint64_t> Size() override { return size_; }

  long long ReadAt(std::uint64_t offset, char* data, std::size_t size) override {
    if (offset >= size_) return 0;
    in_.clear();
    in_.seekg(static_cast<std::streamoff>(offset));
    in_.read(data, static_cast<std::streamsize>(size));
    if (in_.bad()) return -1;
    return static_cast<long long>(in_.gcount());
  }

 private:
  std::ifstream in_;
  std::uint64_t size_ = 0;
};

}  // namespace

std::optional<fs::path> FindFileIgnoringCase(const fs::path& directory, std::string_view name) {
  const fs::path dir = DirectoryOrCurrent(directory);
  std::vector<std::string> regular_files, entries;
  std::error_code ec;
  for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
    std::error_code kind;
    if (!it->exists(kind)) continue;
    entries.push_back(it->path().filename().string());
    if (fs::is_regular_file(it->symlink_status(kind))) regular_files.push_back(entries.back());
  }
  const std::optional<std::string> found = FindNameIgnoringCase(regular_files, entries, name);
  if (!found) return std::nullopt;
  return dir / *found;
}

std::string ReadWholeFile(const fs::path& path) {
  FolderFile file(path);
  return ReadPrefix(file, static_cast<std::size_t>(*file.Size()), Label(path));
}

void WriteWholeFile(const fs::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw FormatError(Label(path), "cannot be written");
}

GameFileOpener FolderGameFiles(const fs::path& directory, const std::string& base_name) {
  return [directory, base_name](std::string_view extension) {
    const std::string name = UpperCase(base_name + "." + std::string(extension));
    const fs::path path = FindFileIgnoringCase(directory, name).value_or(DirectoryOrCurrent(directory) / name);
    OpenedGameFile opened;
    opened.name = Label(path);
    try {
      opened.file = std::make_unique<FolderFile>(path);
    } catch (const FormatError& error) {
      opened.problem = error.problem();
    }
    return opened;
  };
}

CompiledGame ReadCompiledGame(const fs::path& directory, const std::string& base_name) {
  return ReadCompiledGame(FolderGameFiles(directory, base_name));
}

void WriteCompiledGame(const CompiledGame& game, const fs::path& directory, const std::string& base_name) {
  for (const GameFileBytes& file : EncodeCompiledGame(game, base_name)) {
    WriteWholeFile(directory / file.name, file.bytes);
  }
}

}  // namespace yol
