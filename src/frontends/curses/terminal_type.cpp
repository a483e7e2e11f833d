#include "frontends/curses/terminal_type.h"

#ifdef YOL_HAVE_CURSES

#include <unistd.h>

#include "frontends/curses/curses_include.h"

#include <term.h>

namespace yol {

bool TerminalTypeIsKnown() {
  int found = 0;
  if (::setupterm(nullptr, STDOUT_FILENO, &found) != OK) return false;
  ::del_curterm(cur_term);
  return true;
}

const char* Capability(const char* name) {
  const char* text = ::tigetstr(name);
  // tigetstr says "not a text capability" with the address -1.
  return text == reinterpret_cast<const char*>(-1) ? nullptr : text;  // NOLINT(performance-no-int-to-ptr)
}

}  // namespace yol

#endif
