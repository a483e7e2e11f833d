#include "frontends/curses/terminal_restore.h"

#ifdef YOL_HAVE_CURSES

#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>

#include "frontends/curses/terminal_type.h"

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

// The last screenful of play, twice: the one being written and the one a
// handler may read.
struct Screenful {
  std::array<char, 32768> text{};
  std::size_t length = 0;
};
std::array<Screenful, 2> screenfuls;
std::atomic<int> shownScreenful{-1};

// The signals taken over, by number; the actions they had before.
constexpr int kSignals = 65;
std::array<struct sigaction, kSignals> previousActions{};
std::array<bool, kSignals> taken{};

// The signals whose default action ends the program, besides SIGINT and
// the real-time ones.
constexpr std::array kFatalSignals = {
    SIGHUP,    SIGQUIT, SIGILL,  SIGTRAP, SIGABRT, SIGBUS,    SIGFPE,  SIGUSR1, SIGSEGV, SIGUSR2,
    SIGPIPE,   SIGALRM, SIGTERM, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO,   SIGSYS,
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
};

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
  if (const int shown = shownScreenful.load(); shown >= 0) {
    const Screenful& last = screenfuls[static_cast<std::size_t>(shown)];
    WriteAll(last.text.data(), last.length);
  }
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

// Any other signal that ends the program: give the terminal back, then die
// of the signal as the program would have (the action is the default again).
void OnFatalSignal(int signal_number) {
  RestoreInEmergency();
  ::raise(signal_number);
}

void TakeSignal(int signal_number, void (*handler)(int), int flags) {
  if (signal_number <= 0 || signal_number >= kSignals) return;
  struct sigaction before {};
  if (::sigaction(signal_number, nullptr, &before) != 0 || before.sa_handler == SIG_IGN) return;
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = flags;
  if (::sigaction(signal_number, &action, &previousActions[static_cast<std::size_t>(signal_number)]) == 0) {
    taken[static_cast<std::size_t>(signal_number)] = true;
  }
}

void OnTerminate() {
  RestoreInEmergency();
  if (emergency.previousTerminate != nullptr) emergency.previousTerminate();
  std::abort();
}

void AppendCapability(const char* name) {
  if (const char* text = Capability(name)) AppendRestore(text);
}

}  // namespace

long long NowMilliseconds() {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

void WriteToTerminal(std::string_view text) {
  std::fflush(stdout);
  WriteAll(text.data(), text.size());
}

void AppendRestore(std::string_view text) {
  const std::size_t length = text.size();
  if (emergency.restoreLength + length > emergency.restore.size()) return;
  std::memcpy(emergency.restore.data() + emergency.restoreLength, text.data(), length);
  emergency.restoreLength += length;
}

void TakeOverTerminal(const termios& saved) {
  emergency.saved = saved;
  emergency.restoreLength = 0;
  for (const char* name : {"sgr0", "op", "cnorm", "rmkx", "rmcup"}) AppendCapability(name);
  AppendRestore(kAlternateScrollBack);
  emergency.lastInterrupt = 0;
  emergency.hintRequested = false;
  emergency.quitRequested = false;
  emergency.active = true;
  emergency.previousTerminate = std::set_terminate(OnTerminate);
  shownScreenful = -1;
  std::atexit(RestoreInEmergency);
  TakeSignal(SIGINT, OnInterrupt, SA_RESTART);
  for (const int signal_number : kFatalSignals) TakeSignal(signal_number, OnFatalSignal, SA_RESETHAND | SA_NODEFER);
  for (int signal_number = SIGRTMIN; signal_number <= SIGRTMAX; ++signal_number) {
    TakeSignal(signal_number, OnFatalSignal, SA_RESETHAND | SA_NODEFER);
  }
}

void KeepLastScreenful(std::string_view text) {
  const int next = shownScreenful.load() == 0 ? 1 : 0;
  Screenful& kept = screenfuls[static_cast<std::size_t>(next)];
  if (text.size() > kept.text.size()) {
    // Its end, from the start of a line.
    text.remove_prefix(text.size() - kept.text.size());
    const auto line = text.find('\n');
    text.remove_prefix(line == std::string_view::npos ? text.size() : line + 1);
  }
  std::memcpy(kept.text.data(), text.data(), text.size());
  kept.length = text.size();
  shownScreenful = next;
}

void GiveBackTerminal() {
  ::tcsetattr(STDIN_FILENO, TCSANOW, &emergency.saved);
  emergency.active = false;
  for (std::size_t i = 0; i < taken.size(); ++i) {
    if (taken[i]) ::sigaction(static_cast<int>(i), &previousActions[i], nullptr);
    taken[i] = false;
  }
  std::set_terminate(emergency.previousTerminate);
}

bool TakeHintRequest() { return emergency.hintRequested.exchange(false); }

bool QuitRequested() { return emergency.quitRequested.load(); }

}  // namespace yol

#endif
