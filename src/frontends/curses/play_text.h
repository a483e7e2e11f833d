// The play window's text, kept apart from any screen: the rows as the game
// wrote them, 80 columns wide as on the PC, each with its colours and with
// how it ended (a hard line end, a soft one inside a paragraph, or a wrap at
// the 80th column), the earlier rows that scrolled off the top or were
// cleared away (the scrollback), and the cursor. A window of any size shows
// it through Layout: 80 columns or more show the rows as they are; fewer
// wrap them for display only, joined at soft line ends, so that no text is
// ever cut and widening the window again shows every row as it was.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

namespace yol {

// A PC colour pair in one byte: foreground in the low four bits, background
// in the next three.
using CellColours = std::uint8_t;
inline constexpr CellColours MakeCellColours(int foreground, int background) {
  return static_cast<CellColours>((foreground & 15) | ((background & 7) << 4));
}

struct Cell {
  unsigned char byte = ' ';  // code page 437
  CellColours colours = MakeCellColours(7, 0);
};

enum class RowEnd : std::uint8_t {
  kHard,
  kSoft,     // inside a paragraph: the next row goes on with it after a blank
  kWrapped,  // the text ran past the 80th column into the next row
};

struct Row {
  std::vector<Cell> cells;  // at most 80; the rest of the row is `fill`
  CellColours fill = MakeCellColours(7, 0);
  RowEnd end = RowEnd::kHard;
  bool HasText() const;
};

class PlayText {
 public:
  static constexpr int kWidth = 80;
  // Earlier rows kept at most; the oldest go first.
  static constexpr std::size_t kKeptRows = 10000;

  explicit PlayText(int height = 24);

  // The rows of the play window; a smaller window keeps the rows that led
  // up to the cursor's.
  void SetHeight(int height);
  // The colours of what is written next, and of rows cleared or scrolled in.
  void SetColours(CellColours colours) { colours_ = colours; }

  // A character at the cursor, which then moves on (past the 80th column
  // the next character wraps).
  void Put(unsigned char byte);
  void CarriageReturn();
  // A line end: the row is left with a soft end when `soft`.
  void LineFeed(bool soft = false);
  // Back over the character before the cursor, also across a wrap.
  void Backspace();
  // Clears the window; the rows down to the cursor's go to the scrollback
  // unless none of them holds text.
  void Clear();

  // Every row: the scrollback, then the window's rows.
  const std::deque<Row>& Rows() const { return rows_; }
  std::size_t WindowTop() const { return rows_.size() - static_cast<std::size_t>(height_); }
  std::size_t CursorRow() const { return WindowTop() + static_cast<std::size_t>(y_); }
  int CursorColumn() const { return x_; }

 private:
  Row BlankRow() const;
  Row& Current() { return rows_[CursorRow()]; }

  std::deque<Row> rows_;
  int height_;
  int y_ = 0, x_ = 0;
  bool pendingWrap_ = false;  // the cursor stands on the last column, already written
  CellColours colours_ = MakeCellColours(7, 0);
};

// The rows of the text as a window of some width shows them.
struct DisplayRow {
  std::vector<Cell> cells;  // at most the width
  CellColours fill = MakeCellColours(7, 0);
};

struct Layout {
  std::vector<DisplayRow> rows;
  std::size_t first = 0;  // the text's row laid out first
  // For each row of the text from `first` on, the display row it begins in.
  std::vector<std::size_t> rowStarts;
  // Where the cursor is shown.
  std::size_t cursorRow = 0;
  int cursorColumn = 0;
};

// Lays out the text's rows from `from` (moved back to the start of its
// paragraph when the window is narrower than the text) to the end, for a
// window `width` columns wide.
Layout LayOut(const PlayText& text, std::size_t from, int width);

// The first display row of a window `height` rows high at the bottom of the
// text: the window's own rows, or in a narrow window, where they take more
// display rows than it has, the rows that end with the cursor's.
std::size_t BottomTop(const PlayText& text, const Layout& layout, int height);

}  // namespace yol
