// The console the game is played on. The game logic writes code page 437
// text and reads keys through this interface only; the curses console, the
// plain console and the scripted test console implement it.
#pragma once

#include <optional>
#include <string_view>

namespace yol {

enum class CursorShape { kHidden, kInput, kNormal };

// A PC text colour: foreground 0..15, background 0..7.
struct TextColours {
  int foreground = 7;
  int background = 0;
};

class Terminal {
 public:
  virtual ~Terminal() = default;

  // Writes text at the cursor in the play window. The text is code page 437
  // and carries carriage return (13), line feed (10), backspace (8) and bell
  // (7) as control characters.
  virtual void Write(std::string_view text) = 0;

  // Waits for one key: a code page 437 character, or for an extended key the
  // character 27 followed, at the next call, by its PC scan code. Gives
  // nothing once the input has ended for good.
  virtual std::optional<unsigned char> ReadKey() = 0;

  // True when the last key read was a character that code page 437 lacks,
  // given as "?": it is text, never the key that shows the key chart.
  virtual bool LastKeyWasStandIn() const { return false; }

  // Reads a line with the console's own editing, echoing on the screen only
  // (the "Hit RETURN" prompts). False once the input has ended.
  virtual bool ReadPlainLine() = 0;

  // Row 1: an 80-column status text in the given colours (not in the plain
  // console).
  virtual void ShowStatusLine(std::string_view text, TextColours colours) = 0;

  virtual void ClearWindow() = 0;
  virtual void ClearScreen() = 0;
  virtual void SetColours(TextColours colours) = 0;
  virtual void SetCursorShape(CursorShape shape) = 0;
  // True on a display without colours: the fixed monochrome attributes apply.
  virtual bool IsMonochrome() const = 0;
  // Sends everything written so far on its way.
  virtual void Flush() = 0;
};

}  // namespace yol
