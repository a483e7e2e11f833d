// The program's command line: the words that begin with "--" are options,
// taken out before the game's start-up rules read the rest. One table holds
// every option, what it sets (the game's own options, or the front end's:
// which console, and how it shows the game) and its line of --help.
#pragma once

#include <string>
#include <vector>

#include "control/session.h"

namespace yol {

struct CommandLine {
  GameOptions game;         // the words left are game.words
  bool plain = false;       // the plain console
  bool json = false;        // the protocol for programs on standard input and output
  bool remglk = false;      // the RemGlk protocol on standard input and output
  bool statusLine = false;  // the plain console writes the status line as a line of text
  bool noHistory = false;   // the full-screen console keeps no command history between sessions
  bool help = false;
  bool version = false;
};

struct CommandLineResult {
  CommandLine line;
  std::string error;  // a one-line error; empty when the command line is good
};

CommandLineResult ParseCommandLine(const std::vector<std::string>& args);

// The text of --help.
std::string CommandLineHelp();

}  // namespace yol
