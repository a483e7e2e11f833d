// The plain console, for pipes, scripts, tests and screen readers: game text
// on standard output as UTF-8 with "\n" line ends, keys from standard input a
// byte at a time, no status line (unless asked for as a line of text), clears,
// colours or cursor shapes. When a person types at a terminal, keys are read
// as they are meant: the terminal's erase key is BACKSPACE, its kill and
// word-erase keys erase the line and the word, Ctrl-P and Ctrl-N recall the
// command lines typed before, Ctrl-D on an empty line ends the input, and a
// function or cursor key's escape sequence is one key.
#pragma once

#include <optional>
#include <string>

#include <termios.h>

#include "format/cp437.h"
#include "platform/terminal.h"

namespace yol {

class PlainTerminal final : public Terminal {
 public:
  PlainTerminal(int input_fd, int output_fd);
  ~PlainTerminal() override;

  // Control characters are written as their code page 437 pictures, but
  // for the line end and, in the echo, the erase echo's backspaces.
  void Write(std::string_view text) override;
  void WriteInput(std::string_view echo) override;
  std::optional<Key> ReadKey() override;
  void EndInput() override;
  // With status lines on, the room, score and moves are written as a line
  // of their own whenever the room or the score differs from the last ones
  // written (a move alone does not count).
  void ShowStatus(const StatusLine& status, TextColours colours) override;
  bool ShowsStatus() const override { return status_lines_; }
  bool JoinsParagraphs() const override { return false; }
  void WriteStatusLines(bool on) { status_lines_ = on; }
  void ClearWindow() override {}
  void ClearScreen() override {}
  void SetColours(TextColours) override {}
  void SetCursorShape(CursorShape) override {}
  bool IsMonochrome() const override { return false; }
  void Flush() override;

 private:
  std::optional<unsigned char> ReadCode();
  std::optional<unsigned char> NextByte();
  void Emit(std::string_view text, bool echo);
  bool InputWithin(int milliseconds);

  // A byte typed by a person at a terminal: a key of its own (BACKSPACE, a
  // line-editing key, a whole escape sequence), nothing for a sequence
  // without a PC key, or the byte as it is (kAsItIs).
  enum class Typed { kKey, kDropped, kAsItIs };
  Typed TypedByPerson(unsigned char byte, unsigned char& key);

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
  // What ReadCode found out about the key it read.
  bool stand_in_ = false;  // a character code page 437 lacks
  bool extended_ = false;  // a key read as a sequence: the code is its scan code
  LineKey line_key_ = LineKey::kNone;
  bool status_lines_ = false;
  bool status_written_ = false;
  std::string last_room_;
  int last_score_ = 0;
  bool at_line_start_ = true;  // the output written so far ends with a line end (or is empty)
  Utf8Decoder decoder_;
  std::u32string decoded_;
  std::string in_buffer_;
  std::size_t in_at_ = 0;
};

}  // namespace yol
