// The Linux services behind Printer, Clock and Speaker.
#pragma once

#include <cstdio>
#include <filesystem>
#include <functional>

#include "platform/services.h"

namespace yol {

// The printer is a file that the copy of the play is appended to, as UTF-8.
// Its name is asked for when the printer is first used, since the default
// one lies in the game's directory.
class FilePrinter : public Printer {
 public:
  explicit FilePrinter(std::function<std::filesystem::path()> where) : where_(std::move(where)) {}
  ~FilePrinter() override;
  bool Ready() override;
  bool Print(std::string_view bytes, std::string& reason) override;

 private:
  std::function<std::filesystem::path()> where_;
  std::FILE* file_ = nullptr;
};

class SystemClock : public Clock {
 public:
  // With no_delay every wait returns at once.
  explicit SystemClock(bool no_delay) : no_delay_(no_delay) {}
  std::uint32_t Seed() override;
  void Sleep(int milliseconds) override;

 private:
  bool no_delay_;
};

// A speaker that makes no sound but lasts the tone's duration on the clock
// (the plain console); without a clock it does not wait (tests).
class SilentSpeaker : public Speaker {
 public:
  explicit SilentSpeaker(Clock* clock = nullptr) : clock_(clock) {}
  void Tone(int, int milliseconds) override {
    if (clock_ != nullptr) clock_->Sleep(milliseconds);
  }

 private:
  Clock* clock_;
};

}  // namespace yol
