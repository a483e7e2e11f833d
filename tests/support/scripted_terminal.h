// A console for tests: keys come from a prepared script, and everything the
// game shows is kept, with clears, colours and status lines noted in it; or,
// for long games, only counted.
#pragma once

#include <string>
#include <vector>

#include "platform/terminal.h"

namespace yol {

class ScriptedTerminal : public Terminal {
 public:
  explicit ScriptedTerminal(std::string keys = {}) : keys_(std::move(keys)) {}

  void AddKeys(std::string_view keys) { keys_.append(keys); }
  // Forgets the keys not read yet.
  void DropKeys() {
    keys_.clear();
    at_ = 0;
  }

  // Keeps nothing of what is shown from now on (no text, no status line),
  // only the count of bytes written.
  void OnlyCount() { keep_ = false; }

  void Write(std::string_view text) override {
    written_ += text.size();
    if (keep_) screen_.append(text);
  }
  std::optional<Key> ReadKey() override {
    if (at_ >= keys_.size()) return std::nullopt;
    return Key{static_cast<unsigned char>(keys_[at_++])};
  }
  void ShowStatus(const StatusLine& status, TextColours) override {
    if (keep_) statusLines_.emplace_back(status.text);
  }
  void ClearWindow() override { ++windowClears_; }
  void ClearScreen() override { ++screenClears_; }
  void SetColours(TextColours colours) override { colours_ = colours; }
  void SetCursorShape(CursorShape shape) override { cursor_ = shape; }
  bool IsMonochrome() const override { return monochrome_; }
  void Flush() override {}

  // What was shown, as code page 437 bytes with the control characters.
  const std::string& screen() const { return screen_; }
  // The bytes written since the start, kept or not.
  std::size_t written() const { return written_; }
  void ClearShown() { screen_.clear(); }
  // What was shown since it was last taken or cleared, which it then forgets.
  std::string TakeScreen() {
    std::string screen;
    screen.swap(screen_);
    return screen;
  }
  const std::vector<std::string>& statusLines() const { return statusLines_; }
  int windowClears() const { return windowClears_; }
  int screenClears() const { return screenClears_; }
  TextColours colours() const { return colours_; }
  CursorShape cursor() const { return cursor_; }
  void SetMonochrome(bool monochrome) { monochrome_ = monochrome; }

 private:
  std::string keys_;
  std::size_t at_ = 0;
  bool keep_ = true;
  std::string screen_;
  std::size_t written_ = 0;
  std::vector<std::string> statusLines_;
  int windowClears_ = 0;
  int screenClears_ = 0;
  TextColours colours_;
  CursorShape cursor_ = CursorShape::kNormal;
  bool monochrome_ = false;
};

}  // namespace yol
