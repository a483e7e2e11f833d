// SCRIPT's printer file as the player meets it: the default NAME.PRN beside
// the game, a path given with --printer, FIFOs with and without a reader.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include "support/files.h"
#include "support/player_process.h"
#include "support/test_game.h"

namespace yol::testing {
namespace {

// Begins with the echoed command, so it matches only when the refusal directly answers SCRIPT.
const char kNotReady[] = "What Now? SCRIPT\n\n *** Printer is not ready to Print ***\n";
// The printer copy ends its lines in CR LF, where the screen text above has LF alone.
const char kLookCopy[] = " \r\nWhat Now? LOOK\r \r\n";

struct PrinterCase {
  const char* name;
  // Sets the printer up in the game's directory (beside it, `outside` is a
  // file of the player's); gives the extra arguments.
  std::function<std::vector<std::string>(const std::filesystem::path& dir, const std::filesystem::path& outside)>
      setUp;
  // Kept apart from the next flag because a plain TEST.PRN is ready while the outside file stays
  // as it was.
  bool ready;
  bool outsideGetsTheCopy;
};

TEST(PrinterFile, WhatIsReadyAndWhereTheCopyGoes) {
  const PrinterCase cases[] = {
      {"default name, a link to a file of the player's",
       [](auto& dir, auto& outside) {
         std::filesystem::create_symlink(outside, dir / "TEST.PRN");
         return std::vector<std::string>{};
       },
       false, false},
      {"default name in lower case, a link",
       [](auto& dir, auto& outside) {
         // On a file system that tells case apart, a check of TEST.PRN alone would miss this link
         // and find the printer ready.
         std::filesystem::create_symlink(outside, dir / "test.prn");
         return std::vector<std::string>{};
       },
       false, false},
      {"default name, a link to a file not yet there",
       [](auto& dir, auto& outside) {
         // Opening a dangling link with permission to create would make its target, so the outside
         // file must still be absent after the run.
         std::filesystem::remove(outside);
         std::filesystem::create_symlink(outside, dir / "TEST.PRN");
         return std::vector<std::string>{};
       },
       false, false},
      {"--printer, a link the player made",
       [](auto& dir, auto& outside) {
         // A path the player names may be a link, and the copy goes through it to the outside
         // file.
         std::filesystem::create_symlink(outside, dir / "mine.prn");
         return std::vector<std::string>{"--printer", (dir / "mine.prn").string()};
       },
       true, true},
      {"default name, a FIFO nobody reads",
       [](auto& dir, auto&) {
         ::mkfifo((dir / "TEST.PRN").c_str(), 0600);
         // A blocking open for writing would wait here for a reader; the timedOut check below
         // catches such a hang.
         return std::vector<std::string>{};
       },
       false, false},
      {"--printer, a FIFO nobody reads",
       [](auto& dir, auto&) {
         ::mkfifo((dir / "fifo").c_str(), 0600);
         return std::vector<std::string>{"--printer", (dir / "fifo").string()};
       },
       false, false},
      {"default name, a directory",
       [](auto& dir, auto&) {
         std::filesystem::create_directory(dir / "TEST.PRN");
         return std::vector<std::string>{};
       },
       false, false},
      {"default name, a plain file", [](auto&, auto&) { return std::vector<std::string>{}; }, true, false},
  };
  for (const auto& c : cases) {
    GameSession session(OneRoomGame());
    TempDir elsewhere;
    const auto outside = elsewhere.path() / "profile";
    WriteBytes(outside, "mine\n");
    const auto args = c.setUp(session.directory(), outside);
    const RunResult run = session.Play("SCRIPT\nLOOK\n", args);
    EXPECT_FALSE(run.timedOut) << c.name;
    EXPECT_EQ(run.exitCode, 0) << c.name;
    EXPECT_EQ(run.output.find(kNotReady) != std::string::npos, !c.ready) << c.name << ": " << run.output;
    // One case removes the outside file, so it is read only if it is there. Should the game create
    // it empty, the expected text becomes "mine\n" and the comparison fails.
    const bool outside_there = std::filesystem::exists(std::filesystem::symlink_status(outside));
    const std::string in_outside = outside_there ? ReadBytes(outside) : "";
    if (c.outsideGetsTheCopy) {
      // rfind with position 0 tests for a prefix. The old "mine\n" must come first, which shows
      // that the copy is appended and the file not cut to nothing; what follows the room's name is
      // left open.
      EXPECT_EQ(in_outside.rfind(std::string("mine\n") + kLookCopy + " \r\n<< Hall >>\r\n", 0), 0u) << c.name;
    } else {
      EXPECT_EQ(in_outside, outside_there ? "mine\n" : "") << c.name;
    }
  }
}

TEST(PrinterFile, AReaderThatGoesAwayTurnsScriptingOffAndPlayGoesOn) {
  GameSession session(OneRoomGame());
  const auto fifo = session.directory() / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // The reader must be open before the player starts, or SCRIPT would find a FIFO nobody reads.
  // O_NONBLOCK lets this open return without a writer, and O_CLOEXEC keeps a program started from
  // here from holding a second reading end, which would stop the pipe from breaking on close.
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  PlayerProcess player({"--plain", "--no-delay", "--printer", fifo.string(), "TEST"}, session.directory());
  player.Type("SCRIPT\nLOOK\n");
  std::string copied;
  // The copy may arrive in pieces, so they are gathered until the whole text is there. A read that
  // gives nothing just means another try, up to 2000 times 5 ms, about 10 seconds of waiting.
  for (int tries = 0; tries < 2000 && copied.find(kLookCopy) == std::string::npos; ++tries) {
    char buffer[256];
    const ssize_t n = ::read(reader, buffer, sizeof buffer);
    if (n > 0) copied.append(buffer, static_cast<std::size_t>(n));
    ::usleep(5000);
  }
  EXPECT_NE(copied.find(kLookCopy), std::string::npos) << copied;
  ::close(reader);
  // With the reader closed, copying this LOOK hits a broken pipe. That raises SIGPIPE, which by
  // default ends the process, so the exit code of 0 below shows that the player outlives it.
  player.Type("LOOK\nBRIEF\n");
  const RunResult run = player.Finish();
  EXPECT_FALSE(run.timedOut);
  EXPECT_EQ(run.exitCode, 0) << "a signal ended the player";
  const std::string failed = " *** The printer failed (Broken pipe); scripting is off ***\n";
  const auto at = run.output.find(failed);
  // The searches below start from this position, so the test stops here if the message is missing.
  ASSERT_NE(at, std::string::npos) << run.output << run.errors;
  EXPECT_EQ(run.output.find(failed, at + 1), std::string::npos) << "said once";
  // Searching from the failure message onwards proves that BRIEF was answered after the printer
  // was lost, not before.
  EXPECT_NE(run.output.find("What Now? BRIEF\n", at), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("Your score is 0", at), std::string::npos) << run.output;
}

}  // namespace
}  // namespace yol::testing
