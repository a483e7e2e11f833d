// The console the game is played on. The game logic writes code page 437
// text and reads keys through this interface only; the curses console, the
// plain console, the JSON protocol and the scripted test console implement
// it.
//
// Besides the drawn screen, a front end that shows the game its own way is
// told what the screen means: the status line as its fields, which writes
// are the echo of what the player typed, and what kind of answer a read
// waits for. These calls have defaults that keep a screen-drawing console's
// output exactly as it is.
//
// A front end gives the game one Terminal through Platform::terminal. None of
// its calls throws: the end of the input is told by ReadKey and ReadPlainLine
// giving nothing, and the game ends itself from there.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace yol {

enum class CursorShape { kHidden, kInput, kNormal };

// What a key means to the line being typed beyond the character it is, in a
// console that offers line editing to a person at a keyboard.
enum class LineKey {
  kNone,
  kEraseLine,   // Ctrl-U
  kEraseWord,   // Ctrl-W
  kPrevious,    // Ctrl-P, Alt-Up: the command line typed before
  kNext,        // Ctrl-N, Alt-Down
  kEndOfInput,  // Ctrl-D: ends the input when the line is empty
};

// What the game waits for when it reads a line.
enum class InputKind {
  kCommand,   // a command at "What Now? "
  kWhich,     // which of several things a word meant
  kYesNo,     // a yes or no answer (instructions, quitting, resurrection, overwriting a save, the game's own)
  kNumber,    // a number (the game's "What number" question)
  kAnswer,    // the answer to one of the game's own questions
  kFileName,  // the name of a saved game
  kReturn,    // a pause until RETURN; what is typed is thrown away
};

// The status line: the drawn 80-column row and the fields it shows.
struct StatusLine {
  std::string_view text;  // the row as drawn (code page 437)
  std::string_view room;  // the current room's shown name (code page 437), empty when there is none
  int score = 0;
  int moves = 0;
};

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

  // What the last key read means to the line being typed; for any but kNone
  // its character is none of the keyboard's and is not typed.
  virtual LineKey LastLineKey() const { return LineKey::kNone; }

  // Ends the input for good (Ctrl-D on an empty line): every later read
  // gives nothing.
  virtual void EndInput() {}

  // Reads a line with the console's own editing, echoing on the screen only
  // (the "Hit RETURN" prompts). False once the input has ended.
  virtual bool ReadPlainLine() = 0;

  // Called once as the game begins to read a line, before the read's first
  // ReadKey or ReadPlainLine, with what the line answers. A read may call
  // ReadKey many times (a shortcut key that leaves the line open, a key
  // chart shown in the middle with its own pause) without calling this
  // again. The prompt has been written by then.
  virtual void BeginInput(InputKind) {}

  // The echo of the keys the player typed: the characters, backspace-blank-
  // backspace for an erased one, the carriage return that ends the line, and
  // the text a shortcut key put into the line. The line end the game writes
  // after the RETURN is game text, not echo. A front end that shows typed
  // lines its own way may leave the echo out; the printer copy holds it
  // either way.
  virtual void WriteInput(std::string_view echo) { Write(echo); }

  // Row 1: an 80-column status text in the given colours (not in the plain
  // console).
  virtual void ShowStatusLine(std::string_view text, TextColours colours) = 0;

  // The status line as its fields as well as its row; by default the row is
  // drawn. Called before every command prompt and after COLORS, changed or
  // not.
  virtual void ShowStatus(const StatusLine& status, TextColours colours) { ShowStatusLine(status.text, colours); }

  virtual void ClearWindow() = 0;
  virtual void ClearScreen() = 0;
  virtual void SetColours(TextColours colours) = 0;
  virtual void SetCursorShape(CursorShape shape) = 0;
  // True on a display without colours: the fixed monochrome attributes apply.
  virtual bool IsMonochrome() const = 0;
  // Sends everything written so far on its way.
  virtual void Flush() = 0;

 protected:
  // One key of a line read with ReadPlainLine's plain editing, for a
  // console that reads it key by key: RETURN ends the line, BACKSPACE takes
  // back the last character, other control keys do nothing and the rest are
  // typed, each shown with Write. True once the line has ended.
  bool TypePlainKey(std::string& typed, unsigned char key) {
    if (key == 13) {
      Write("\r\n");
      return true;
    }
    if (key == 8) {
      if (!typed.empty()) {
        typed.pop_back();
        Write("\b \b");
      }
    } else if (key >= 32) {
      typed.push_back(static_cast<char>(key));
      Write(std::string_view(&typed.back(), 1));
    }
    return false;
  }
};

}  // namespace yol
