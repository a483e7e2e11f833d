// The full-screen console met as a player meets it: the player runs inside a
// tmux server of the test's own, keys are sent to it and the screen is read
// back.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/files.h"
#include "support/player_process.h"
#include "support/shell.h"

namespace yol::testing {

// The text quoted for the shell.
inline std::string Quote(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) {
    if (c == '\'') {
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

// A tmux server of the test's own, with one pane of 100 by 30.
class TmuxPane {
 public:
  TmuxPane() : socket_("yol-test-" + std::to_string(::getpid()) + "-" + std::to_string(next_++)) {}
  ~TmuxPane() { RunShell(Tmux("kill-server")); }

  // Runs the shell command in the pane; false when tmux cannot start.
  bool Start(const std::string& command, int width = 100, int height = 30) {
    return RunShell(Tmux("new-session -d -x " + std::to_string(width) + " -y " + std::to_string(height) + " " +
                         Quote(command)))
               .status == 0;
  }
  void Resize(int width, int height) {
    RunShell(Tmux("resize-window -x " + std::to_string(width) + " -y " + std::to_string(height)));
  }
  std::vector<std::string> Rows(bool with_colours = false) {
    std::vector<std::string> rows;
    std::istringstream text(RunShell(Tmux(std::string("capture-pane -p") + (with_colours ? " -e" : ""))).text);
    for (std::string row; std::getline(text, row);) rows.push_back(row);
    return rows;
  }
  std::string Screen() {
    std::string all;
    for (const auto& row : Rows()) all += row + "\n";
    return all;
  }
  std::string Info(const std::string& format) {
    std::string out = RunShell(Tmux("display-message -p " + Quote(format))).text;
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
  }
  void Keys(const std::string& keys) { RunShell(Tmux("send-keys " + keys)); }
  // Copies every byte the program writes to the pane into the file.
  void PipeOutputTo(const std::filesystem::path& file) {
    RunShell(Tmux("pipe-pane -O " + Quote("cat > " + Quote(file.string()))));
  }

  // Waits until the screen holds the text; false after ten seconds.
  bool WaitFor(const std::string& text) {
    return WaitUntil([&] { return Screen().find(text) != std::string::npos; });
  }
  // Waits for the first command prompt, answering the pauses of a window
  // too short for the title in one screenful; false after ten seconds.
  bool WaitForPrompt() {
    return WaitUntil([&] {
      const std::string screen = Screen();
      if (screen.find("What Now?") != std::string::npos) return true;
      const auto rows = Rows();
      auto last = rows.rbegin();
      while (last != rows.rend() && last->empty()) ++last;
      if (last != rows.rend() && last->ends_with(" --")) {
        Keys("Enter");
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
      }
      return false;
    });
  }
  bool WaitUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return done();
  }

 private:
  std::string Tmux(const std::string& rest) const { return "tmux -u -f /dev/null -L " + socket_ + " " + rest; }
  std::string socket_;
  static inline int next_ = 0;
};

// A game (by default the one-room game) written as GameSession writes it,
// and the shell command that plays it on a colour xterm, noting the
// terminal's modes before and after and the player's exit code. The command
// history goes to the game's folder.
struct PlayedGame : GameSession {
  PlayedGame() : GameSession(OneRoomGame()) {}
  explicit PlayedGame(const TestGame& game) : GameSession(game) {}
  // With monochrome, the terminal is told that colours are not wanted. With
  // gated, the player starts only once the file "go" exists.
  // `environment` goes before the program (LC_ALL=C, XDG_STATE_HOME=...).
  std::string Command(bool monochrome = false, const std::string& options = "",
                      const std::string& term = "xterm-256color", bool gated = false,
                      const std::string& environment = "") const {
    const std::string d = directory().string();
    const std::string colour = monochrome ? "NO_COLOR=1" : "-u NO_COLOR";
    return "cd " + Quote(d) + " && stty -g > modes.before; stty -a > modes.before.all; " +
           (gated ? "while [ ! -e go ]; do sleep 0.05; done; " : "") + "sh -c " +
           Quote("echo $$ > yol.pid; exec env " + colour + " TERM=" + term +
                 " LC_ALL=C.UTF-8 XDG_STATE_HOME=" + Quote(d + "/state") + " " + environment + " " +
                 std::string(YOL_BINARY) + " --no-delay --seed 1 " + options + " " + name()) +
           "; echo EXIT=$?; stty -g > modes.after; stty -a > modes.after.all; sleep 60";
  }
  std::string File(const char* file) const { return ReadBytes(directory() / file); }
};

// Two rooms for the pauses of the full screen: a porch ("A small porch."),
// and north of it a hall of 40 lines, "Hall line 1." to "Hall line 40.".
inline TestGame PorchBeforeALongHall() {
  TestGame game;
  const int porch = game.AddRoom("Porch", {"A small porch."});
  std::vector<std::string> description;
  for (int k = 1; k <= 40; ++k) description.push_back("Hall line " + std::to_string(k) + ".");
  const int hall = game.AddRoom("Hall", description);
  game.Room(porch).exits[0] = static_cast<Int16>(hall);  // north
  return game;
}

// The terminal modes that tmux tracks, as the player must leave them.
inline void ExpectTerminalRestored(TmuxPane& pane, const PlayedGame& game) {
  EXPECT_EQ(pane.Info("#{alternate_on}"), "0") << "the alternate screen was not left";
  EXPECT_EQ(pane.Info("#{cursor_flag}"), "1") << "the cursor is still hidden";
  EXPECT_EQ(pane.Info("#{keypad_flag} #{keypad_cursor_flag}"), "0 0") << "the keypad is still in application mode";
  ASSERT_TRUE(pane.WaitUntil([&] { return !game.File("modes.after").empty(); }));
  EXPECT_EQ(game.File("modes.after"), game.File("modes.before")) << "the terminal's line modes changed";
}

}  // namespace yol::testing
