// The player run as a process that the test talks to while it plays: its
// standard input is a pipe the test writes a line at a time, so that the
// test can act between two lines (take a FIFO's reader away, say); or a
// process started with some of its standard descriptors closed.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/test_game.h"

namespace yol::testing {

class PlayerProcess {
 public:
  // Starts build/yol with the arguments in the directory. Standard output
  // and error go to files, read by Finish.
  PlayerProcess(const std::vector<std::string>& args, const std::filesystem::path& directory);
  ~PlayerProcess();
  PlayerProcess(const PlayerProcess&) = delete;
  PlayerProcess& operator=(const PlayerProcess&) = delete;

  // Sends typed keys; false when the player no longer reads them.
  bool Type(const std::string& keys);
  // Waits until standard output holds the text (or ten seconds have passed).
  bool WaitForOutput(const std::string& text);
  // Ends the input and waits for the player to stop (killed after thirty
  // seconds, which counts as timed out).
  RunResult Finish();

 private:
  TempDir io_;
  pid_t pid_ = -1;
  int input_fd_ = -1;
};

}  // namespace yol::testing
