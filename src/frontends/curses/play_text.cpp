#include "frontends/curses/play_text.h"

#include <algorithm>

namespace yol {

bool Row::HasText() const {
  return std::any_of(cells.begin(), cells.end(), [](const Cell& cell) { return cell.byte != ' '; });
}

PlayText::PlayText(int height) : height_(std::max(1, height)) {
  rows_.assign(static_cast<std::size_t>(height_), BlankRow());
}

Row PlayText::BlankRow() const {
  Row row;
  row.fill = colours_;
  return row;
}

void PlayText::SetHeight(int height) {
  height = std::max(1, height);
  if (height < height_) {
    // The empty rows below the cursor go first; then the window's top rows
    // pass into the scrollback.
    const int below = height_ - 1 - y_;
    const int removed = std::min(below, height_ - height);
    for (int i = 0; i < removed; ++i) rows_.pop_back();
    y_ -= height_ - removed - height;
  } else {
    for (int i = height_; i < height; ++i) rows_.push_back(BlankRow());
  }
  height_ = height;
  while (rows_.size() > kKeptRows + static_cast<std::size_t>(height_)) rows_.pop_front();
}

void PlayText::Put(unsigned char byte) {
  if (pendingWrap_) {
    x_ = 0;
    LineFeed();
    rows_[CursorRow() - 1].end = RowEnd::kWrapped;
  }
  Row& row = Current();
  const auto at = static_cast<std::size_t>(x_);
  if (row.cells.size() <= at) row.cells.resize(at + 1, Cell{' ', row.fill});
  row.cells[at] = Cell{byte, colours_};
  if (x_ >= kWidth - 1) {
    pendingWrap_ = true;  // written without moving, so that a line end after it leaves no empty row
  } else {
    ++x_;
  }
}

void PlayText::CarriageReturn() {
  pendingWrap_ = false;
  x_ = 0;
}

void PlayText::LineFeed(bool soft) {
  pendingWrap_ = false;
  Current().end = soft ? RowEnd::kSoft : RowEnd::kHard;
  if (y_ < height_ - 1) {
    ++y_;
  } else {
    rows_.push_back(BlankRow());
    while (rows_.size() > kKeptRows + static_cast<std::size_t>(height_)) rows_.pop_front();
  }
}

void PlayText::Backspace() {
  if (pendingWrap_) {
    pendingWrap_ = false;
  } else if (x_ > 0) {
    --x_;
  } else if (y_ > 0) {
    --y_;
    x_ = kWidth - 1;
  }
}

void PlayText::Clear() {
  bool any = false;
  for (std::size_t row = WindowTop(); row <= CursorRow() && !any; ++row) any = rows_[row].HasText();
  const std::size_t keep = any ? CursorRow() + 1 : WindowTop();
  rows_.resize(keep);
  if (any) rows_.back().end = RowEnd::kHard;
  for (int i = 0; i < height_; ++i) rows_.push_back(BlankRow());
  while (rows_.size() > kKeptRows + static_cast<std::size_t>(height_)) rows_.pop_front();
  x_ = y_ = 0;
  pendingWrap_ = false;
}

namespace {

// One cell of a paragraph laid out as one run, and the text's row it
// comes from (none for the blank that joins two rows).
struct RunCell {
  Cell cell;
  std::size_t row;
};
constexpr std::size_t kNoRow = static_cast<std::size_t>(-1);

// The cells of a row that a narrow window shows: without its trailing
// blanks, unless the row ran on into the next.
std::size_t ShownLength(const Row& row) {
  std::size_t length = row.cells.size();
  if (row.end == RowEnd::kWrapped) return length;
  while (length > 0 && row.cells[length - 1].byte == ' ') --length;
  return length;
}

// Breaks a run into lines of at most `width` cells: at the last blank that
// lets a line fit when `at_words` (the blank itself is dropped), else at
// the width. The start of each line.
std::vector<std::size_t> LineStarts(const std::vector<RunCell>& run, std::size_t width, bool at_words) {
  std::vector<std::size_t> starts{0};
  std::size_t start = 0;
  while (run.size() - start > width) {
    std::size_t next = start + width;
    if (at_words) {
      for (std::size_t q = start + width; q > start; --q) {
        if (run[q].cell.byte == ' ') {
          next = q + 1;
          break;
        }
      }
    }
    start = next;
    starts.push_back(start);
  }
  return starts;
}

}  // namespace

Layout LayOut(const PlayText& text, std::size_t from, int width) {
  const std::deque<Row>& rows = text.Rows();
  Layout layout;
  width = std::max(1, width);
  const bool narrow = width < PlayText::kWidth;
  if (narrow) {
    while (from > 0 && rows[from - 1].end != RowEnd::kHard) --from;
  }
  layout.first = from;
  for (std::size_t i = from; i < rows.size();) {
    if (!narrow) {
      layout.rowStarts.push_back(layout.rows.size());
      if (i == text.CursorRow()) {
        layout.cursorRow = layout.rows.size();
        layout.cursorColumn = text.CursorColumn();
      }
      layout.rows.push_back(DisplayRow{rows[i].cells, rows[i].fill});
      ++i;
      continue;
    }
    // A paragraph: rows joined by soft ends (with a blank) and by wraps.
    std::size_t last = i;
    bool soft = false;
    while (last + 1 < rows.size() && rows[last].end != RowEnd::kHard) {
      soft = soft || rows[last].end == RowEnd::kSoft;
      ++last;
    }
    std::vector<RunCell> run;
    std::vector<std::size_t> run_starts;  // where each row begins in the run
    for (std::size_t k = i; k <= last; ++k) {
      run_starts.push_back(run.size());
      std::size_t length = ShownLength(rows[k]);
      if (k == text.CursorRow())
        length = std::max(length, std::min(rows[k].cells.size(), static_cast<std::size_t>(text.CursorColumn())));
      for (std::size_t c = 0; c < length; ++c) run.push_back({rows[k].cells[c], k});
      if (k < last && rows[k].end == RowEnd::kSoft) {
        const CellColours colours = length > 0 ? rows[k].cells[length - 1].colours : rows[k].fill;
        run.push_back({Cell{' ', colours}, kNoRow});
      }
    }
    const auto w = static_cast<std::size_t>(width);
    const std::vector<std::size_t> starts = LineStarts(run, w, soft);
    const std::size_t base = layout.rows.size();
    for (std::size_t l = 0; l < starts.size(); ++l) {
      const std::size_t end = l + 1 < starts.size() ? starts[l + 1] : run.size();
      DisplayRow shown;
      shown.fill = rows[i].fill;
      for (std::size_t c = starts[l]; c < end && c - starts[l] < w; ++c) shown.cells.push_back(run[c].cell);
      layout.rows.push_back(std::move(shown));
    }
    // The display row and column of a place in the run (past its end too).
    const auto locate = [&](std::size_t at, std::size_t& row, int& column) {
      std::size_t line = 0;
      while (line + 1 < starts.size() && starts[line + 1] <= at) ++line;
      std::size_t offset = at - starts[line];
      row = base + line + offset / w;
      column = static_cast<int>(offset % w);
    };
    for (std::size_t k = i; k <= last; ++k) {
      std::size_t row = 0;
      int column = 0;
      locate(run_starts[k - i], row, column);
      layout.rowStarts.push_back(row);
      if (k == text.CursorRow()) {
        locate(run_starts[k - i] + static_cast<std::size_t>(text.CursorColumn()), layout.cursorRow,
               layout.cursorColumn);
        // A cursor past the last line's end: rows for it to stand in.
        while (layout.rows.size() <= layout.cursorRow) layout.rows.push_back(DisplayRow{{}, rows[k].fill});
      }
    }
    i = last + 1;
  }
  return layout;
}

std::size_t BottomTop(const PlayText& text, const Layout& layout, int height) {
  const std::size_t window_start = layout.rowStarts[text.WindowTop() - layout.first];
  const auto h = static_cast<std::size_t>(std::max(1, height));
  const std::size_t cursor_top = layout.cursorRow + 1 >= h ? layout.cursorRow + 1 - h : 0;
  return std::max(window_start, cursor_top);
}

}  // namespace yol
