// The small platform services besides the console: the printer that SCRIPT
// copies the play to, the clock, and the speaker; and Services, the bundle
// of all five that a front end builds once and gives to the session, with
// the transcript's sink when the front end wants the play's text. None of
// their calls throws (a printer that fails says so, and SCRIPT reports it).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace yol {

class Terminal;
class Disk;

class Printer {
 public:
  virtual ~Printer() = default;
  // Where the copy goes, told once the game's files are found and before
  // the first Ready: the file named with --printer (followed wherever it
  // leads), or else NAME.PRN in the player's folder (never through a
  // symbolic link, which a game could ship to make SCRIPT write elsewhere).
  virtual void PrintTo(const std::filesystem::path& /*file*/, bool /*follow_links*/) {}
  // True when the printer can take text now.
  virtual bool Ready() = 0;
  // Prints code page 437 bytes; false with a reason when the printer failed.
  virtual bool Print(std::string_view bytes, std::string& reason) = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  // A seed for the random generator, from the time of day.
  virtual std::uint32_t Seed() = 0;
  virtual void Sleep(int milliseconds) = 0;
};

class Speaker {
 public:
  virtual ~Speaker() = default;
  virtual void Tone(int frequency, int milliseconds) = 0;
};

// Where the transcript of the session goes as it grows: the play as it was
// shown, from the first screen on, in UTF-8 with "\n" line ends (the game's
// text, and each typed line as it was entered, never the keys that edited
// it), without the paging pauses. The text comes in pieces, each time the
// game is about to wait for the player and at the end; together they are the
// text that --transcript appends to its file.
class TranscriptSink {
 public:
  virtual ~TranscriptSink() = default;
  virtual void Append(std::string_view text) = 0;
};

// Everything outside the game that one game is played through, owned by the
// front end for as long as the session lasts. None is optional: a front end
// without a printer or a speaker passes one of the do-nothing services of
// platform/null_services.h.
struct Services {
  Terminal& terminal;
  Printer& printer;
  Clock& clock;
  Speaker& speaker;
  Disk& disk;
  // The one optional service: a front end that offers the transcript's text
  // itself (a page's "Transcript" button) gives a sink; none is needed for
  // the file of --transcript, which the game writes through the disk.
  TranscriptSink* transcript = nullptr;
};

}  // namespace yol
