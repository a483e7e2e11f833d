#include "frontends/posix/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "format/format_error.h"

namespace yol {
namespace {

std::string Label(const std::filesystem::path& path) { return path.filename().string(); }

}  // namespace

std::string NotRegularFileKind(mode_t mode) {
  if (S_ISREG(mode)) return {};
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISLNK(mode)) return "a symbolic link";
  return "not a file";
}

RegularFile::RegularFile(const std::filesystem::path& path) {
  // The kind is looked at before opening too, so that no device is opened
  // at all; the check after opening is the one that counts. What cannot be
  // looked at by its path cannot be opened by it either.
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) throw FormatError(Label(path), "cannot be opened");
  if (!S_ISREG(info.st_mode)) {
    throw FormatError(Label(path), "is " + NotRegularFileKind(info.st_mode) + ", not a regular file");
  }
  fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd_ < 0) throw FormatError(Label(path), "cannot be opened");
  if (::fstat(fd_, &info) != 0) {
    ::close(fd_);
    throw FormatError(Label(path), "cannot be read");
  }
  if (!S_ISREG(info.st_mode)) {
    ::close(fd_);
    throw FormatError(Label(path), "is " + NotRegularFileKind(info.st_mode) + ", not a regular file");
  }
  size_ = static_cast<std::uint64_t>(std::max<off_t>(info.st_size, 0));
}

RegularFile::~RegularFile() {
  if (fd_ >= 0) ::close(fd_);
}

long long RegularFile::ReadAt(std::uint64_t offset, char* data, std::size_t size) {
  while (true) {
    const ssize_t n = ::pread(fd_, data, size, static_cast<off_t>(offset));
    if (n < 0 && errno == EINTR) continue;
    return n;
  }
}

}  // namespace yol
