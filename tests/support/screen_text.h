// Reading back what a scripted console was shown: its code page 437 bytes
// with "\r\n" at each line end, as the output channel sends them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace yol::testing {

// The text with line ends as "\n" (every "\r" dropped), so that an empty
// line is a bare "\n", as in the plain console.
std::string WithoutCarriageReturns(std::string_view screen);

// The text cut at each `line_end` into lines without their ends (an empty
// line is ""); an unfinished last line is kept as it stands.
std::vector<std::string> CutAtLineEnds(std::string_view text, std::string_view line_end);

// The console's text cut at each "\r\n".
inline std::vector<std::string> ScreenLines(std::string_view screen) { return CutAtLineEnds(screen, "\r\n"); }

}  // namespace yol::testing
