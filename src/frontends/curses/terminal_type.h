// Whether the terminal's type (TERM) has a description curses can use, kept
// apart from the rest of the console: the description's header defines a
// macro for every capability's name.
#pragma once

namespace yol {

// True when curses finds a description of the terminal on standard output.
bool TerminalTypeIsKnown();

}  // namespace yol
