// The small platform services besides the console: the printer that SCRIPT
// copies the play to, the clock, and the speaker; and Services, the bundle
// of all five that a front end builds once and gives to the session. None of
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
};

}  // namespace yol
