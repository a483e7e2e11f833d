#include "support/screen_text.h"

namespace yol::testing {

std::string WithoutCarriageReturns(std::string_view screen) {
  std::string text;
  for (char c : screen) {
    if (c != '\r') text.push_back(c);
  }
  return text;
}

std::vector<std::string> ScreenLines(std::string_view screen) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < screen.size();) {
    const std::size_t end = screen.find("\r\n", at);
    lines.emplace_back(screen.substr(at, end - at));
    if (end == std::string_view::npos) break;
    at = end + 2;
  }
  return lines;
}

}  // namespace yol::testing
