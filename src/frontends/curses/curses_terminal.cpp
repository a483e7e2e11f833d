#include "frontends/curses/curses_terminal.h"

#ifdef YOL_HAVE_CURSES

#include "frontends/curses/curses_include.h"

#include <langinfo.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "frontends/curses/key_decoding.h"
#include "frontends/curses/play_text.h"
#include "frontends/curses/screen_drawing.h"
#include "frontends/curses/terminal_restore.h"
#include "frontends/curses/terminal_type.h"
#include "platform/status_row.h"

namespace yol {
namespace {

// Rows a notch of the mouse wheel scrolls.
constexpr long kWheelRows = 3;

}  // namespace

struct CursesTerminal::Screen {
  SCREEN* screen = nullptr;
  Palette palette;
  KeyDecoder keys;
  long long hintUntil = 0;
  int quickErrors = 0;  // reads that failed at once, in a row
  // The play window's whole text, earlier rows too, and the view of them
  // while the player has scrolled back `up` display rows (no view at the
  // bottom).
  PlayText text;
  WINDOW* view = nullptr;
  std::size_t up = 0;
  bool mouse = false;  // the wheel is reported as mouse events
  ~Screen() {
    if (view != nullptr) ::delwin(view);
  }
};

std::unique_ptr<CursesTerminal> CursesTerminal::Open() {
  if (::isatty(STDIN_FILENO) == 0 || ::isatty(STDOUT_FILENO) == 0) return nullptr;
  // A locale that is not UTF-8 gets plain ASCII and the terminal's own
  // line drawing, never bytes it would show as something else.
  std::setlocale(LC_ALL, "");
  const bool utf8 = std::strcmp(::nl_langinfo(CODESET), "UTF-8") == 0;
  termios saved{};
  if (::tcgetattr(STDIN_FILENO, &saved) != 0) return nullptr;

  std::unique_ptr<CursesTerminal> t(new CursesTerminal());
  t->screen_ = std::make_unique<Screen>();
  Screen& s = *t->screen_;
  // A terminal type with no description is told apart first: newterm
  // keeps memory of its own for one it cannot open.
  if (!TerminalTypeIsKnown()) return nullptr;
  s.screen = ::newterm(nullptr, stdout, stdin);
  if (s.screen == nullptr) return nullptr;
  ::set_term(s.screen);
  if (!HasCapability("cup")) {  // no cursor addressing: the plain console serves better
    ::endwin();
    ::delscreen(s.screen);
    ::tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    return nullptr;
  }
  t->open_ = true;
  t->utf8_ = utf8;
  WriteToTerminal(kAlternateScrollOff);

  TakeOverTerminal(saved);

  ::cbreak();
  ::noecho();
  ::nonl();
  // No flow control: Ctrl-S would freeze the screen until Ctrl-Q.
  if (termios modes{}; ::tcgetattr(STDIN_FILENO, &modes) == 0) {
    modes.c_iflag &= static_cast<tcflag_t>(~(IXON | IXOFF));
    ::tcsetattr(STDIN_FILENO, TCSANOW, &modes);
    ::def_prog_mode();
  }
  ::set_escdelay(100);
  ::keypad(stdscr, TRUE);
  ::intrflush(stdscr, FALSE);
  ::scrollok(stdscr, TRUE);
  ::idlok(stdscr, TRUE);
  ::wtimeout(stdscr, 100);
  const char* no_color = std::getenv("NO_COLOR");
  s.palette.Start(!::has_colors() || (no_color != nullptr && no_color[0] != '\0'));
  t->monochrome_ = s.palette.Monochrome();
  s.keys.DefineKeys();
  // The wheel as mouse events, for the scrollback; never as keys. Not on the
  // Linux console, where curses would go to its mouse server instead of the
  // terminal (and the console's wheel makes no keys).
#ifdef BUTTON5_PRESSED
  const char* type = std::getenv("TERM");
  const bool linux_console = type != nullptr && std::strncmp(type, "linux", 5) == 0;
  if (!linux_console && HasCapability("kmous") && ::mousemask(BUTTON4_PRESSED | BUTTON5_PRESSED, nullptr) != 0) {
    s.mouse = true;
    ::mouseinterval(0);
    AppendRestore(kMouseReportsOff);
  }
#endif
  t->SetColours(t->colours_);
  s.text = PlayText(LINES - t->PlayTop());
  t->Resized();
  return t;
}

CursesTerminal::~CursesTerminal() { Close(); }

namespace {

// The rows of a window's bottom view that make the last screenful of play:
// down to the cursor's, from the first that holds text, as lines of text.
std::string LastScreenful(const Layout& layout, std::size_t top, bool utf8) {
  std::vector<std::string> rows;
  for (std::size_t row = top; row <= layout.cursorRow && row < layout.rows.size(); ++row) {
    rows.push_back(CellsText(layout.rows[row].cells, utf8));
  }
  while (!rows.empty() && rows.back().empty()) rows.pop_back();
  std::size_t first = 0;
  while (first < rows.size() && rows[first].empty()) ++first;
  std::string text;
  for (std::size_t i = first; i < rows.size(); ++i) text += rows[i] + "\n";
  return text;
}

}  // namespace

void CursesTerminal::Close() {
  if (!open_) return;
  open_ = false;
  LeaveScrollback();
  Screen& s = *screen_;
  const Layout layout = LayOut(s.text, s.text.WindowTop(), COLS);
  const std::string last = LastScreenful(layout, BottomTop(s.text, layout, LINES - PlayTop()), utf8_);
  ::endwin();
  ::delscreen(s.screen);
  WriteToTerminal(kAlternateScrollBack);
  GiveBackTerminal();
  std::fwrite(last.data(), 1, last.size(), stdout);
  std::fflush(stdout);
}

int CursesTerminal::PlayTop() const { return LINES >= 2 ? 1 : 0; }

int CursesTerminal::ScreenRows() const { return open_ ? LINES : 0; }

void CursesTerminal::SetColours(TextColours colours) {
  if (!open_) return;
  colours_ = colours;
  screen_->text.SetColours(MakeCellColours(colours.foreground, colours.background));
}

void CursesTerminal::Draw() {
  Screen& s = *screen_;
  const int top_row = PlayTop();
  const int height = LINES - top_row;
  if (height <= 0) return;
  const Layout layout = LayOut(s.text, s.text.WindowTop(), COLS);
  const std::size_t top = BottomTop(s.text, layout, height);
  for (int y = 0; y < height; ++y) {
    const std::size_t row = top + static_cast<std::size_t>(y);
    const DisplayRow blank{{}, layout.rows.empty() ? MakeCellColours(7, 0) : layout.rows.back().fill};
    DrawCells(stdscr, top_row + y, row < layout.rows.size() ? layout.rows[row] : blank, s.palette, utf8_);
  }
  const int cursor_y = top_row + static_cast<int>(layout.cursorRow - top);
  ::wmove(stdscr, std::clamp(cursor_y, top_row, LINES - 1), std::clamp(layout.cursorColumn, 0, COLS - 1));
  KeepLastScreenful(LastScreenful(layout, top, utf8_));
}

void CursesTerminal::Write(std::string_view text) {
  if (!open_) return;
  PlayText& t = screen_->text;
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case 13:
        t.CarriageReturn();
        break;
      case 10:
        t.LineFeed();
        break;
      case 8:
        t.Backspace();
        break;
      case 7:
        ::beep();
        break;
      default:
        t.Put(c);
    }
  }
  Draw();
  ::wrefresh(stdscr);
}

void CursesTerminal::WriteSoftLineEnd() {
  if (!open_) return;
  screen_->text.CarriageReturn();
  screen_->text.LineFeed(true);
  Draw();
  ::wrefresh(stdscr);
}

void CursesTerminal::Flush() {
  if (open_) ::wrefresh(stdscr);
}

void CursesTerminal::Bell() {
  if (!open_) return;
  ::beep();
  ::wrefresh(stdscr);
}

void CursesTerminal::DrawStatusRow() {
  // Under 80 columns the fields are laid out so that the score and moves stay in view.
  if (COLS < 80) {
    DrawStatusRow(NarrowStatusText(statusRoom_, statusScore_, statusMoves_, COLS), statusColours_);
  } else {
    DrawStatusRow(statusText_, statusColours_);
  }
}

void CursesTerminal::DrawStatusRow(std::string_view shown, TextColours colours, bool in_view) {
  WINDOW* window = in_view ? screen_->view : stdscr;
  if (LINES < 2 || window == nullptr) return;
  short pair = 0;
  const int attribute = screen_->palette.Attribute(colours, pair);
  DrawTextRow(window, 0, shown, attribute, pair, utf8_);
}

void CursesTerminal::ShowStatus(const StatusLine& status, TextColours colours) {
  statusRoom_ = status.room;
  statusScore_ = status.score;
  statusMoves_ = status.moves;
  if (!open_) return;
  statusText_ = status.text;
  statusColours_ = colours;
  statusShown_ = true;
  hintShown_ = false;
  DrawStatusRow();
  ::wrefresh(stdscr);
}

void CursesTerminal::ShowHint(std::string_view text) {
  if (LINES < 2) return;
  DrawStatusRow(text, {15, 4});
  hintShown_ = true;
  ::wrefresh(stdscr);
}

void CursesTerminal::ClearWindow() {
  if (!open_) return;
  screen_->text.Clear();
  Draw();
  ::wrefresh(stdscr);
}

void CursesTerminal::ClearScreen() {
  if (!open_) return;
  screen_->text.Clear();
  statusShown_ = false;
  if (PlayTop() > 0) {
    short pair = 0;
    const int attribute = screen_->palette.Attribute(colours_, pair);
    DrawTextRow(stdscr, 0, "", attribute, pair, utf8_);
  }
  Draw();
  ::wrefresh(stdscr);
}

void CursesTerminal::SetCursorShape(CursorShape shape) {
  if (!open_) return;
  // Hidden, the block of typing, and the terminal's usual cursor.
  cursor_ = shape;
  ::curs_set(shape == CursorShape::kHidden ? 0 : shape == CursorShape::kInput ? 2 : 1);
}

std::optional<long> CursesTerminal::ScrollRows(int key_code) {
  const long page = std::max(1, LINES - PlayTop() - 1);
  if (const int direction = screen_->keys.ScrollDirection(key_code); direction != 0) return direction * page;
  if (key_code == KEY_MOUSE) {
    MEVENT event{};
    if (::getmouse(&event) != OK) return 0;
#ifdef BUTTON5_PRESSED
    if ((event.bstate & BUTTON4_PRESSED) != 0) return kWheelRows;
    if ((event.bstate & BUTTON5_PRESSED) != 0) return -kWheelRows;
#endif
    return 0;  // any other mouse event does nothing
  }
  return std::nullopt;
}

namespace {

// The marker on the status row while the play is scrolled back, in the
// longest form that fits the width.
std::string ScrollMarker(std::size_t up, int width) {
  const std::string count = std::to_string(up);
  for (std::string marker :
       {" SCROLLED BACK " + count + " LINES - Shift-PgUp/Shift-PgDn scroll, any other key returns",
        " SCROLLED BACK " + count + " LINES - any other key returns", " SCROLLED BACK " + count + " LINES"}) {
    if (marker.size() <= static_cast<std::size_t>(width)) return marker;
  }
  return " BACK " + count;
}

}  // namespace

void CursesTerminal::ScrollBy(long rows) {
  Screen& s = *screen_;
  const int top_row = PlayTop();
  const int height = LINES - top_row;
  if (height <= 0) return;
  const Layout layout = LayOut(s.text, 0, COLS);
  const std::size_t bottom = BottomTop(s.text, layout, height);
  const long wanted = static_cast<long>(s.up) + rows;
  const auto up = static_cast<std::size_t>(std::clamp(wanted, 0L, static_cast<long>(bottom)));
  if (up == 0) {
    LeaveScrollback();
    return;
  }
  if (s.view == nullptr) {
    s.view = ::newwin(LINES, COLS, 0, 0);
    if (s.view == nullptr) return;
    ::curs_set(0);
  }
  s.up = up;
  for (int y = 0; y < height; ++y) {
    const std::size_t row = bottom - up + static_cast<std::size_t>(y);
    DrawCells(s.view, top_row + y, row < layout.rows.size() ? layout.rows[row] : DisplayRow{}, s.palette, utf8_);
  }
  if (top_row > 0) DrawStatusRow(ScrollMarker(up, COLS), {15, 1}, true);
  ::wrefresh(s.view);
}

void CursesTerminal::LeaveScrollback() {
  Screen& s = *screen_;
  if (s.view == nullptr) return;
  ::delwin(s.view);
  s.view = nullptr;
  s.up = 0;
  ::touchwin(stdscr);
  SetCursorShape(cursor_);
  ::wrefresh(stdscr);
}

void CursesTerminal::Resized() {
  // Curses has resized the screen: the play window takes the rows below
  // the status row, and everything is drawn again at the new size from the
  // text, which lost nothing.
  screen_->text.SetHeight(LINES - PlayTop());
  ::werase(stdscr);
  if (statusShown_) DrawStatusRow();
  Draw();
  ::wrefresh(stdscr);
}

std::optional<Key> CursesTerminal::ReadKey() {
  standIn_ = false;
  extended_ = false;
  lineKey_ = LineKey::kNone;
  const std::optional<unsigned char> code = ReadCode();
  if (!code) return std::nullopt;
  return Key{*code, extended_, standIn_, lineKey_};
}

std::optional<unsigned char> CursesTerminal::ReadCode() {
  const bool behind_escape = escapeRead_;  // this key follows the Escape key
  escapeRead_ = false;
  if (!open_ || inputEnded_) return std::nullopt;
  Screen& s = *screen_;
  ::wrefresh(stdscr);
  while (true) {
    if (QuitRequested()) return std::nullopt;
    if (TakeHintRequest()) {
      LeaveScrollback();
      ShowHint(" Ctrl-C again ends the game (Ctrl-D ends it too)");
      s.hintUntil = NowMilliseconds() + kHintMilliseconds;
    }
    if (hintShown_ && NowMilliseconds() >= s.hintUntil) {
      LeaveScrollback();
      hintShown_ = false;
      if (statusShown_) {
        DrawStatusRow();
      } else {
        short pair = 0;
        const int attribute = s.palette.Attribute(colours_, pair);
        DrawTextRow(stdscr, 0, "", attribute, pair, utf8_);
      }
      ::wrefresh(stdscr);
    }
    const long long asked = NowMilliseconds();
    wint_t key = 0;
    const int kind = s.keys.Read(stdscr, key);
    if (kind == ERR) {
      // A read that fails at once, again and again, is a terminal that has
      // gone away: the input has ended.
      s.quickErrors = NowMilliseconds() - asked < 20 ? s.quickErrors + 1 : 0;
      if (s.quickErrors > 50) return std::nullopt;
      continue;
    }
    s.quickErrors = 0;
    if (kind == KEY_CODE_YES) {
      if (const auto rows = ScrollRows(static_cast<int>(key))) {
        if (*rows != 0) ScrollBy(*rows);
        continue;
      }
    }
    // Any other key returns to the bottom, and then acts as usual.
    LeaveScrollback();
    const DecodedKey decoded = s.keys.Decode(stdscr, kind, key, behind_escape);
    if (decoded.kind == DecodedKey::kResize) {
      Resized();
      continue;
    }
    if (decoded.kind == DecodedKey::kRedraw) {  // Ctrl-L: the whole screen drawn anew
      ::clearok(curscr, TRUE);
      Resized();
      continue;
    }
    if (decoded.kind == DecodedKey::kNothing) continue;
    escapeRead_ = kind != KEY_CODE_YES && key == 27 && decoded.code == 27;
    extended_ = decoded.extended;
    standIn_ = decoded.standIn;
    lineKey_ = decoded.lineKey;
    return decoded.code;
  }
}

}  // namespace yol

#else  // no curses on this system: the plain console is always used

namespace yol {

struct CursesTerminal::Screen {};

std::unique_ptr<CursesTerminal> CursesTerminal::Open() { return nullptr; }
CursesTerminal::~CursesTerminal() = default;
void CursesTerminal::Close() {}
void CursesTerminal::Write(std::string_view) {}
void CursesTerminal::WriteSoftLineEnd() {}
int CursesTerminal::ScreenRows() const { return 0; }
std::optional<Key> CursesTerminal::ReadKey() { return std::nullopt; }
void CursesTerminal::ShowStatus(const StatusLine&, TextColours) {}
void CursesTerminal::ClearWindow() {}
void CursesTerminal::ClearScreen() {}
void CursesTerminal::SetColours(TextColours) {}
void CursesTerminal::SetCursorShape(CursorShape) {}
void CursesTerminal::Flush() {}
void CursesTerminal::Bell() {}

}  // namespace yol

#endif

namespace yol {

void BellSpeaker::Tone(int frequency, int milliseconds) {
  if (frequency > 0) terminal_.Bell();
  clock_.Sleep(milliseconds);
}

}  // namespace yol
