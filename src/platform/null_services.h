// Do-nothing services, for a front end that lacks one: a printer that is
// never ready (SCRIPT says " *** Printer is not ready to Print ***"), a
// speaker that makes no sound and takes no time, and a clock that never
// waits.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/services.h"

namespace yol {

class NoPrinter : public Printer {
 public:
  bool Ready() override { return false; }
  bool Print(std::string_view, std::string& reason) override {
    reason = "there is no printer";
    return false;
  }
};

class NoSpeaker : public Speaker {
 public:
  void Tone(int, int) override {}
};

// Seeds the random generator with a fixed number, since it has no time of
// day to give.
class InstantClock : public Clock {
 public:
  std::uint32_t Seed() override { return 1; }
  void Sleep(int) override {}
};

}  // namespace yol
