// The browser's side of the game: the page's play window as the terminal,
// its timers as the clock, Web Audio as the speaker and the browser's own
// storage (IndexedDB, behind the game's directory) as the disk. Every call
// goes to the page's host object (Module.yolHost, see web/yol.js); the calls
// that wait (a key, a timed wait, a tone, storing a saved game) suspend the
// game until the page answers, so the page never freezes.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "frontends/posix/posix_disk.h"
#include "platform/services.h"
#include "platform/terminal.h"

namespace yol {

class WebTerminal : public Terminal {
 public:
  void Write(std::string_view text) override;
  void WriteSoftLineEnd() override;
  void WriteInput(std::string_view echo) override;
  std::optional<Key> ReadKey() override;
  void BeginInput(InputKind kind) override;
  void ShowStatus(const StatusLine& status, TextColours colours) override;
  void ClearWindow() override;
  void ClearScreen() override;
  void SetColours(TextColours colours) override;
  void SetCursorShape(CursorShape shape) override;
  bool IsMonochrome() const override;
  void Flush() override;

  // Called when the page asks for an autosave while the game waits for a
  // key, which is when the game's state is whole.
  std::function<void()> onAutosave;
  // Called when the page asks, while the game waits for a key, whether the
  // saved games it has put in the upload folder would restore.
  std::function<void()> onCheckUploads;

 private:
  std::string out_;  // code page 437 text not yet handed to the page
  bool ended_ = false;
};

// Timed waits last on the page's timers, and a key ends them early.
class WebClock : public Clock {
 public:
  explicit WebClock(bool no_delay) : noDelay_(no_delay) {}
  std::uint32_t Seed() override;
  void Sleep(int milliseconds) override;

 private:
  bool noDelay_;
};

class WebSpeaker : public Speaker {
 public:
  explicit WebSpeaker(Clock& clock) : clock_(clock) {}
  void Tone(int frequency, int milliseconds) override;

 private:
  Clock& clock_;
};

// A saved game counts as saved only once the browser has stored it.
class WebDisk : public PosixDisk {
 public:
  bool ReplaceFile(const std::filesystem::path& target, std::string_view contents, std::string& reason) override;
};

}  // namespace yol
