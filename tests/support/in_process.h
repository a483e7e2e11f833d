// A game played inside the test process: loaded once through the real
// start-up, then fed typed lines one at a time. For benchmarks, fuzzing and
// long random games, where starting a process per line would be too slow.
// The start-up is the one LoadedTestGame runs; the console is its own, one
// that counts what is shown instead of keeping it, so that a long game stays
// small, and a compiled game can be played from where it lies.
#pragma once

#include <memory>
#include <string>

#include "frontends/posix/posix_disk.h"
#include "frontends/posix/system_services.h"
#include "platform/null_services.h"
#include "platform/terminal.h"
#include "support/test_game.h"
#include "world/game.h"

namespace yol::testing {

// A console that shows nothing and answers questions from prepared keys.
class QuietTerminal : public Terminal {
 public:
  void AddKeys(std::string_view keys) { keys_.append(keys); }
  void Write(std::string_view text) override { written_ += text.size(); }
  std::optional<Key> ReadKey() override {
    if (at_ >= keys_.size()) return std::nullopt;
    return Key{static_cast<unsigned char>(keys_[at_++])};
  }
  void ShowStatus(const StatusLine&, TextColours) override {}
  void ClearWindow() override {}
  void ClearScreen() override {}
  void SetColours(TextColours) override {}
  void SetCursorShape(CursorShape) override {}
  bool IsMonochrome() const override { return false; }
  void Flush() override {}
  std::size_t written() const { return written_; }
  void DropKeys() {
    keys_.clear();
    at_ = 0;
  }

 private:
  std::string keys_;
  std::size_t at_ = 0;
  std::size_t written_ = 0;
};

class InProcessGame {
 public:
  // Writes the game to a temp dir (or plays the compiled game at `path`, a
  // directory and base name) and runs the start-up to the first prompt.
  explicit InProcessGame(const TestGame& game, std::uint32_t seed = 1);
  InProcessGame(const std::filesystem::path& game_path, std::uint32_t seed);

  // Plays one typed line; `answers` are the keys for any question it asks.
  // False once the game is over (quit, won, ended, dead, or out of answers).
  bool PlayLine(const std::string& line, const std::string& answers = "");

  Game& game() { return *game_; }
  QuietTerminal& terminal() { return terminal_; }
  bool over() const { return over_; }

 private:
  void Start(const std::filesystem::path& game_path, std::uint32_t seed);

  std::unique_ptr<TempDir> dir_;
  QuietTerminal terminal_;
  SystemClock clock_{true};
  NoSpeaker speaker_;
  NoPrinter printer_;
  PosixDisk disk_;
  std::unique_ptr<Game> game_;
  bool over_ = false;
};

}  // namespace yol::testing
