// The front ends see the core only through its seam: the layer check names
// a front end, or the program's main, that reaches past it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/shell.h"
#include "support/test_game.h"

namespace yol::testing {
namespace {

// Runs the layer check on a tree of one source file that includes one header.
ShellRun CheckTree(const std::string& file, const std::string& include) {
  TempDir tree;
  const std::filesystem::path path = tree.path() / file;
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path) << "#include \"" << include << "\"\n";
  std::filesystem::create_directories(tree.path() / "tools");
  return RunShell("'" YOL_SOURCE_DIR "/scripts/check_layers.sh' '" + tree.path().string() + "'");
}

TEST(Seam, FrontEndsIncludeOnlyThePlatformTheFormatsTheTextsAndTheSession) {
  struct Case {
    const char* file;
    const char* include;
    bool allowed;
  };
  const Case cases[] = {
      {"src/frontends/remote/remote.cpp", "control/session.h", true},
      {"src/frontends/remote/remote.cpp", "platform/terminal.h", true},
      {"src/frontends/remote/remote.cpp", "text/words.h", true},
      {"src/frontends/remote/remote.cpp", "frontends/posix/posix_disk.h", true},
      {"src/frontends/remote/remote.cpp", "world/game.h", false},
      {"src/frontends/remote/remote.cpp", "control/turn_loop.h", false},
      {"src/frontends/remote/remote.cpp", "verbs/saved_games.h", false},
      {"src/frontends/remote/remote.cpp", "frontends/curses/curses_terminal.h", false},
      {"src/main.cpp", "frontends/curses/curses_terminal.h", true},
      {"src/main.cpp", "console/output.h", false},
  };
  for (const Case& c : cases) {
    const ShellRun run = CheckTree(c.file, c.include);
    EXPECT_EQ(run.status == 0, c.allowed) << c.file << " " << c.include << ": " << run.text;
    if (!c.allowed) {
      EXPECT_NE(run.text.find(c.include), std::string::npos) << run.text;
    }
  }
}

}  // namespace
}  // namespace yol::testing
