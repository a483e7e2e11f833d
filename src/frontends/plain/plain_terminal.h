// The plain console, for pipes, scripts, tests and screen readers: game text
// on standard output as UTF-8 with "\n" line ends, keys from standard input a
// byte at a time, no status line, clears, colours or cursor shapes.
#pragma once

#include <string>

#include <termios.h>

#include "format/cp437.h"
#include "platform/terminal.h"

namespace yol {

class PlainTerminal : public Terminal {
 public:
  PlainTerminal(int input_fd, int output_fd);
  ~PlainTerminal() override;

  void Write(std::string_view text) override;
  std::optional<unsigned char> ReadKey() override;
  bool LastKeyWasStandIn() const override { return stand_in_; }
  bool ReadPlainLine() override;
  void ShowStatusLine(std::string_view, TextColours) override {}
  void ClearWindow() override {}
  void ClearScreen() override {}
  void SetColours(TextColours) override {}
  void SetCursorShape(CursorShape) override {}
  bool IsMonochrome() const override { return false; }
  void Flush() override;

 private:
  std::optional<unsigned char> NextByte();

  // On a terminal, its own echo and line editing are switched off while
  // the game runs (the game echoes what is typed), and switched back after.
  void TakeTerminal();
  void GiveTerminalBack();

  int input_fd_;
  bool took_terminal_ = false;
  termios saved_modes_{};
  int output_fd_;
  std::string out_;
  bool pending_cr_ = false;       // a carriage return waiting for its line feed
  bool skip_line_feed_ = false;   // the "\n" of a "\r\n" typed as one RETURN
  bool input_ended_ = false;
  bool scan_code_next_ = false;   // the byte after a 27: a scan code, not UTF-8
  bool stand_in_ = false;  // the last key stood for a character code page 437 lacks
  Utf8Decoder decoder_;
  std::u32string decoded_;
  std::string in_buffer_;
  std::size_t in_at_ = 0;
};

}  // namespace yol
