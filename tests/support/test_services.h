// The services a test's game needs besides the console it watches: a
// printer that keeps what it is sent, a clock and a speaker that only take
// notes, and the local disk.
#pragma once

#include <memory>

#include "frontends/posix/posix_disk.h"
#include "platform/services.h"
#include "support/recording_services.h"
#include "world/game.h"

namespace yol::testing {

struct TestServices {
  RecordingPrinter printer;
  NotedClock clock;
  NotedSpeaker speaker;
  PosixDisk disk;

  // The services of a session played on `terminal`.
  Services With(Terminal& terminal) { return {terminal, printer, clock, speaker, disk}; }

  // A game played on `terminal` and these.
  std::unique_ptr<Game> NewGame(Terminal& terminal) {
    return std::make_unique<Game>(terminal, printer, clock, speaker, disk);
  }
};

}  // namespace yol::testing
