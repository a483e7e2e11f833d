// The clang-tidy check of ./test.sh fails on a fault in a file the change
// touches (a source or a header, committed or not, on a branch or in main's
// last commit) and passes over the files the change leaves alone; a build by
// em++ is read with emscripten's own headers and target.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/files.h"
#include "support/shell.h"
#include "support/test_game.h"

namespace yol::testing {
namespace {

namespace fs = std::filesystem;

struct Change {
  const char* what;
  bool on_branch;  // on a branch of main; otherwise in main's last commit
  bool committed;
  const char* file;
  const char* text;
  const char* finding;  // what the check names; nullptr when it passes
};

void Write(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  WriteBytes(path, text);
}

// A tree of one layer, src/x: a source and a header that are clean and a
// source that already held a fault before the change; compiled (as far as
// clang-tidy is told) by build/ with `compiler`, which compiles the header
// alone as the build's header checks do. Then the change, and the check over
// it.
ShellRun CheckChange(const Change& change, const std::string& compiler = "c++") {
  TempDir dir;
  const fs::path tree = dir.path();
  fs::copy_file(fs::path(YOL_SOURCE_DIR) / ".clang-tidy", tree / ".clang-tidy");
  Write(tree / ".gitignore", "build/\n");
  Write(tree / "src/x/sum.h", "#pragma once\nint Sum(int a, int b);\n");
  Write(tree / "src/x/sum.cpp", "#include \"x/sum.h\"\nint Sum(int a, int b) { return a + b; }\n");
  Write(tree / "src/x/old.cpp", "bool Old(int a) { return a == a; }\n");
  Write(tree / "build/header-checks/x/sum.cpp", "#include \"x/sum.h\"\n");
  std::string commands = "[";
  for (const char* unit : {"src/x/sum.cpp", "src/x/old.cpp", "build/header-checks/x/sum.cpp"}) {
    const std::string file = (tree / unit).string();
    commands += std::string(commands.size() > 1 ? "," : "") + "\n{\"directory\": \"" + tree.string() +
                "\", \"command\": \"" + compiler + " -std=c++20 -I" + (tree / "src").string() + " -c " + file +
                "\", \"file\": \"" + file + "\"}";
  }
  Write(tree / "build/compile_commands.json", commands + "\n]\n");

  const std::string git = "git -c user.name=t -c user.email=t@t -c commit.gpgsign=false";
  const std::string in_tree = "cd '" + tree.string() + "' && ";
  // Two commits on main, the last touching no source.
  ShellRun setup = RunShell(in_tree + "git init -q -b main && git add -A && " + git +
                            " commit -q -m start && echo x >notes && git add notes && " + git + " commit -q -m notes" +
                            (change.on_branch ? " && git checkout -q -b work" : ""));
  if (setup.status != 0) return setup;
  Write(tree / change.file, change.text);
  if (change.committed) {
    setup = RunShell(in_tree + "git add -A && " + git + " commit -q -m change");
    if (setup.status != 0) return setup;
  }
  return RunShell("'" YOL_SOURCE_DIR "/scripts/check_tidy.sh' '" + tree.string() + "'");
}

void ExpectVerdict(const Change& change, const ShellRun& run) {
  if (change.finding == nullptr) {
    EXPECT_EQ(run.status, 0) << change.what << ": " << run.text;
  } else {
    EXPECT_EQ(run.status, 1) << change.what << ": " << run.text;
    EXPECT_NE(run.text.find(change.finding), std::string::npos) << change.what << ": " << run.text;
  }
  EXPECT_EQ(run.text.find("old.cpp"), std::string::npos) << change.what << ": " << run.text;
}

TEST(TidyCheck, FailsOnAFaultInWhatTheChangeTouchesAndOnlyThere) {
  const char* const kFault = "#include \"x/sum.h\"\nint Sum(int a, int b) { return a == a ? b : a; }\n";
  const Change changes[] = {
      {"a clean change beside an old fault", true, true, "src/x/sum.cpp",
       "#include \"x/sum.h\"\nint Sum(int a, int b) { return b + a; }\n", nullptr},
      {"a fault on the branch", true, true, "src/x/sum.cpp", kFault, "misc-redundant-expression"},
      {"a fault not committed yet", true, false, "src/x/sum.cpp", kFault, "misc-redundant-expression"},
      {"a fault in a header", true, true, "src/x/sum.h",
       "#pragma once\nint Sum(int a, int b);\ninline bool Same(int a) { return a == a; }\n", "sum.h"},
      {"a fault in main's last commit", false, true, "src/x/sum.cpp", kFault, "misc-redundant-expression"},
  };
  for (const Change& change : changes) ExpectVerdict(change, CheckChange(change));
}

// The browser's front end: em++'s compile commands name neither its headers
// nor its 32-bit target, which em++ adds itself.
TEST(TidyCheck, ReadsWhatEmppCompilesAsEmppDoes) {
  if (RunShell("command -v em++").status != 0) GTEST_SKIP() << "no em++ here";
  const Change changes[] = {
      {"a clean source of the page", true, true, "src/x/sum.cpp",
       "#include <emscripten.h>\n#include \"x/sum.h\"\nstatic_assert(sizeof(void*) == 4);\n"
       "EMSCRIPTEN_KEEPALIVE int Sum(int a, int b) { return a + b; }\n",
       nullptr},
      {"a fault in a source of the page", true, true, "src/x/sum.cpp",
       "#include <emscripten.h>\n#include \"x/sum.h\"\n"
       "EMSCRIPTEN_KEEPALIVE int Sum(int a, int b) { return a == a ? b : a; }\n",
       "misc-redundant-expression"},
  };
  for (const Change& change : changes) ExpectVerdict(change, CheckChange(change, "em++"));
}

}  // namespace
}  // namespace yol::testing
