// The status line's 80-column text: the room's name from column 2, the score
// from column 58 and the move count from column 72. Consoles that cannot show
// it whole (a narrow window, a console without a screen) take it apart.
#pragma once

#include <string>
#include <string_view>

namespace yol {

struct StatusFields {
  std::string room;
  std::string score;
  std::string moves;
};

StatusFields SplitStatusLine(std::string_view text);

}  // namespace yol
