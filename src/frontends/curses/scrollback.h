// The play window's earlier text: the rows that scrolled off its top or were
// cleared away, kept with their colours so that the player can scroll back
// through them (the game runs on the alternate screen, where the terminal
// keeps no scrollback of its own).
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "frontends/curses/curses_include.h"

namespace yol {

class Scrollback {
 public:
  // Rows kept at most; the oldest go first.
  static constexpr std::size_t kRows = 10000;

  // Keeps row `row` of the window, which is about to leave it.
  void Keep(WINDOW* window, int row);
  std::size_t size() const { return rows_.size(); }

  // Draws into rows top.. of `view` the rows of the play window's text that
  // end `up` rows above its bottom: the kept rows followed by the rows top..
  // of `live`, the play window as it stands.
  void Draw(WINDOW* view, WINDOW* live, int top, std::size_t up) const;

 private:
  struct Cell {
    wchar_t character = L' ';
    attr_t attributes = 0;
    short pair = 0;
  };
  using Row = std::vector<Cell>;
  static Row Capture(WINDOW* window, int row);
  static void Put(WINDOW* view, int y, const Row& row);

  std::deque<Row> rows_;
};

// The text of a window's row in UTF-8, without its trailing blanks.
std::string RowText(WINDOW* window, int row);

}  // namespace yol
