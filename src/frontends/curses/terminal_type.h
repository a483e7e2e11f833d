// What the terminal's description (TERM) says, kept apart from the rest of
// the console: the description's header defines a macro for every
// capability's name.
#pragma once

namespace yol {

// True when curses finds a description of the terminal on standard output.
bool TerminalTypeIsKnown();

// The terminal's string for a capability, or nothing when it has none (once
// curses has the terminal).
const char* Capability(const char* name);
inline bool HasCapability(const char* name) { return Capability(name) != nullptr; }

}  // namespace yol
