// The real player, build/yol, run as a process, as a user runs it: a test
// game written to a folder of its own and played in the plain console with
// every typed line on standard input (GameSession); any command line run
// the same way (RunPlayer); or a process that the test talks to while it
// plays, its standard input a pipe written a line at a time, so that the
// test can act between two lines (PlayerProcess). The full-screen console
// is met through tmux (tmux_pane.h), on a game written as GameSession
// writes it.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/test_game.h"

namespace yol::testing {

struct RunResult {
  int exitCode = -1;
  bool timedOut = false;
  std::string output;  // standard output
  std::string errors;  // standard error
};

// Runs build/yol with the arguments in the directory, feeding the input on
// standard input. The standard descriptors listed in `closed` (0, 1, 2) are
// left closed, and then every other descriptor is closed too.
RunResult RunPlayer(const std::vector<std::string>& args, const std::string& input,
                    const std::filesystem::path& directory, const std::vector<int>& closed = {});
// The same with another copy of the player (an installed one, say).
RunResult RunProgram(const std::filesystem::path& program, const std::vector<std::string>& args,
                     const std::string& input, const std::filesystem::path& directory,
                     const std::vector<int>& closed = {});

// Waits up to thirty seconds for a player process to end (then kills it),
// and gives its exit code and what it wrote into the two files.
RunResult WaitForPlayer(pid_t pid, const std::filesystem::path& out, const std::filesystem::path& err);

// Writes the game into a fresh directory and plays it with
// --plain --no-delay --seed N.
class GameSession {
 public:
  explicit GameSession(const TestGame& game, int seed = 1);
  RunResult Play(const std::string& input, const std::vector<std::string>& extra_args = {}) const;
  const std::filesystem::path& directory() const { return dir_.path(); }
  // The game's name, as the player is given it.
  const std::string& name() const { return name_; }

 private:
  TempDir dir_;
  std::string name_;
  int seed_;
};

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
