// Platform services for tests that only take notes: a printer that keeps
// what it is sent (and can be made not ready or failing), a clock that never
// waits but notes each wait, and a speaker that notes each tone.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/services.h"

namespace yol::testing {

class RecordingPrinter : public Printer {
 public:
  bool ready = true;
  bool fails = false;
  std::vector<std::string> pieces;  // each Print apart
  bool Ready() override { return ready; }
  bool Print(std::string_view bytes, std::string& reason) override {
    if (fails) {
      reason = "No space left on device";
      return false;
    }
    pieces.emplace_back(bytes);
    return true;
  }
  // Everything printed, the pieces joined.
  std::string All() const {
    std::string all;
    for (const auto& p : pieces) all += p;
    return all;
  }
};

class NotedClock : public Clock {
 public:
  std::uint32_t Seed() override { return 1; }
  void Sleep(int milliseconds) override { sleeps.push_back(milliseconds); }
  std::vector<int> sleeps;
};

class NotedSpeaker : public Speaker {
 public:
  void Tone(int frequency, int milliseconds) override { tones.emplace_back(frequency, milliseconds); }
  std::vector<std::pair<int, int>> tones;
};

}  // namespace yol::testing
