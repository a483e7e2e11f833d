#include "frontends/posix/system_services.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "format/cp437.h"

namespace yol {

FilePrinter::~FilePrinter() {
  if (file_ != nullptr) std::fclose(file_);
}

bool FilePrinter::Ready() {
  if (file_ == nullptr) file_ = std::fopen(where_().c_str(), "ab");
  return file_ != nullptr;
}

bool FilePrinter::Print(std::string_view bytes, std::string& reason) {
  if (!Ready()) {
    reason = std::strerror(errno);
    return false;
  }
  const std::string text = Cp437ToUtf8(bytes);
  if (std::fwrite(text.data(), 1, text.size(), file_) != text.size() || std::fflush(file_) != 0) {
    reason = std::strerror(errno);
    std::fclose(file_);
    file_ = nullptr;
    return false;
  }
  return true;
}

std::uint32_t SystemClock::Seed() {
  return static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

void SystemClock::Sleep(int milliseconds) {
  if (no_delay_ || milliseconds <= 0) return;
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace yol
