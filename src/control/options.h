// The program's own options (words beginning with "--"), taken out of the
// command line before the game's start-up rules read the other words.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace yol {

struct ProgramOptions {
  bool plain = false;
  bool json = false;  // the protocol for programs on standard input and output
  bool noDelay = false;
  bool noPause = false;
  std::optional<std::string> restore;  // the saved game to start from
  bool statusLine = false;  // the plain console writes the status line as a line of text
  std::optional<std::uint32_t> seed;
  std::optional<std::filesystem::path> printer;
  bool help = false;
  bool version = false;
  std::vector<std::string> words;  // everything that is not an option
};

struct OptionsResult {
  ProgramOptions options;
  std::string error;  // a one-line error; empty when the command line is good
};

OptionsResult ParseProgramOptions(const std::vector<std::string>& args);

// The text of --help.
std::string OptionsHelp();

}  // namespace yol
