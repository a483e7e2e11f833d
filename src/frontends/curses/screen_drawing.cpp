#include "frontends/curses/screen_drawing.h"

#ifdef YOL_HAVE_CURSES

#include <algorithm>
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
  short& slot = pairs_[static_cast<std::size_t>(shown_foreground * 8 + background)];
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

void DrawTextRow(WINDOW* window, int y, std::string_view shown, int attribute, short pair) {
  const int width = getmaxx(window);
  if (width <= 0) return;
  int cursor_y = 0, cursor_x = 0;
  getyx(window, cursor_y, cursor_x);
  std::vector<cchar_t> row(static_cast<std::size_t>(width));
  for (int i = 0; i < width; ++i) {
    const auto at = static_cast<std::size_t>(i);
    const wchar_t text[2] = {
        static_cast<wchar_t>(at < shown.size() ? Glyph(static_cast<unsigned char>(shown[at])) : U' '), L'\0'};
    ::setcchar(&row[at], text, static_cast<attr_t>(attribute), pair, nullptr);
  }
  ::wmove(window, y, 0);
  ::wadd_wchnstr(window, row.data(), width);
  ::wmove(window, cursor_y, cursor_x);
}

}  // namespace yol

#endif
