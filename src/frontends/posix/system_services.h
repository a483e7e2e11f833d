// The Linux services behind Printer, Clock and Speaker.
#pragma once

#include <string>
#include <filesystem>

#include "platform/services.h"

namespace yol {

// The printer is a file that the copy of the play is appended to, as UTF-8,
// the one the game names with PrintTo. It is ready when the file opens at
// once: a FIFO without a reader is not ready, and with follow_links false a
// file name that is a symbolic link is not either (a link shipped beside a
// game must not make SCRIPT write elsewhere). The copy is written a line at a
// time (and at most 4 KB at once), so a long typed line costs no write per
// key; a failed write says why, and a reader that went away never ends the
// program.
class FilePrinter : public Printer {
 public:
  FilePrinter() = default;
  ~FilePrinter() override;
  FilePrinter(const FilePrinter&) = delete;
  FilePrinter& operator=(const FilePrinter&) = delete;
  void PrintTo(const std::filesystem::path& file, bool follow_links) override;
  bool Ready() override;
  bool Print(std::string_view bytes, std::string& reason) override;

 private:
  bool WritePending(std::string& reason);
  void Close();

  std::filesystem::path file_;
  bool follow_links_ = false;
  int fd_ = -1;
  std::string pending_;  // UTF-8 not yet written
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
// (the plain console).
class SilentSpeaker : public Speaker {
 public:
  explicit SilentSpeaker(Clock& clock) : clock_(clock) {}
  void Tone(int, int milliseconds) override { clock_.Sleep(milliseconds); }

 private:
  Clock& clock_;
};

}  // namespace yol
