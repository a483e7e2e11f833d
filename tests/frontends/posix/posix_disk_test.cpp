/*
 * Runs PosixDisk against real files in a temporary directory made for each test. Failures come
 * back as a null pointer, false or an empty optional, and where the call takes a string for the
 * reason its exact wording is checked too. Replacing a file is also judged by what the directory
 * holds afterwards.
 */
#include "frontends/posix/posix_disk.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>

#include "support/test_game.h"

namespace yol::testing {
namespace {

// The order in which a directory lists its names is not fixed, so lists are sorted before they are
// compared.
std::vector<std::string> Sorted(std::vector<std::string> names) {
  std::sort(names.begin(), names.end());
  return names;
}

TEST(Disk, OpensRegularFilesForReadingByPositionAndSaysWhyNot) {
  TempDir dir;
  PosixDisk disk;
  std::ofstream(dir.path() / "ORDERFRM.QLN") << "0123456789";
  std::string problem;
  const auto file = disk.OpenForReading(dir.path() / "ORDERFRM.QLN", problem);
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->Size(), 10u);
  char bytes[4] = {};
  EXPECT_EQ(file->ReadAt(6, bytes, sizeof bytes), 4);
  EXPECT_EQ(std::string(bytes, 4), "6789");
  // Offset 10 is the end of the ten bytes: reading there gives 0 bytes, not an error.
  EXPECT_EQ(file->ReadAt(10, bytes, sizeof bytes), 0);
  EXPECT_EQ(ReadPrefix(*file, 3, "ORDERFRM.QLN"), "012");
  EXPECT_EQ(disk.OpenForReading(dir.path() / "MISSING.QLN", problem), nullptr);
  EXPECT_EQ(problem, "cannot be opened");
  // POSIX lets a directory be opened for reading, so a successful open alone would not refuse this
  // one.
  EXPECT_EQ(disk.OpenForReading(dir.path(), problem), nullptr);
  EXPECT_EQ(problem, "is a directory, not a regular file");
}

TEST(Disk, ReplaceFileSwapsTheWholeFileAndKeepsItsPermissions) {
  TempDir dir;
  PosixDisk disk;
  const auto target = dir.path() / "GAME.$AV";
  std::string reason;
  ASSERT_TRUE(disk.ReplaceFile(target, "first\r\n", reason)) << reason;
  ::chmod(target.c_str(), 0640);
  ASSERT_TRUE(disk.ReplaceFile(target, "second\r\n", reason)) << reason;

  std::string contents;
  ASSERT_TRUE(disk.ReadFile(target, 100, contents, reason)) << reason;
  EXPECT_EQ(contents, "second\r\n");
  struct stat info {};
  ASSERT_EQ(::stat(target.c_str(), &info), 0);
  // The mask drops the file type bits. The mode set between the two writes must carry over to the
  // new contents.
  EXPECT_EQ(info.st_mode & 0777, 0640u);
  EXPECT_EQ(Sorted(disk.FileNames(dir.path())), std::vector<std::string>{"GAME.$AV"});
}

TEST(Disk, FailuresGiveTheSystemsReason) {
  TempDir dir;
  PosixDisk disk;
  std::string reason;
  EXPECT_FALSE(disk.ReplaceFile(dir.path() / "missing" / "GAME.$AV", "x", reason));
  EXPECT_EQ(reason, "No such file or directory");

  std::string contents;
  EXPECT_FALSE(disk.ReadFile(dir.path() / "NONE.$AV", 100, contents, reason));
  EXPECT_EQ(reason, "No such file or directory");

  std::ofstream(dir.path() / "BIG.$AV") << std::string(101, 'x');
  EXPECT_FALSE(disk.ReadFile(dir.path() / "BIG.$AV", 100, contents, reason));
  EXPECT_EQ(reason, "it is larger than 100 bytes");

  // Renaming over a directory fails, and the attempt leaves nothing behind.
  std::filesystem::create_directory(dir.path() / "DIR.$AV");
  EXPECT_FALSE(disk.ReplaceFile(dir.path() / "DIR.$AV", "x", reason));
  EXPECT_EQ(reason, "Is a directory");
  // DIR.$AV still exists but is not listed, so FileNames leaves directories out; a file left over
  // from the failed attempt would show up here.
  EXPECT_EQ(Sorted(disk.FileNames(dir.path())), std::vector<std::string>{"BIG.$AV"});
}

TEST(Disk, FreeBytesAreThoseOfTheDirectorysFileSystem) {
  TempDir dir;
  PosixDisk disk;
  // value_or(-1) turns a missing answer into a failed comparison.
  EXPECT_GT(disk.FreeBytes(dir.path()).value_or(-1), 0);
  EXPECT_FALSE(disk.FreeBytes(dir.path() / "missing").has_value());
}

}  // namespace
}  // namespace yol::testing
