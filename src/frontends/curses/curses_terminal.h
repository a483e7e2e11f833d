// The full-screen console on a real terminal, through curses: row 1 is the
// status line, the rows below are the scrolling play window. Terminal key
// sequences arrive as the PC's extended keys (27 and a scan code). This and
// its source are the only place that knows about curses.
//
// On every way out (the end of the game, an exception, a signal) the
// terminal is left as it was found. Nothing but a pressed key acts: the
// terminal's alternate-scroll mode (the mouse wheel as cursor keys) and its
// flow control are off while the game runs. Ctrl-C does not stop a game: a
// second Ctrl-C while its hint is shown ends the input, which ends the game
// with its score report.
#pragma once

#include <memory>
#include <string>

#include "platform/services.h"
#include "platform/terminal.h"

namespace yol {

class CursesTerminal final : public Terminal {
 public:
  // Takes over the terminal on standard input and output; nothing when the
  // terminal cannot be driven by curses (unknown or too plain a type).
  static std::unique_ptr<CursesTerminal> Open();
  ~CursesTerminal() override;
  CursesTerminal(const CursesTerminal&) = delete;
  CursesTerminal& operator=(const CursesTerminal&) = delete;

  void Write(std::string_view text) override;
  // Keeps the row's end soft, for joining it to the next in a narrow window.
  void WriteSoftLineEnd() override;
  std::optional<Key> ReadKey() override;
  void EndInput() override { inputEnded_ = true; }
  bool TakesNoKeyIntoAFullLine() const override { return true; }
  // The bell rings and takes no cell.
  bool DrawsNothing(unsigned char c) const override { return c == 7; }
  int ScreenRows() const override;
  // The game's 80-column row; in a window under 80 columns the fields are
  // laid out anew, so that the score and the move count stay in view.
  void ShowStatus(const StatusLine& status, TextColours colours) override;
  void ClearWindow() override;
  void ClearScreen() override;
  void SetColours(TextColours colours) override;
  void SetCursorShape(CursorShape shape) override;
  bool IsMonochrome() const override { return monochrome_; }
  void Flush() override;

  // Rings the terminal's bell.
  void Bell() override;

  // Gives the terminal back as it was found. The last screenful of play
  // (the end of the game and its score report) is then shown on the
  // ordinary screen, so that it stays readable. Safe to call more than once.
  void Close();

 private:
  CursesTerminal() = default;
  struct Screen;

  std::optional<unsigned char> ReadCode();

  // Draws the play window from the text, at the bottom.
  void Draw();
  void DrawStatusRow();
  // Row 1 of the screen, or of the scrollback's view.
  void DrawStatusRow(std::string_view shown, TextColours colours, bool in_view = false);
  // The scrollback: the rows a key scrolls (up when positive; 0 for a mouse
  // event that does nothing; nothing for a key that does not scroll).
  std::optional<long> ScrollRows(int key_code);
  void ScrollBy(long rows);
  void LeaveScrollback();
  void ShowHint(std::string_view text);
  void Resized();
  int PlayTop() const;

  bool open_ = false;
  bool inputEnded_ = false;
  bool utf8_ = true;  // the terminal's locale speaks UTF-8
  // What ReadCode found out about the key it read.
  bool standIn_ = false;  // a character code page 437 lacks
  bool extended_ = false;  // a function or cursor key: the code is its scan code
  LineKey lineKey_ = LineKey::kNone;  // what it means to the line being typed
  bool escapeRead_ = false;  // the last key was the Escape key itself
  bool monochrome_ = false;
  CursorShape cursor_ = CursorShape::kNormal;
  std::string statusText_;
  TextColours statusColours_;
  std::string statusRoom_;
  int statusScore_ = 0;
  int statusMoves_ = 0;
  bool statusShown_ = false;
  bool hintShown_ = false;
  TextColours colours_;
  std::unique_ptr<Screen> screen_;
};

// The speaker of the full-screen console: the terminal's bell, then the
// tone's duration on the clock (which --no-delay makes instant).
class BellSpeaker : public Speaker {
 public:
  BellSpeaker(CursesTerminal& terminal, Clock& clock) : terminal_(terminal), clock_(clock) {}
  void Tone(int frequency, int milliseconds) override;

 private:
  CursesTerminal& terminal_;
  Clock& clock_;
};

}  // namespace yol
