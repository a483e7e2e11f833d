/*
 * Turns what a scripted console was shown into plain text or separate lines that tests can
 * compare.
 */
#include "support/screen_text.h"

namespace yol::testing {

std::string WithoutCarriageReturns(std::string_view screen) {
  std::string text;
  for (char c : screen) {
    if (c != '\r') text.push_back(c);
  }
  return text;
}

std::vector<std::string> CutAtLineEnds(std::string_view text, std::string_view line_end) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find(line_end, at);
    // With no end left, `end` is npos and substr clips the count to the rest.
    lines.emplace_back(text.substr(at, end - at));
    if (end == std::string_view::npos) break;
    at = end + line_end.size();
  }
  return lines;
}

}  // namespace yol::testing
