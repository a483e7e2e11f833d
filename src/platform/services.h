// The small platform services besides the console: the printer that SCRIPT
// copies the play to, the clock, and the speaker. A front end gives one of
// each to the game through Platform; none of their calls throws (a printer
// that fails says so, and SCRIPT reports it).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace yol {

class Printer {
 public:
  virtual ~Printer() = default;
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

}  // namespace yol
