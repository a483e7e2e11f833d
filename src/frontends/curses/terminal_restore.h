// Giving the terminal back: the modes and the restore sequence of the
// terminal as it was found, kept where a signal handler can reach them, and
// the handlers that give the terminal back on every way out (a signal, an
// uncaught exception, exit). Ctrl-C is caught here too: it only asks for the
// hint, and a second one while the hint is shown asks for the game's end.
#pragma once

#include <termios.h>

#include <string_view>

namespace yol {

// Ctrl-C's hint stays this long, and a second Ctrl-C while it is shown ends
// the input.
inline constexpr long long kHintMilliseconds = 2000;

// The terminal's alternate-scroll mode turns the mouse wheel into cursor
// keys on the alternate screen, and cursor keys are moves: its setting is
// saved and switched off while the game runs, and given back at exit.
inline constexpr std::string_view kAlternateScrollOff = "\033[?1007s\033[?1007l";
inline constexpr std::string_view kAlternateScrollBack = "\033[?1007r";

// The terminal's mouse reports switched off (on an emergency way out; curses
// does it on the ordinary one).
inline constexpr std::string_view kMouseReportsOff = "\033[?1006l\033[?1000l";

// The monotonic clock in milliseconds; async-signal-safe.
long long NowMilliseconds();

// Writes straight to the terminal, past curses (modes curses knows nothing of).
void WriteToTerminal(std::string_view text);

// Starts keeping the terminal's modes as found and the restore sequence of
// the terminal's description, and takes over the signals, the terminate
// handler and exit, so that every way out gives the terminal back: every
// signal whose default action ends the program (those the program ignores
// stay ignored), the faults (SEGV, BUS, ABRT, FPE, ...) as a last chance.
void TakeOverTerminal(const termios& saved);
// Adds bytes to the emergency restore sequence (within a fixed room).
void AppendRestore(std::string_view text);
// The last screenful of play as text, written to the ordinary screen after
// the restore on an emergency way out (its end, as far as the room goes).
void KeepLastScreenful(std::string_view text);
// The ordinary way out: the terminal's modes as found are set again, and
// the signals and the terminate handler are given back.
void GiveBackTerminal();

// Ctrl-C: true once for each first Ctrl-C (the hint is to be shown).
bool TakeHintRequest();
// True once a second Ctrl-C came while the hint was shown.
bool QuitRequested();

}  // namespace yol
