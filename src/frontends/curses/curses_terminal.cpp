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
#include "frontends/curses/screen_drawing.h"
#include "frontends/curses/scrollback.h"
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
  int quickErrors = 0;                // reads that failed at once, in a row
  // The screen as it stood when the wait for a key began: a terminal made
  // smaller meanwhile keeps only its top rows, and the rows that led up to
  // the cursor are copied back from here.
  // A pad, since curses cuts every window but pads down to a smaller screen.
  WINDOW* beforeResize = nullptr;
  int beforeY = 0, beforeX = 0;
  // The play window's earlier rows, and the view of them while the player
  // has scrolled back `up` rows (no view at the bottom).
  Scrollback scrollback;
  WINDOW* view = nullptr;
  std::size_t up = 0;
  bool mouse = false;  // the wheel is reported as mouse events
  ~Screen() {
    if (beforeResize != nullptr) ::delwin(beforeResize);
    if (view != nullptr) ::delwin(view);
  }
};

std::unique_ptr<CursesTerminal> CursesTerminal::Open() {
  if (::isatty(STDIN_FILENO) == 0 || ::isatty(STDOUT_FILENO) == 0) return nullptr;
  // The terminal speaks UTF-8 whatever the locale says.
  std::setlocale(LC_ALL, "");
  if (std::strcmp(::nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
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
  t->Resized();
  ::wmove(stdscr, t->PlayTop(), 0);
  ::wrefresh(stdscr);
  return t;
}

CursesTerminal::~CursesTerminal() { Close(); }

void CursesTerminal::Close() {
  if (!open_) return;
  open_ = false;
  if (screen_->beforeResize != nullptr) {
    ::delwin(screen_->beforeResize);
    screen_->beforeResize = nullptr;
  }
  LeaveScrollback();
  // The last screenful of play stays on the ordinary screen: the play rows
  // down to the cursor's, from the first that holds text.
  int cursor_y = 0, cursor_x = 0;
  getyx(stdscr, cursor_y, cursor_x);
  std::vector<std::string> rows;
  for (int row = PlayTop(); row <= cursor_y && row < LINES; ++row) rows.push_back(RowText(stdscr, row));
  ::endwin();
  ::delscreen(screen_->screen);
  WriteToTerminal(kAlternateScrollBack);
  GiveBackTerminal();
  while (!rows.empty() && rows.back().empty()) rows.pop_back();
  std::size_t first = 0;
  while (first < rows.size() && rows[first].empty()) ++first;
  std::string text;
  for (std::size_t i = first; i < rows.size(); ++i) text += rows[i] + "\n";
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

int CursesTerminal::PlayTop() const { return LINES >= 2 ? 1 : 0; }

void CursesTerminal::SetColours(TextColours colours) {
  if (!open_) return;
  colours_ = colours;
  attribute_ = screen_->palette.Attribute(colours, pair_);
  ::wattr_set(stdscr, static_cast<attr_t>(attribute_), pair_, nullptr);
  // Cleared and scrolled-in rows take the current background, as on the PC.
  cchar_t blank{};
  const wchar_t text[2] = {L' ', L'\0'};
  ::setcchar(&blank, text, static_cast<attr_t>(attribute_), pair_, nullptr);
  ::wbkgrndset(stdscr, &blank);
}

void CursesTerminal::PutGlyph(unsigned char byte) {
  int y = 0, x = 0;
  if (pendingWrap_) {
    pendingWrap_ = false;
    getyx(stdscr, y, x);
    ::wmove(stdscr, y, 0);
    LineFeed();
  }
  getyx(stdscr, y, x);
  cchar_t cell{};
  const wchar_t text[2] = {static_cast<wchar_t>(Glyph(byte)), L'\0'};
  ::setcchar(&cell, text, static_cast<attr_t>(attribute_), pair_, nullptr);
  if (x >= COLS - 1) {
    // The last column: written without moving, so that a line end that
    // follows does not leave an empty row; the next character wraps.
    ::wins_wch(stdscr, &cell);
    pendingWrap_ = true;
  } else {
    ::wadd_wch(stdscr, &cell);
  }
}

void CursesTerminal::LineFeed() {
  int y = 0, x = 0;
  getyx(stdscr, y, x);
  if (y >= LINES - 1) {
    screen_->scrollback.Keep(stdscr, PlayTop());
    ::wscrl(stdscr, 1);
  } else {
    ::wmove(stdscr, y + 1, x);
  }
}

void CursesTerminal::Write(std::string_view text) {
  if (!open_) return;
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    int y = 0, x = 0;
    getyx(stdscr, y, x);
    switch (c) {
      case 13:
        pendingWrap_ = false;
        ::wmove(stdscr, y, 0);
        break;
      case 10:
        pendingWrap_ = false;
        LineFeed();
        break;
      case 8:
        // Back over the character before the cursor, also across a wrap.
        if (pendingWrap_) {
          pendingWrap_ = false;
        } else if (x > 0) {
          ::wmove(stdscr, y, x - 1);
        } else if (y > PlayTop()) {
          ::wmove(stdscr, y - 1, COLS - 1);
        }
        break;
      case 7:
        ::beep();
        break;
      default:
        PutGlyph(c);
    }
  }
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
  DrawTextRow(window, 0, shown, attribute, pair);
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

void CursesTerminal::KeepCleared() {
  // The rows down to the cursor's, unless the window holds no text at all.
  int y = 0, x = 0;
  getyx(stdscr, y, x);
  const int top = PlayTop();
  bool any = false;
  for (int row = top; row <= y && !any; ++row) any = !RowText(stdscr, row).empty();
  if (!any) return;
  for (int row = top; row <= y; ++row) screen_->scrollback.Keep(stdscr, row);
}

void CursesTerminal::ClearWindow() {
  if (!open_) return;
  KeepCleared();
  pendingWrap_ = false;
  for (int row = PlayTop(); row < LINES; ++row) {
    ::wmove(stdscr, row, 0);
    ::wclrtoeol(stdscr);
  }
  ::wmove(stdscr, PlayTop(), 0);
  ::wrefresh(stdscr);
}

void CursesTerminal::ClearScreen() {
  if (!open_) return;
  KeepCleared();
  pendingWrap_ = false;
  ::werase(stdscr);
  statusShown_ = false;
  ::wmove(stdscr, PlayTop(), 0);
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
  if (key_code == KEY_SPREVIOUS) return page;
  if (key_code == KEY_SNEXT) return -page;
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

void CursesTerminal::ScrollBy(long rows) {
  Screen& s = *screen_;
  const long wanted = static_cast<long>(s.up) + rows;
  const std::size_t up = static_cast<std::size_t>(std::clamp(wanted, 0L, static_cast<long>(s.scrollback.size())));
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
  s.scrollback.Draw(s.view, stdscr, PlayTop(), up);
  if (PlayTop() > 0) {
    const std::string marker = " SCROLLED BACK " + std::to_string(up) +
                               " LINES - Shift-PgUp/Shift-PgDn scroll, any other key returns";
    DrawStatusRow(marker, {15, 1}, true);
  }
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

void CursesTerminal::KeepScreenForResize() {
  Screen& s = *screen_;
  if (s.beforeResize != nullptr) ::delwin(s.beforeResize);
  s.beforeResize = ::newpad(LINES, COLS);
  if (s.beforeResize == nullptr) return;
  ::copywin(stdscr, s.beforeResize, 0, 0, 0, 0, LINES - 1, COLS - 1, FALSE);
  getyx(stdscr, s.beforeY, s.beforeX);
}

void CursesTerminal::Resized() {
  // Curses has resized the screen; the status row and the scrolling rows
  // are laid out again and the status line redrawn at the new width.
  const int top = PlayTop();
  ::wsetscrreg(stdscr, top, LINES - 1);
  int y = 0, x = 0;
  getyx(stdscr, y, x);
  if (WINDOW* before = screen_->beforeResize; before != nullptr) {
    const int old_y = screen_->beforeY, old_x = screen_->beforeX;
    const int shift = old_y - (LINES - 1);
    if (shift > 0) {
      // The cursor's row was cut off: the play rows show the lines that
      // ended at it, so the prompt and what was typed stay in view.
      const int last_col = std::min(COLS, getmaxx(before)) - 1;
      for (int row = top; row < LINES; ++row) {
        ::wmove(stdscr, row, 0);
        ::wclrtoeol(stdscr);
      }
      for (int row = top; row < top + shift; ++row) screen_->scrollback.Keep(before, row);
      if (last_col >= 0) ::copywin(before, stdscr, top + shift, 0, top, 0, LINES - 1, last_col, FALSE);
      y = old_y - shift;
      x = old_x;
    }
    ::delwin(before);
    screen_->beforeResize = nullptr;
  }
  if (y < top) y = top;
  if (y > LINES - 1) y = LINES - 1;
  if (x > COLS - 1) x = COLS - 1;
  pendingWrap_ = pendingWrap_ && x == COLS - 1;
  ::wmove(stdscr, y, x);
  if (statusShown_) DrawStatusRow();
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
  KeepScreenForResize();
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
        ::wmove(stdscr, 0, 0);
        ::wclrtoeol(stdscr);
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
      KeepScreenForResize();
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
