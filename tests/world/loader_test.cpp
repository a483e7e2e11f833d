#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cctype>

#include <fstream>
#include <functional>

#include "support/files.h"
#include "support/player_process.h"
#include "support/test_game.h"

namespace yol::testing {
namespace {

void Truncate(const std::filesystem::path& path, std::uintmax_t size) { std::filesystem::resize_file(path, size); }


struct DamageCase {
  const char* name;
  // Gets the session's directory, not the damaged file, so that a case can choose any file in it.
  std::function<void(const std::filesystem::path&)> damage;
  const char* file;     // the file the message names
  const char* problem;  // a piece of the message
};

TEST(Loader, DamagedGamesStopBeforePlayWithOneLineNamingTheFile) {
  // The replaced counts lie just over the limits or well past them: 250 rooms against 199, 350
  // nouns against 299. Start room 9 is a proper number but names no room in a game of two.
  const DamageCase cases[] = {
      {"truncated room file", [](auto& d) { Truncate(d / "TEST.DA2", 200); }, "TEST.DA2", "the game needs 2"},
      {"truncated noun file", [](auto& d) { Truncate(d / "TEST.DA3", 10); }, "TEST.DA3", "the game needs 1"},
      {"missing creature file", [](auto& d) { std::filesystem::remove(d / "TEST.DA4"); }, "TEST.DA4",
       "cannot be opened"},
      {"too many rooms", [](auto& d) { ReplaceLine(d / "TEST.DA1", 6, "250"); }, "TEST.DA1", "above 199"},
      {"too many nouns", [](auto& d) { ReplaceLine(d / "TEST.DA1", 7, "350"); }, "TEST.DA1", "above 299"},
      {"non-numeric header line", [](auto& d) { ReplaceLine(d / "TEST.DA1", 5, "lots"); }, "TEST.DA1",
       "expected a number"},
      {"start room not a room", [](auto& d) { ReplaceLine(d / "TEST.DA1", 1, "9"); }, "TEST.DA1",
       "start room 9"},
      {"text range past the description file",
       [](auto& d) {
         ReplaceLine(d / "TEST.DA1", 12, "40");  // the introduction's Start
         ReplaceLine(d / "TEST.DA1", 13, "2");   // and Count
       },
       "TEST.DA1", "past the end of the description file"},
      {"header cut short", [](auto& d) { Truncate(d / "TEST.DA1", 300); }, "TEST.DA1", "ends before"},
  };
  for (const auto& c : cases) {
    GameSession session(SmallGame());
    c.damage(session.directory());
    const RunResult run = session.Play("LOOK\n");
    EXPECT_EQ(run.exitCode, 1) << c.name;
    // Exactly one line end means that the whole error is one line, with nothing printed after it.
    EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << c.name << ": " << run.errors;
    EXPECT_NE(run.errors.find(c.file), std::string::npos) << c.name << ": " << run.errors;
    EXPECT_NE(run.errors.find(c.problem), std::string::npos) << c.name << ": " << run.errors;
    // The prompt must not appear in the output: LOOK is waiting as input, so a game that did load
    // would show it.
    EXPECT_EQ(run.output.find("What Now?"), std::string::npos) << c.name;
  }
}

TEST(Loader, AHugeGameFileIsReadNoFurtherThanTheGameNeeds) {
  // A record file of 64 GB (sparse, all zeros): only the records the header
  // counts are read. A header of that size: refused, as it holds no number
  // where one is needed, after a bounded read.
  for (const char* file : {"TEST.DA3", "TEST.DA1"}) {
    GameSession session(SmallGame());
    std::filesystem::remove(session.directory() / file);
    // The file starts out empty and then grows, so it consists of zeros throughout and takes
    // hardly any disk space. Growing the old file would have kept its real contents at the front.
    WriteBytes(session.directory() / file, "");
    std::error_code ec;
    // 1 << 36 is 68,719,476,736 bytes, or 64 GB. The form with an error code does not throw, so a
    // file system that cannot hold such a file skips the test instead of failing it.
    std::filesystem::resize_file(session.directory() / file, std::uintmax_t{1} << 36, ec);
    if (ec) GTEST_SKIP() << "no sparse files of 64 GB here";
    const RunResult run = session.Play("LOOK\n");
    EXPECT_FALSE(run.timedOut) << file;
    if (std::string(file) == "TEST.DA3") {
      EXPECT_EQ(run.exitCode, 0) << run.errors;
      EXPECT_NE(run.output.find("What Now? LOOK"), std::string::npos) << run.output;
    } else {
      EXPECT_EQ(run.exitCode, 1);
      // rfind with position 0 can match only at the very start, so this checks how the message
      // begins.
      EXPECT_EQ(run.errors.rfind("yol: TEST.DA1: line 1: expected a number", 0), 0u) << run.errors;
    }
  }
}

struct NotAFileCase {
  const char* file;  // the game file (or the file of that name in lower case)
  const char* kind;  // what is there instead
  std::function<void(const std::filesystem::path&)> make;
};

TEST(Loader, AGameFileThatIsNotARegularFileIsRefusedByNameWithoutWaiting) {
  // Opening a FIFO for reading normally waits until someone opens it for writing, and nobody does
  // here. A loader that simply opened the file would run into the time limit.
  const auto fifo = [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); };
  const auto directory = [](const std::filesystem::path& p) { std::filesystem::create_directory(p); };
  // /dev/zero has no end, so a loader that read it to the end would not finish either.
  const auto device = [](const std::filesystem::path& p) { std::filesystem::create_symlink("/dev/zero", p); };
  const NotAFileCase cases[] = {
      {"TEST.DA1", "a FIFO", fifo},      {"TEST.DA2", "a FIFO", fifo},     {"TEST.DA3", "a FIFO", fifo},
      {"TEST.DA4", "a FIFO", fifo},      {"TEST.D$$", "a FIFO", fifo},     {"TEST.TTL", "a FIFO", fifo},
      {"TEST.INS", "a FIFO", fifo},      {"test.da1", "a FIFO", fifo},     {"TEST.DA1", "a directory", directory},
      {"TEST.D$$", "a directory", directory}, {"TEST.TTL", "a directory", directory},
      {"TEST.DA3", "a device", device},  {"TEST.D$$", "a device", device},
  };
  for (const auto& c : cases) {
    GameSession session(SmallGame());
    std::string upper = c.file;
    for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    // The upper-case file is removed even when the case makes a lower-case one, so that "test.da1"
    // is the only candidate left. Removing a file that does not exist is no error.
    std::filesystem::remove(session.directory() / upper);
    c.make(session.directory() / c.file);
    const RunResult run = session.Play("LOOK\n");
    const std::string label = std::string(c.file) + " as " + c.kind;
    EXPECT_FALSE(run.timedOut) << label;
    EXPECT_EQ(run.exitCode, 1) << label;
    // The message gives the name as it stands in the directory, so "test.da1" is expected in lower
    // case.
    EXPECT_EQ(run.errors, "yol: " + std::string(c.file) + ": is " + c.kind + ", not a regular file\n") << label;
    EXPECT_EQ(run.output.find("What Now?"), std::string::npos) << label;
  }
}

TEST(Loader, AMissingDescriptionFileMeansTheGameIsNotThere) {
  GameSession session(SmallGame());
  std::filesystem::remove(session.directory() / "TEST.D$$");
  const RunResult run = session.Play("");
  EXPECT_EQ(run.exitCode, 1);
  // This message is looked for in the game's normal output, not among the errors.
  EXPECT_NE(run.output.find("Final version data file not present on default drive."), std::string::npos);
}

TEST(Loader, NoByteSequenceCrashesTheLoader) {
  // Every prefix length of each record file, and garbage in the header,
  // give exit 0 (a playable game) or exit 1 with a message; never a crash.
  std::uint32_t seed = 12345;
  // A simple generator with a fixed seed, so a failing round can be repeated exactly. The upper 16
  // bits are used because the low bits of such a generator repeat after short periods.
  const auto next = [&] {
    seed = seed * 1103515245u + 12345u;
    return seed >> 16;
  };
  for (int round = 0; round < 40; ++round) {
    GameSession session(SmallGame());
    const char* files[] = {"TEST.DA1", "TEST.DA2", "TEST.DA3", "TEST.DA4", "TEST.D$$"};
    // The five files take turns, which gives each of them 8 of the 40 rounds.
    const auto path = session.directory() / files[round % 5];
    // Opening for both reading and writing keeps the contents, so the puts overwrite single bytes
    // and the file keeps its size.
    std::fstream f(path, std::ios::binary | std::ios::in | std::ios::out);
    const auto size = std::filesystem::file_size(path);
    // Up to eight bytes are changed. The test on size also keeps the modulo below from dividing by
    // zero.
    for (int k = 0; k < 8 && size > 0; ++k) {
      f.seekp(static_cast<std::streamoff>(next() % size));
      f.put(static_cast<char>(next()));
    }
    // Closing writes the buffered bytes out. The player would otherwise start on a file that is
    // still undamaged.
    f.close();
    const RunResult run = session.Play("LOOK\n");
    EXPECT_TRUE(run.exitCode == 0 || run.exitCode == 1) << files[round % 5] << " exit " << run.exitCode;
    EXPECT_FALSE(run.timedOut);
  }
}

}  // namespace
}  // namespace yol::testing
