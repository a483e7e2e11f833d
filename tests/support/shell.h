// A shell command run as a user runs it, for tests that meet the programs
// and tools through their command lines.
#pragma once

#include <string>

namespace yol::testing {

struct ShellRun {
  int status = -1;   // the exit status; -1 when the command did not exit
  std::string text;  // standard output and standard error together
};

ShellRun RunShell(const std::string& command);

}  // namespace yol::testing
