#include "frontends/json/stdio_port.h"

#include <cerrno>
#include <unistd.h>

namespace yol::json {

void StdioPort::Send(std::string_view event) {
  if (output_failed_) return;
  std::string line(event);
  line.push_back('\n');
  std::size_t done = 0;
  while (done < line.size()) {
    const ssize_t n = ::write(output_fd_, line.data() + done, line.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      output_failed_ = true;
      return;
    }
    done += static_cast<std::size_t>(n);
  }
}

bool StdioPort::Fill() {
  if (input_ended_) return false;
  char chunk[4096];
  while (true) {
    const ssize_t n = ::read(input_fd_, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      input_ended_ = true;
      return false;
    }
    buffer_.clear();  // Fill is called once all of it was taken
    at_ = 0;
    buffer_.append(chunk, static_cast<std::size_t>(n));
    return true;
  }
}

std::optional<std::string> StdioPort::Receive() {
  if (output_failed_) return std::nullopt;
  std::string line;
  bool any = false;
  bool cut = false;  // more of the line was there than is kept
  while (true) {
    if (at_ >= buffer_.size() && !Fill()) {
      if (!any) return std::nullopt;
      break;
    }
    any = true;
    const std::size_t end = buffer_.find('\n', at_);
    const std::size_t stop = end == std::string::npos ? buffer_.size() : end;
    const std::size_t room = kMaxMessageBytes + 1 - std::min(line.size(), kMaxMessageBytes + 1);
    cut = cut || stop - at_ > room;
    line.append(buffer_, at_, std::min(room, stop - at_));
    if (end == std::string::npos) {
      at_ = buffer_.size();
      continue;
    }
    at_ = end + 1;
    break;
  }
  // A whole line's CR LF end is a line end; a line cut short keeps its
  // excess byte, so that it is refused as too long.
  if (!cut && !line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

}  // namespace yol::json
