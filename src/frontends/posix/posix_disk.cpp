#include "frontends/posix/posix_disk.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string_view>
#include <system_error>

#include "format/format_error.h"
#include "frontends/posix/regular_file.h"
#include "text/file_names.h"

namespace yol {
namespace {

std::string Reason(int error) { return std::generic_category().message(error); }

// The names of the entries of a directory (the current one when it is
// empty) that pass the test, in no particular order.
template <typename Keep>
std::vector<std::string> NamesIn(const std::filesystem::path& directory, Keep keep) {
  std::vector<std::string> names;
  const std::filesystem::path dir = DirectoryOrCurrent(directory);
  std::error_code ec;
  for (auto it = std::filesystem::directory_iterator(dir, ec); !ec && it != std::filesystem::directory_iterator();
       it.increment(ec)) {
    std::error_code kind;
    if (keep(*it, kind)) names.push_back(it->path().filename().string());
  }
  return names;
}

// The regular files among them: a symbolic link is not followed, as a link
// with a saved game's name could lead anywhere. The entry's kind comes with
// the listing, so that no entry is looked up again (the game's directory is
// listed at start-up).
std::vector<std::string> RegularFileNamesIn(const std::filesystem::path& directory) {
  return NamesIn(directory, [](const std::filesystem::directory_entry& entry, std::error_code& ec) {
    return !entry.is_symlink(ec) && entry.is_regular_file(ec);
  });
}

std::filesystem::path DirectoryOf(const std::filesystem::path& path) { return DirectoryOrCurrent(path.parent_path()); }

// A name of our own next to the target, hidden and not ending in the
// target's extension, so that no listing takes it for a saved game.
std::filesystem::path TemporaryName(const std::filesystem::path& target, int attempt) {
  return DirectoryOf(target) /
         ("." + target.filename().string() + "." + std::to_string(::getpid()) + "-" + std::to_string(attempt) + ".new");
}

// The process that left a new file of ours behind (the number in its name),
// or nothing when the name is not one of ours.
std::optional<pid_t> LeftoverOwner(const std::string& name) {
  constexpr std::string_view kEnd = ".new";
  if (name.size() < 2 || name[0] != '.' || !name.ends_with(kEnd)) return std::nullopt;
  const std::string_view rest = std::string_view(name).substr(0, name.size() - kEnd.size());
  const auto dot = rest.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return std::nullopt;
  const std::string_view numbers = rest.substr(dot + 1);
  const auto dash = numbers.find('-');
  if (dash == std::string_view::npos || dash == 0 || dash + 1 == numbers.size()) return std::nullopt;
  const auto digits = [](std::string_view text) {
    return text.find_first_not_of("0123456789") == std::string_view::npos;
  };
  if (!digits(numbers.substr(0, dash)) || !digits(numbers.substr(dash + 1)) || dash > 9) return std::nullopt;
  return static_cast<pid_t>(std::stol(std::string(numbers.substr(0, dash))));
}

// Removes the new files that saves killed half way left in the directory:
// ours by their name, regular files, and of a process that no longer runs.
void RemoveLeftovers(const std::filesystem::path& directory) {
  for (const std::string& name : RegularFileNamesIn(directory)) {
    const auto owner = LeftoverOwner(name);
    if (!owner || *owner <= 0 || *owner == ::getpid()) continue;
    if (::kill(*owner, 0) == 0 || errno != ESRCH) continue;  // still running, or not ours to judge
    ::unlink((directory / name).c_str());
  }
}

// Makes the rename itself last: the directory entry is flushed too. A
// failure here leaves the new file in place, so it is not reported.
void SyncDirectory(const std::filesystem::path& directory) {
  const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}


}  // namespace

std::unique_ptr<ReadableFile> PosixDisk::OpenForReading(const std::filesystem::path& path, std::string& problem) {
  try {
    return std::make_unique<RegularFile>(path);
  } catch (const FormatError& error) {
    problem = error.problem();
    return nullptr;
  }
}

bool PosixDisk::Exists(const std::filesystem::path& path) {
  // Whatever it is, following a symbolic link: a game file that is present,
  // usable or not.
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
}

std::vector<std::string> PosixDisk::EntryNames(const std::filesystem::path& directory) {
  return NamesIn(directory, [](const std::filesystem::directory_entry& entry, std::error_code& ec) {
    return entry.exists(ec);
  });
}

bool PosixDisk::IsDirectory(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::is_directory(path, ec);
}

std::optional<double> PosixDisk::FreeBytes(const std::filesystem::path& directory) {
  struct statvfs info {};
  const std::filesystem::path dir = DirectoryOrCurrent(directory);
  if (::statvfs(dir.c_str(), &info) != 0) return std::nullopt;
  return static_cast<double>(info.f_bavail) * static_cast<double>(info.f_frsize);
}

std::vector<std::string> PosixDisk::FileNames(const std::filesystem::path& directory) {
  return RegularFileNamesIn(directory);
}

bool PosixDisk::ReadFile(const std::filesystem::path& path, std::size_t max_bytes, std::string& contents,
                    std::string& reason) {
  // Only a regular file is read: a link is not followed, and a FIFO or a
  // device is not opened in a way that could wait.
  struct stat info {};
  if (::lstat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
    reason = "it is " + NotRegularFileKind(info.st_mode) + ", not a regular file";
    return false;
  }
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    reason = Reason(errno);
    return false;
  }
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    reason = "it is " + NotRegularFileKind(info.st_mode) + ", not a regular file";
    ::close(fd);
    return false;
  }
  contents.clear();
  char buffer[16384];
  while (true) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      reason = Reason(errno);
      ::close(fd);
      return false;
    }
    if (n == 0) break;
    contents.append(buffer, static_cast<std::size_t>(n));
    if (contents.size() > max_bytes) {
      reason = "it is larger than " + std::to_string(max_bytes) + " bytes";
      ::close(fd);
      return false;
    }
  }
  ::close(fd);
  return true;
}

ssize_t PosixDisk::WriteSome(int fd, const char* data, std::size_t size) { return ::write(fd, data, size); }

int PosixDisk::SyncFile(int fd) { return ::fsync(fd); }

bool PosixDisk::ReplaceFile(const std::filesystem::path& target, std::string_view contents, std::string& reason) {
  std::filesystem::path temporary;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temporary = TemporaryName(target, attempt);
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    reason = Reason(errno);
    return false;
  }
  // A save that replaces another keeps that one's permissions.
  struct stat old {};
  if (::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ::fchmod(fd, old.st_mode & 07777);

  const auto fail = [&](int error) {
    if (fd >= 0) ::close(fd);
    ::unlink(temporary.c_str());
    reason = Reason(error);
    return false;
  };
  std::size_t done = 0;
  while (done < contents.size()) {
    const ssize_t n = WriteSome(fd, contents.data() + done, contents.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return fail(errno);
    if (n == 0) return fail(ENOSPC);  // a write that makes no progress: the disk is full
    done += static_cast<std::size_t>(n);
  }
  if (SyncFile(fd) != 0) return fail(errno);
  const int closed = ::close(fd);
  fd = -1;
  if (closed != 0) return fail(errno);
  if (::rename(temporary.c_str(), target.c_str()) != 0) return fail(errno);
  SyncDirectory(DirectoryOf(target));
  RemoveLeftovers(DirectoryOf(target));
  return true;
}

bool PosixDisk::AppendToFile(const std::filesystem::path& path, std::string_view bytes, std::string& reason) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
  if (fd < 0) {
    reason = Reason(errno);
    return false;
  }
  std::size_t done = 0;
  int error = 0;
  while (done < bytes.size() && error == 0) {
    const ssize_t n = WriteSome(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) error = errno;
    if (n == 0) error = ENOSPC;  // a write that makes no progress: the disk is full
    if (n > 0) done += static_cast<std::size_t>(n);
  }
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error != 0) reason = Reason(error);
  return error == 0;
}

}  // namespace yol
