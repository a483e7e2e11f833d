// Drawing the screen: the PC's colours as curses attributes and colour
// pairs, the glyphs of code page 437, and the status row (laid out anew in a
// window narrower than the game's 80 columns).
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "frontends/curses/curses_include.h"
#include "frontends/curses/play_text.h"
#include "platform/terminal.h"

namespace yol {

// The glyph of a byte as the PC screen shows it (the control characters
// as pictures; line end, backspace and bell are carried out instead).
char32_t Glyph(unsigned char byte);

// The same on a terminal whose locale is not UTF-8: plain ASCII, with the
// box drawing as "+", "-" and "|".
char AsciiGlyph(unsigned char byte);

// A screen cell showing the byte: its glyph in UTF-8, or else ASCII and the
// box drawing in the terminal's own line-drawing characters.
void SetGlyphCell(cchar_t& cell, unsigned char byte, int attribute, short pair, bool utf8);

// A row of cells as text, UTF-8 or ASCII, without its trailing blanks.
std::string CellsText(const std::vector<Cell>& cells, bool utf8);

// The PC's colours on this terminal: colour pairs made as they are needed,
// or the fixed monochrome attributes.
class Palette {
 public:
  // Once curses has the terminal: colours unless the terminal has none or
  // the player asked for none.
  void Start(bool monochrome);
  bool Monochrome() const { return monochrome_; }
  // The attributes and the colour pair of a PC colour.
  int Attribute(TextColours colours, short& pair);
  int Attribute(CellColours colours, short& pair) { return Attribute(TextColours{colours & 15, colours >> 4}, pair); }

 private:
  bool monochrome_ = false;
  std::array<short, 16 * 8> pairs_{};  // colour pair of (foreground, background), 0 for none yet
  short nextPair_ = 1;
  bool brightColours_ = false;  // 16 colours: the bright half without bold
};

// Fills row `y` of the window with the code page 437 text, blanks after it,
// all in one attribute and colour pair; the window's cursor stays.
void DrawTextRow(WINDOW* window, int y, std::string_view shown, int attribute, short pair, bool utf8);

// Fills row `y` of the window with the cells, and the fill after them.
void DrawCells(WINDOW* window, int y, const DisplayRow& row, Palette& palette, bool utf8);

}  // namespace yol
