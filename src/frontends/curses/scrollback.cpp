/*
 * Copies rows of a curses window into plain cells and paints them back, so that text gone from the
 * play window can be shown again. Keep must run before a row is lost and queues it behind the
 * older ones; Draw treats that queue and the live window as one long list of lines and paints the
 * stretch asked for. Both go through Capture, so kept and live rows reach the view by the same
 * path.
 */
#include "frontends/curses/scrollback.h"

#ifdef YOL_HAVE_CURSES

#include "format/cp437.h"

namespace yol {
namespace {

// The cells of a window's row, read without moving the window's cursor.
std::vector<cchar_t> RowCells(WINDOW* window, int row) {
  const int width = getmaxx(window);
  if (width <= 0) return {};
  int y = 0, x = 0;
  getyx(window, y, x);
  std::vector<cchar_t> cells(static_cast<std::size_t>(width) + 1);  // and the end mark
  ::mvwin_wchnstr(window, row, 0, cells.data(), width);
  ::wmove(window, y, x);
  cells.pop_back();
  return cells;
}

}  // namespace

Scrollback::Row Scrollback::Capture(WINDOW* window, int row) {
  const std::vector<cchar_t> cells = RowCells(window, row);
  Row kept;
  kept.reserve(cells.size());
  for (const cchar_t& shown : cells) {
    wchar_t text[CCHARW_MAX + 1] = {};
    Cell cell;
    ::getcchar(&shown, text, &cell.attributes, &cell.pair, nullptr);
    // Only a cell's first character is kept, without combining marks; an empty cell counts as a
    // blank.
    cell.character = text[0] == L'\0' ? L' ' : text[0];
    kept.push_back(cell);
  }
  // Trailing blanks of one colour are kept as one: the row's fill.
  while (kept.size() > 1 && kept.back().character == L' ' && kept[kept.size() - 2].character == L' ' &&
         kept.back().attributes == kept[kept.size() - 2].attributes && kept.back().pair == kept[kept.size() - 2].pair) {
    kept.pop_back();
  }
  kept.shrink_to_fit();
  return kept;
}

void Scrollback::Keep(WINDOW* window, int row) {
  rows_.push_back(Capture(window, row));
  if (rows_.size() > kRows) rows_.pop_front();
}

void Scrollback::Put(WINDOW* view, int y, const Row& row) {
  const int width = getmaxx(view);
  for (int x = 0; x < width; ++x) {
    // Past its stored end a row goes on in its last cell's colours, but with blanks for
    // characters.
    const Cell& cell = row.empty() ? Cell{} : row[std::min(static_cast<std::size_t>(x), row.size() - 1)];
    const wchar_t text[2] = {static_cast<std::size_t>(x) < row.size() ? cell.character : L' ', L'\0'};
    cchar_t shown{};
    ::setcchar(&shown, text, cell.attributes, cell.pair, nullptr);
    ::mvwadd_wchnstr(view, y, x, &shown, 1);
  }
}

void Scrollback::Draw(WINDOW* view, WINDOW* live, int top, std::size_t up) const {
  const int height = getmaxy(view);
  const auto play_rows = static_cast<std::size_t>(height - top);
  const std::size_t total = rows_.size() + play_rows;
  const std::size_t bottom = total - std::min(up, rows_.size());
  for (std::size_t i = 0; i < play_rows; ++i) {
    const std::size_t line = bottom - play_rows + i;
    const int y = top + static_cast<int>(i);
    if (line < rows_.size()) {
      Put(view, y, rows_[line]);
    } else {
      Put(view, y, Capture(live, top + static_cast<int>(line - rows_.size())));
    }
  }
}

std::string RowText(WINDOW* window, int row) {
  std::u32string text;
  for (const cchar_t& cell : RowCells(window, row)) {
    wchar_t shown[CCHARW_MAX + 1] = {};
    attr_t attributes = 0;
    short pair = 0;
    ::getcchar(&cell, shown, &attributes, &pair, nullptr);
    text.push_back(shown[0] == L'\0' ? U' ' : static_cast<char32_t>(shown[0]));
  }
  while (!text.empty() && text.back() == U' ') text.pop_back();
  std::string utf8;
  for (const char32_t c : text) AppendUtf8(utf8, c);
  return utf8;
}

}  // namespace yol

#endif
