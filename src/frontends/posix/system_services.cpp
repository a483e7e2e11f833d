#include "frontends/posix/system_services.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "format/cp437.h"

namespace yol {

namespace {

constexpr std::size_t kPrinterChunk = 4096;

// Writes all of the bytes to the descriptor, with SIGPIPE held back: a FIFO
// whose reader went away answers EPIPE, and the signal it raises is taken
// off again, so that the program goes on. 0, or the errno of the failure.
int WriteAllQuietly(int fd, std::string_view bytes) {
  sigset_t pipe_signal;
  sigemptyset(&pipe_signal);
  sigaddset(&pipe_signal, SIGPIPE);
  sigset_t before;
  ::pthread_sigmask(SIG_BLOCK, &pipe_signal, &before);
  int error = 0;
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = errno;
      break;
    }
    if (n == 0) {
      error = ENOSPC;
      break;
    }
    done += static_cast<std::size_t>(n);
  }
  if (error == EPIPE && !sigismember(&before, SIGPIPE)) {
    const timespec now{0, 0};
    while (::sigtimedwait(&pipe_signal, nullptr, &now) < 0 && errno == EINTR) {
    }
  }
  ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
  return error;
}

}  // namespace

FilePrinter::~FilePrinter() {
  std::string reason;
  WritePending(reason);
  Close();
}

void FilePrinter::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

void FilePrinter::PrintTo(const std::filesystem::path& file, bool follow_links) {
  if (file == file_ && follow_links == follow_links_) return;
  std::string reason;
  WritePending(reason);
  Close();
  file_ = file;
  follow_links_ = follow_links;
}

bool FilePrinter::Ready() {
  if (fd_ >= 0) return true;
  // Opened without waiting: a FIFO that nobody reads is not ready, never a
  // wait for ever. Writes then wait for a reader that is there, as a
  // printer's do.
  int flags = O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  if (!follow_links_) flags |= O_NOFOLLOW;
  if (file_.empty()) return false;
  const int fd = ::open(file_.c_str(), flags, 0666);
  if (fd < 0) return false;
  const int status = ::fcntl(fd, F_GETFL);
  if (status < 0 || ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) < 0) {
    ::close(fd);
    return false;
  }
  fd_ = fd;
  return true;
}

bool FilePrinter::WritePending(std::string& reason) {
  if (pending_.empty() || fd_ < 0) return true;
  const int error = WriteAllQuietly(fd_, pending_);
  pending_.clear();
  if (error == 0) return true;
  reason = std::strerror(error);
  Close();
  return false;
}

bool FilePrinter::Print(std::string_view bytes, std::string& reason) {
  if (!Ready()) {
    reason = std::strerror(errno);
    return false;
  }
  pending_ += Cp437ToUtf8(bytes);
  if (bytes.find('\n') == std::string_view::npos && pending_.size() < kPrinterChunk) return true;
  return WritePending(reason);
}

std::uint32_t SystemClock::Seed() {
  return static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

void SystemClock::Sleep(int milliseconds) {
  if (no_delay_ || milliseconds <= 0) return;
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace yol
