// SAVE against the limits of the disk it writes on, through the binary: a
// file-size limit and a disk without room for a save. Neither ends the game;
// each save that cannot be made says so in one line and play goes on.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/files.h"
#include "support/player_process.h"
#include "support/test_game.h"

namespace yol::testing {
namespace {

// A hall and many nouns out of play: a saved game of it is several times
// larger than what a short session shows.
TestGame HallWithManyNouns() {
  TestGame game = OneRoomGame();
  for (int i = 0; i < 99; ++i) game.AddNoun("STONE" + std::to_string(i), "A stone.", 0);
  return game;
}

// A limit on the size of the files the player writes (the shell's
// `ulimit -f`), for as long as it lives.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &before_);
    rlimit limit = before_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() { ::setrlimit(RLIMIT_FSIZE, &before_); }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit before_{};
};

TEST(DiskLimits, ASaveLargerThanTheFileSizeLimitFailsAndPlayGoesOn) {
  GameSession session(HallWithManyNouns());
  const RunResult saved = session.Play("SAVE\nBIG\n");
  ASSERT_EQ(saved.exitCode, 0) << saved.errors;
  const std::string save = ReadBytes(session.directory() / "BIG.$AV");
  ASSERT_GT(save.size(), 6000u);
  std::filesystem::remove(session.directory() / "BIG.$AV");

  RunResult run;
  {
    const FileSizeLimit limit(4096);  // more than the session shows, less than the save
    run = session.Play("SAVE\nBIG\nSCRIPT\nLOOK\n");
  }
  EXPECT_EQ(run.exitCode, 0) << "ended by a signal: " << (run.exitCode - 128);
  EXPECT_NE(run.output.find("Can't write BIG.$AV (File too large) - game not saved\n"), std::string::npos)
      << run.output;
  const auto turns = SplitTurns(run.output);
  ASSERT_EQ(turns.size(), 5u) << run.output;
  EXPECT_EQ(turns[2].find("SCRIPT\n"), 0u) << turns[2];
  EXPECT_EQ(turns[3].find("LOOK\n"), 0u) << turns[3];
  EXPECT_NE(turns[3].find("You are in a hall."), std::string::npos) << turns[3];
  EXPECT_NE(turns[4].find("(This game was saved 0 times"), std::string::npos) << turns[4];
  EXPECT_NE(ReadBytes(session.directory() / "TEST.PRN").find("You are in a hall."), std::string::npos);
  // Nothing of the save is left behind, the new file included.
  for (const auto& entry : std::filesystem::directory_iterator(session.directory())) {
    const std::string name = entry.path().filename().string();
    EXPECT_FALSE(name.ends_with(".new") || name == "BIG.$AV") << name;
  }
}

// A disk with no room for a save: the game's files on a small file system of
// their own (in a mount namespace of the test's, so that nothing outside it
// sees the mount), filled up. SAVE asks once for a fresh disk; when the disk
// still has no room after the RETURN it refuses in one line, and the next
// line typed is a command again.
TEST(DiskLimits, AFullDiskIsAskedForOnceAndThenTheSaveIsRefused) {
  GameSession session(OneRoomGame());
  TempDir io;
  const std::filesystem::path mounted = io.path() / "disk";
  std::filesystem::create_directory(mounted);
  WriteBytes(io.path() / "in", "SAVE\nGAME1\n\nLOOK\n");
  const std::string script =
      "mount -t tmpfs -o size=64k tmpfs \"$1\" || exit 99; cp \"$2\"/* \"$1\"/ && cd \"$1\" || exit 98; "
      "cat /dev/zero > fill 2>/dev/null; \"$3\" --plain --no-delay --seed 1 TEST; code=$?; ls > \"$4\"; exit $code";
  const std::string command = "unshare -m sh -c '" + script + "' sh '" + mounted.string() + "' '" +
                              session.directory().string() + "' '" + YOL_BINARY + "' '" +
                              (io.path() / "ls").string() + "' < '" + (io.path() / "in").string() + "' > '" +
                              (io.path() / "out").string() + "' 2> '" + (io.path() / "err").string() + "'";
  const int status = std::system(command.c_str());
  if (!WIFEXITED(status) || WEXITSTATUS(status) == 99 || WEXITSTATUS(status) == 127) {
    GTEST_SKIP() << "no file system of its own can be mounted here: " << ReadBytes(io.path() / "err");
  }
  EXPECT_EQ(WEXITSTATUS(status), 0) << ReadBytes(io.path() / "err");
  const std::string output = ReadBytes(io.path() / "out");
  const auto turns = SplitTurns(output);
  ASSERT_EQ(turns.size(), 4u) << output;
  EXPECT_EQ(turns[1].find("SAVE\n\nName to save under (1-8 characters, CR to abort): GAME1\n"), 0u) << turns[1];
  EXPECT_NE(turns[1].find("\nPlease insert a fresh disk (already FORMATed).\n\nHit RETURN when ready to proceed \n"
                          "Can't write GAME1.$AV (not enough free space on the disk) - game not saved\n"),
            std::string::npos)
      << turns[1];
  EXPECT_EQ(turns[2].find("LOOK\n"), 0u) << turns[2];
  EXPECT_NE(turns[2].find("You are in a hall."), std::string::npos) << turns[2];
  EXPECT_EQ(ReadBytes(io.path() / "ls").find("GAME1"), std::string::npos);
}

}  // namespace
}  // namespace yol::testing
