#include "frontends/curses/curses_terminal.h"

#ifdef YOL_HAVE_CURSES

#include "frontends/curses/curses_include.h"

#include <langinfo.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <time.h>
#include <optional>
#include <utility>
#include <vector>

#include "format/cp437.h"
#include "format/key_sequences.h"
#include "frontends/curses/scrollback.h"
#include "frontends/curses/terminal_type.h"
#include "text/words.h"

namespace yol {
namespace {

// The terminal as it was found, and what gives it back, kept where a signal
// handler can reach it: a process has one terminal, so this is the one piece
// of state outside the objects.
struct Emergency {
  std::atomic<bool> active{false};
  termios saved{};
  std::array<char, 512> restore{};
  std::size_t restoreLength = 0;
  std::atomic<long long> lastInterrupt{0};  // milliseconds, 0 for none
  std::atomic<bool> hintRequested{false};
  std::atomic<bool> quitRequested{false};
  std::terminate_handler previousTerminate = nullptr;
};
Emergency emergency;
static_assert(std::atomic<long long>::is_always_lock_free);

// Ctrl-C's hint stays this long on the status row, and a second Ctrl-C
// while it is shown ends the input.
constexpr long long kHintMilliseconds = 2000;

// The terminal's alternate-scroll mode turns the mouse wheel into cursor
// keys on the alternate screen, and cursor keys are moves: its setting is
// saved and switched off while the game runs, and given back at exit.
constexpr std::string_view kAlternateScrollOff = "\033[?1007s\033[?1007l";
constexpr std::string_view kAlternateScrollBack = "\033[?1007r";

constexpr std::array kHandledSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
std::array<struct sigaction, kHandledSignals.size()> previousActions{};

long long NowMilliseconds() {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// Writes all of the bytes to standard output, as far as it takes them;
// async-signal-safe.
void WriteAll(const char* data, std::size_t size) {
  std::size_t at = 0;
  while (at < size) {
    const ssize_t n = ::write(STDOUT_FILENO, data + at, size - at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    at += static_cast<std::size_t>(n);
  }
}

// Writes the saved restore sequence and the saved terminal modes; only
// async-signal-safe calls.
void RestoreInEmergency() {
  if (!emergency.active.exchange(false)) return;
  WriteAll(emergency.restore.data(), emergency.restoreLength);
  ::tcsetattr(STDIN_FILENO, TCSANOW, &emergency.saved);
}

// Ctrl-C: the first one shows how to leave; a second while that hint is
// shown ends the input. One more while that is still unanswered (the game is busy, not
// reading) stops the program at once.
void OnInterrupt(int) {
  const long long now = NowMilliseconds();
  if (emergency.quitRequested.load()) {
    RestoreInEmergency();
    ::_exit(130);
  }
  const long long last = emergency.lastInterrupt.exchange(now);
  if (last != 0 && now - last <= kHintMilliseconds) {
    emergency.quitRequested = true;
  } else {
    emergency.hintRequested = true;
  }
}

// Terminate, hang-up and quit: give the terminal back, then die of the
// signal as the program would have.
void OnFatalSignal(int signal_number) {
  RestoreInEmergency();
  ::signal(signal_number, SIG_DFL);
  ::raise(signal_number);
}

void OnTerminate() {
  RestoreInEmergency();
  if (emergency.previousTerminate != nullptr) emergency.previousTerminate();
  std::abort();
}

void AppendRestore(std::string_view text) {
  const std::size_t length = text.size();
  if (emergency.restoreLength + length > emergency.restore.size()) return;
  std::memcpy(emergency.restore.data() + emergency.restoreLength, text.data(), length);
  emergency.restoreLength += length;
}

// The terminal's string for a capability, or nothing when it has none.
const char* Capability(const char* name) {
  const char* text = ::tigetstr(name);
  return text == reinterpret_cast<const char*>(-1) ? nullptr : text;
}

void AppendCapability(const char* name) {
  if (const char* text = Capability(name)) AppendRestore(text);
}

// Writes straight to the terminal, past curses (modes curses knows nothing of).
void WriteToTerminal(std::string_view text) {
  std::fflush(stdout);
  WriteAll(text.data(), text.size());
}

// Curses codes for the key sequences that this console defines itself, above
// every code curses gives out.
constexpr int kFirstOwnKeyCode = 0x4000;

bool HasCapability(const char* name) { return Capability(name) != nullptr; }

// The glyph of a byte as the PC screen shows it (the control characters
// as pictures; line end, backspace and bell are carried out instead).
char32_t Glyph(unsigned char byte) { return byte == 0 ? U' ' : Cp437Picture(byte); }

// PC colour numbers 0..7 (black, blue, green, cyan, red, magenta, brown,
// light gray) as curses colours.
constexpr std::array<short, 8> kCursesColour = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN, COLOR_CYAN,
                                                COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

// Curses key codes and the PC scan codes they stand for.
struct KeyRow {
  int keyCode;
  unsigned char scanCode;
};

// Keys with a fixed curses code. The keypad's corner keys act as the cursor
// keys they carry.
const std::array<KeyRow, 20> kFixedKeys = {{
    {KEY_BTAB, 15},
    {KEY_HOME, 71}, {KEY_UP, 72},    {KEY_PPAGE, 73}, {KEY_LEFT, 75}, {KEY_B2, 76},
    {KEY_RIGHT, 77}, {KEY_END, 79},  {KEY_DOWN, 80},  {KEY_NPAGE, 81}, {KEY_IC, 82},
    {KEY_DC, 83},   {KEY_A1, 71},    {KEY_A3, 73},    {KEY_C1, 79},    {KEY_C3, 81},
    {KEY_F(11), 133}, {KEY_F(12), 134}, {KEY_SHOME, 71}, {KEY_SEND, 79},
}};

// Keys known only by their terminal description's name (Ctrl with the
// cursor keys); their curses codes are looked up when the console opens.
struct NamedKey {
  const char* name;
  unsigned char scanCode;
};
constexpr std::array<NamedKey, 8> kNamedExtendedKeys = {{
    {"kLFT5", 115}, {"kRIT5", 116}, {"kEND5", 117}, {"kNXT5", 118},
    {"kHOM5", 119}, {"kPRV5", 132}, {"kUP5", 141},  {"kDN5", 145},
}};
// Keypad keys that type ordinary characters (the grey "-" and "+").
constexpr std::array<NamedKey, 7> kNamedCharacterKeys = {{
    {"kpSUB", '-'}, {"kpADD", '+'}, {"kpMUL", '*'}, {"kpDIV", '/'},
    {"kpDOT", '.'}, {"kpCMA", ','}, {"kpZRO", '0'},
}};

// Home and End as the common terminals send them, whatever the terminal
// description says (many descriptions name only one of the forms).
// Shift with PgUp and PgDn (the scrollback) as xterm and its kin send them.
constexpr std::array<std::pair<const char*, int>, 10> kOtherKeySequences = {{
    {"\033[1~", KEY_HOME}, {"\033[7~", KEY_HOME}, {"\033[H", KEY_HOME}, {"\033OH", KEY_HOME},
    {"\033[4~", KEY_END},  {"\033[8~", KEY_END},  {"\033[F", KEY_END},  {"\033OF", KEY_END},
    {"\033[5;2~", KEY_SPREVIOUS}, {"\033[6;2~", KEY_SNEXT},
}};

// Rows a notch of the mouse wheel scrolls.
constexpr long kWheelRows = 3;

// The terminal's mouse reports switched off (on an emergency way out; curses
// does it on the ordinary one).
constexpr std::string_view kMouseReportsOff = "\033[?1006l\033[?1000l";

// Alt with Up and Down: as xterm and its kin send them, and as rxvt and
// its kin do (Escape before the key), with the cursor keys in either mode.
constexpr std::array<std::pair<const char*, LineKey>, 6> kLineEditorSequences = {{
    {"\033[1;3A", LineKey::kPrevious},
    {"\033[1;3B", LineKey::kNext},
    {"\033\033[A", LineKey::kPrevious},
    {"\033\033[B", LineKey::kNext},
    {"\033\033OA", LineKey::kPrevious},
    {"\033\033OB", LineKey::kNext},
}};

// The line editor's control keys: Ctrl-D, Ctrl-N, Ctrl-P, Ctrl-U and
// Ctrl-W; kNone for any other key.
LineKey ControlLineKey(wint_t key) {
  switch (key) {
    case 4: return LineKey::kEndOfInput;
    case 14: return LineKey::kNext;
    case 16: return LineKey::kPrevious;
    case 21: return LineKey::kEraseLine;
    case 23: return LineKey::kEraseWord;
    default: return LineKey::kNone;
  }
}

}  // namespace

struct CursesTerminal::Screen {
  SCREEN* screen = nullptr;
  std::array<short, 16 * 8> pairs{};  // colour pair of (foreground, background), 0 for none yet
  short nextPair = 1;
  bool brightColours = false;         // 16 colours: the bright half without bold
  std::vector<KeyRow> extendedKeys;   // curses code -> scan code
  std::vector<KeyRow> characterKeys;  // curses code -> code page 437 character
  struct LineKeyRow {
    int keyCode;
    LineKey lineKey;
  };
  std::vector<LineKeyRow> lineKeys;   // curses code -> key of the line editor (Alt with Up and Down)
  long long hintUntil = 0;
  int quickErrors = 0;                // reads that failed at once, in a row
  std::optional<std::pair<int, wint_t>> pushedBack;  // a key read ahead behind an Escape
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

  emergency.saved = saved;
  emergency.restoreLength = 0;
  for (const char* name : {"sgr0", "op", "cnorm", "rmkx", "rmcup"}) AppendCapability(name);
  AppendRestore(kAlternateScrollBack);
  emergency.lastInterrupt = 0;
  emergency.hintRequested = false;
  emergency.quitRequested = false;
  emergency.active = true;
  emergency.previousTerminate = std::set_terminate(OnTerminate);
  std::atexit(RestoreInEmergency);
  for (std::size_t i = 0; i < kHandledSignals.size(); ++i) {
    struct sigaction action{};
    action.sa_handler = kHandledSignals[i] == SIGINT ? OnInterrupt : OnFatalSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(kHandledSignals[i], &action, &previousActions[i]);
  }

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
  t->monochrome_ = !::has_colors() || (no_color != nullptr && no_color[0] != '\0');
  if (!t->monochrome_) {
    ::start_color();
    s.brightColours = COLORS >= 16;
  }
  for (const auto& [sequence, code] : kOtherKeySequences) {
    if (::key_defined(sequence) == 0) ::define_key(sequence, code);
  }
  int next_code = kFirstOwnKeyCode;
  for (const auto& [sequence, line_key] : kLineEditorSequences) {
    int code = ::key_defined(sequence);
    if (code == 0 && ::define_key(sequence, next_code) == OK) code = next_code++;
    if (code > 0) s.lineKeys.push_back({code, line_key});
  }
  // The common forms of the other keys, for a terminal whose description
  // does not match what it sends (TERM=vt100 in an xterm, TERM=linux in tmux).
  for (const KeySequence& key : CommonKeySequences()) {
    const std::string sequence(key.bytes);
    int code = ::key_defined(sequence.c_str());
    if (code == 0 && ::define_key(sequence.c_str(), next_code) == OK) code = next_code++;
    if (code > 0 && !t->ExtendedKey(code)) s.extendedKeys.push_back({code, key.scanCode});
  }
  for (const auto& key : kNamedExtendedKeys) {
    const char* text = Capability(key.name);
    if (text == nullptr) continue;
    const int code = ::key_defined(text);
    if (code > 0) s.extendedKeys.push_back({code, key.scanCode});
  }
  for (const auto& key : kNamedCharacterKeys) {
    const char* text = Capability(key.name);
    if (text == nullptr) continue;
    const int code = ::key_defined(text);
    if (code > 0) s.characterKeys.push_back({code, key.scanCode});
  }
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
  ::tcsetattr(STDIN_FILENO, TCSANOW, &emergency.saved);
  emergency.active = false;
  for (std::size_t i = 0; i < kHandledSignals.size(); ++i) {
    ::sigaction(kHandledSignals[i], &previousActions[i], nullptr);
  }
  std::set_terminate(emergency.previousTerminate);
  while (!rows.empty() && rows.back().empty()) rows.pop_back();
  std::size_t first = 0;
  while (first < rows.size() && rows[first].empty()) ++first;
  std::string text;
  for (std::size_t i = first; i < rows.size(); ++i) text += rows[i] + "\n";
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

int CursesTerminal::PlayTop() const { return LINES >= 2 ? 1 : 0; }

int CursesTerminal::Attribute(TextColours colours, short& pair) {
  const int foreground = colours.foreground & 15;
  const int background = colours.background & 7;
  pair = 0;
  if (monochrome_) {
    // Bright text is bold; text on a light background is shown reversed.
    return (foreground >= 8 ? A_BOLD : A_NORMAL) | (background != 0 ? A_REVERSE : A_NORMAL);
  }
  Screen& s = *screen_;
  const int shown_foreground = s.brightColours ? foreground : foreground & 7;
  short& slot = s.pairs[static_cast<std::size_t>(shown_foreground * 8 + background)];
  if (slot == 0) {
    if (s.nextPair >= COLOR_PAIRS) {  // all used: start again
      s.pairs.fill(0);
      s.nextPair = 1;
    }
    const short curses_foreground =
        static_cast<short>(kCursesColour[static_cast<std::size_t>(foreground & 7)] + (shown_foreground >= 8 ? 8 : 0));
    ::init_pair(s.nextPair, curses_foreground, kCursesColour[static_cast<std::size_t>(background)]);
    slot = s.nextPair++;
  }
  pair = slot;
  return !s.brightColours && foreground >= 8 ? A_BOLD : A_NORMAL;
}

void CursesTerminal::SetColours(TextColours colours) {
  if (!open_) return;
  colours_ = colours;
  attribute_ = Attribute(colours, pair_);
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

namespace {

// The status line in a window narrower than its 80 columns: the room's name
// from column 2 as far as it fits, and the score and the move count kept in
// view at the right edge, in a shorter form where the window is very narrow.
std::string NarrowStatusText(const std::string& room, int score_number, int moves_number, int width) {
  const std::string score = std::to_string(score_number), moves = std::to_string(moves_number);
  const auto columns = static_cast<std::size_t>(width);
  std::string right = "SCORE: " + score + "  MOVE: " + moves + " ";
  if (right.size() + 12 > columns) right = "S:" + score + " M:" + moves + " ";
  std::string row(columns, ' ');
  if (right.size() + 2 > columns) {
    // As much of the score and moves as fits, at the right edge.
    const std::size_t keep = std::min(columns, right.size());
    row.replace(columns - keep, keep, right.substr(right.size() - keep));
    return row;
  }
  const std::size_t room_room = columns - right.size() - 2;  // a blank before the score
  row.replace(1, std::min(room.size(), room_room), room.substr(0, room_room));
  row.replace(columns - right.size(), right.size(), right);
  return row;
}

}  // namespace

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
  int y = 0, x = 0;
  getyx(window, y, x);
  short pair = 0;
  const int attribute = Attribute(colours, pair);
  std::vector<cchar_t> row(static_cast<std::size_t>(COLS));
  for (int i = 0; i < COLS; ++i) {
    const auto at = static_cast<std::size_t>(i);
    const wchar_t text[2] = {
        static_cast<wchar_t>(at < shown.size() ? Glyph(static_cast<unsigned char>(shown[at])) : U' '),
        L'\0'};
    ::setcchar(&row[at], text, static_cast<attr_t>(attribute), pair, nullptr);
  }
  ::wmove(window, 0, 0);
  ::wadd_wchnstr(window, row.data(), COLS);
  ::wmove(window, y, x);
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

std::optional<unsigned char> CursesTerminal::ExtendedKey(int key_code) {
  for (const auto& row : kFixedKeys) {
    if (row.keyCode == key_code) return row.scanCode;
  }
  for (int f = 1; f <= 10; ++f) {
    if (key_code == KEY_F(f)) return static_cast<unsigned char>(58 + f);       // F1..F10
    if (key_code == KEY_F(12 + f)) return static_cast<unsigned char>(83 + f);  // Shift with F1..F10
    if (key_code == KEY_F(24 + f)) return static_cast<unsigned char>(93 + f);  // Ctrl with F1..F10
    if (key_code == KEY_F(48 + f)) return static_cast<unsigned char>(103 + f);  // Alt with F1..F10
  }
  for (const auto& row : screen_->extendedKeys) {
    if (row.keyCode == key_code) return row.scanCode;
  }
  return std::nullopt;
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
    if (emergency.quitRequested) return std::nullopt;
    if (emergency.hintRequested.exchange(false)) {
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
    int kind = ERR;
    if (s.pushedBack) {
      kind = s.pushedBack->first;
      key = s.pushedBack->second;
      s.pushedBack.reset();
    } else {
      kind = ::wget_wch(stdscr, &key);
    }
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
    if (kind == KEY_CODE_YES) {
      if (key == KEY_RESIZE) {
        Resized();
        KeepScreenForResize();
        continue;
      }
      if (key == KEY_BACKSPACE) return 8;
      if (key == KEY_ENTER) {
        return 13;
      }
      for (const auto& row : s.characterKeys) {
        if (row.keyCode == static_cast<int>(key)) return row.scanCode;
      }
      for (const auto& row : s.lineKeys) {
        if (row.keyCode == static_cast<int>(key)) {
          lineKey_ = row.lineKey;
          return 0;
        }
      }
      if (const auto scan_code = ExtendedKey(static_cast<int>(key))) {
        extended_ = true;
        return *scan_code;
      }
      continue;  // a key the PC keyboard does not have
    }
    if (key == 27 && SkippedUnknownSequence()) continue;
    if (const LineKey line_key = ControlLineKey(key); line_key != LineKey::kNone) {
      lineKey_ = line_key;
      return 0;
    }
    switch (key) {
      case 17:  // Ctrl-Q and Ctrl-S, the flow-control keys: nothing
      case 19:
        continue;
      case '\r':
      case '\n':
        return 13;
      case 127:
        return 8;
      default: {
        const auto character = CodePointToCp437(static_cast<char32_t>(key));
        // Behind an Escape the key is taken as a scan code; a character that
        // code page 437 lacks is none of the shortcut keys, so it must not
        // arrive as the stand-in "?", which is the scan code of F5.
        if (!character && behind_escape) return 0;
        escapeRead_ = key == 27;
        standIn_ = !character;
        return character.value_or('?');
      }
    }
  }
}

bool CursesTerminal::SkippedUnknownSequence() {
  // Escape with nothing behind it is the Escape key. Escape with "[" or "O"
  // right behind it is a key sequence that curses did not know: it is read
  // to its end and dropped, as a key the PC keyboard does not have. Anything
  // else right behind it (Alt with a key) is the next key.
  Screen& s = *screen_;
  ::wtimeout(stdscr, 0);
  wint_t next = 0;
  const int kind = ::wget_wch(stdscr, &next);
  bool skipped = false;
  if (kind == OK && (next == '[' || next == 'O')) {
    skipped = true;
    // Parameters and intermediates (codes 32 to 63), up to the final character.
    for (int limit = 0; limit < 32; ++limit) {
      wint_t c = 0;
      if (::wget_wch(stdscr, &c) != OK) break;
      if (next == 'O' || c < 32 || c > 63) break;
    }
  } else if (kind != ERR) {
    s.pushedBack = std::make_pair(kind, next);
  }
  ::wtimeout(stdscr, 100);
  return skipped;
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
