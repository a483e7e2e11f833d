#include "frontends/curses/screen_drawing.h"

#ifdef YOL_HAVE_CURSES

#include <algorithm>
#include <cstdint>
#include <vector>

#include "format/cp437.h"

namespace yol {
namespace {

// PC colour numbers 0..7 (black, blue, green, cyan, red, magenta, brown,
// light gray) as curses colours.
constexpr std::array<short, 8> kCursesColour = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN, COLOR_CYAN,
                                                COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

}  // namespace

char32_t Glyph(unsigned char byte) { return byte == 0 ? U' ' : Cp437Picture(byte); }

namespace {

// The lines that code page 437's box-drawing characters (179 to 218) join:
// up 1, down 2, left 4, right 8, single and double alike.
constexpr std::array<std::uint8_t, 40> kBoxLines = {
    3,  7, 7,  7,  6,  6,  7,  3,  6,  5,  5,  5,  6, 9, 13, 14, 11, 12, 15, 11,
    11, 9, 10, 13, 14, 11, 12, 15, 13, 13, 14, 14, 9, 9, 10, 10, 15, 15, 5,  10,
};

int BoxLines(unsigned char byte) { return byte >= 179 && byte <= 218 ? kBoxLines[byte - 179] : 0; }

// Code page 437's letters with accents, 128 to 165, as the letters without.
constexpr std::string_view kPlainLetters = "CueaaaaceeeiiiAAEaAooouuyOU?????aiounN";

const cchar_t* LineDrawing(int lines) {
  switch (lines) {
    case 3:
      return WACS_VLINE;
    case 12:
      return WACS_HLINE;
    case 10:
      return WACS_ULCORNER;
    case 6:
      return WACS_URCORNER;
    case 9:
      return WACS_LLCORNER;
    case 5:
      return WACS_LRCORNER;
    case 11:
      return WACS_LTEE;
    case 7:
      return WACS_RTEE;
    case 14:
      return WACS_TTEE;
    case 13:
      return WACS_BTEE;
    default:
      return WACS_PLUS;
  }
}

}  // namespace

char AsciiGlyph(unsigned char byte) {
  if (byte >= 32 && byte < 127) return static_cast<char>(byte);
  if (byte == 0) return ' ';
  if (const int lines = BoxLines(byte)) return lines == 12 ? '-' : lines == 3 ? '|' : '+';
  if (byte >= 128 && byte < 128 + kPlainLetters.size()) return kPlainLetters[byte - 128];
  return '?';
}

void SetGlyphCell(cchar_t& cell, unsigned char byte, int attribute, short pair, bool utf8) {
  if (!utf8) {
    if (const int lines = BoxLines(byte)) {
      wchar_t text[CCHARW_MAX + 1] = {};
      attr_t drawing_attributes = 0;
      short drawing_pair = 0;
      ::getcchar(LineDrawing(lines), text, &drawing_attributes, &drawing_pair, nullptr);
      ::setcchar(&cell, text, drawing_attributes | static_cast<attr_t>(attribute), pair, nullptr);
      return;
    }
    const wchar_t text[2] = {static_cast<wchar_t>(AsciiGlyph(byte)), L'\0'};
    ::setcchar(&cell, text, static_cast<attr_t>(attribute), pair, nullptr);
    return;
  }
  const wchar_t text[2] = {static_cast<wchar_t>(Glyph(byte)), L'\0'};
  ::setcchar(&cell, text, static_cast<attr_t>(attribute), pair, nullptr);
}

std::string CellsText(const std::vector<Cell>& cells, bool utf8) {
  std::size_t length = cells.size();
  while (length > 0 && cells[length - 1].byte == ' ') --length;
  std::string text;
  for (std::size_t i = 0; i < length; ++i) {
    if (utf8) {
      AppendUtf8(text, Glyph(cells[i].byte));
    } else {
      text.push_back(AsciiGlyph(cells[i].byte));
    }
  }
  return text;
}

void Palette::Start(bool monochrome) {
  monochrome_ = monochrome;
  if (!monochrome_) {
    ::start_color();
    brightColours_ = COLORS >= 16;
  }
}

int Palette::Attribute(TextColours colours, short& pair) {
  const int foreground = colours.foreground & 15;
  const int background = colours.background & 7;
  pair = 0;
  if (monochrome_) {
    // Bright text is bold; text on a light background is shown reversed.
    return (foreground >= 8 ? A_BOLD : A_NORMAL) | (background != 0 ? A_REVERSE : A_NORMAL);
  }
  const int shown_foreground = brightColours_ ? foreground : foreground & 7;
  short& slot = pairs_[static_cast<std::size_t>(shown_foreground) * 8 + static_cast<std::size_t>(background)];
  if (slot == 0) {
    if (nextPair_ >= COLOR_PAIRS) {  // all used: start again
      pairs_.fill(0);
      nextPair_ = 1;
    }
    const short curses_foreground =
        static_cast<short>(kCursesColour[static_cast<std::size_t>(foreground & 7)] + (shown_foreground >= 8 ? 8 : 0));
    ::init_pair(nextPair_, curses_foreground, kCursesColour[static_cast<std::size_t>(background)]);
    slot = nextPair_++;
  }
  pair = slot;
  return !brightColours_ && foreground >= 8 ? A_BOLD : A_NORMAL;
}

void DrawTextRow(WINDOW* window, int y, std::string_view shown, int attribute, short pair, bool utf8) {
  const int width = getmaxx(window);
  if (width <= 0) return;
  int cursor_y = 0, cursor_x = 0;
  getyx(window, cursor_y, cursor_x);
  std::vector<cchar_t> row(static_cast<std::size_t>(width));
  for (int i = 0; i < width; ++i) {
    const auto at = static_cast<std::size_t>(i);
    SetGlyphCell(row[at], at < shown.size() ? static_cast<unsigned char>(shown[at]) : ' ', attribute, pair, utf8);
  }
  ::wmove(window, y, 0);
  ::wadd_wchnstr(window, row.data(), width);
  ::wmove(window, cursor_y, cursor_x);
}

void DrawCells(WINDOW* window, int y, const DisplayRow& shown, Palette& palette, bool utf8) {
  const int width = getmaxx(window);
  if (width <= 0) return;
  std::vector<cchar_t> row(static_cast<std::size_t>(width));
  for (int i = 0; i < width; ++i) {
    const auto at = static_cast<std::size_t>(i);
    const Cell cell = at < shown.cells.size() ? shown.cells[at] : Cell{' ', shown.fill};
    short pair = 0;
    const int attribute = palette.Attribute(cell.colours, pair);
    SetGlyphCell(row[at], cell.byte, attribute, pair, utf8);
  }
  ::wmove(window, y, 0);
  ::wadd_wchnstr(window, row.data(), width);
}

}  // namespace yol

#endif
