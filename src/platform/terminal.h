// The console the game is played on. The game logic writes code page 437
// text and reads keys through this interface only; the curses console, the
// plain console, the JSON protocol, the browser's page and the test consoles
// implement it.
//
// The contract, call by call:
// - Output: Write (text at the cursor), WriteSoftLineEnd (a line end that
//   only marks the margin of a game text), WriteInput (the echo of typed
//   keys), ShowStatus, ClearWindow, ClearScreen, SetColours, SetCursorShape.
//   They may come in any order and at any time.
// - Input: BeginInput is called once as the game begins to read an answer,
//   after its prompt is written. Then, for a front end whose lines are
//   typed key by key, ReadKey as often as the game needs keys; for one that
//   edits the line itself (EditsLines() true), ReadAnswer instead. Every
//   read returns everything about what was read: nothing is to be asked of
//   the console afterwards.
// - Flush before any wait that is not a read (the game flushes before its
//   timed waits and tones), and at the end.
// No call throws: the end of the input is told by a read giving nothing,
// and the game ends itself from there. The game keeps the keyboard rules
// (the shortcut keys, "?", "-" and "+", the line's capacity, upper case) and
// the paging for every console; a console only delivers keys and shows text.
//
// The line-editing keys (LineKey) and the questions of TakesNoKeyIntoAFullLine
// and ScreenRows are for consoles where a person types key by key; the
// others leave them as they are.
//
// The smallest console is the plain one (frontends/plain): Write, ReadKey,
// ShowStatus (which it ignores) and the rest as empty calls.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace yol {

enum class CursorShape { kHidden, kInput, kNormal };

// What a key means to the line being typed beyond the character it is, in a
// console that offers line editing to a person at a keyboard.
enum class LineKey {
  kNone,
  kEraseLine,    // Ctrl-U
  kEraseWord,    // Ctrl-W
  kPrevious,     // Ctrl-P, Alt-Up: the command line typed before
  kNext,         // Ctrl-N, Alt-Down
  kEndOfInput,   // Ctrl-D: ends the input when the line is empty, at the command prompt
  kStartOfLine,  // Ctrl-A: the cursor to the start of the line being typed
  kEndOfLine,    // Ctrl-E: and to its end
  kBack,         // Ctrl-B: one character back (what is typed then goes in at the cursor)
  kForward,      // Ctrl-F: one character forward
  kEraseToEnd,   // Ctrl-K: erases from the cursor to the end of the line
};

// One key as a console read it.
struct Key {
  // A code page 437 character, or for an extended key its PC scan code.
  unsigned char code = 0;
  // A function or cursor key that the console decoded (F7, Home, ...):
  // `code` is its scan code. A 27 typed as a character (a pipe's byte 27)
  // is not extended; the game takes the key after it as the scan code at
  // the command prompt, as the PC keyboard sends it.
  bool extended = false;
  // A character that code page 437 lacks, given as "?": it is text, never
  // the key that shows the key chart.
  bool standIn = false;
  // A line-editing key; when it is not kNone, `code` means nothing and is
  // not typed.
  LineKey edit = LineKey::kNone;
};

// The keys of one whole answer from a console that edits the line itself:
// a typed line's characters followed by RETURN (13), or one extended key.
// The game applies the keyboard rules to them as to keys typed one by one.
struct Answer {
  std::vector<Key> keys;
  // The characters of a line the player typed and already sees: their echo
  // is not shown again (it still reaches the printer copy). A key's effect
  // (the text a shortcut puts into the line) is shown with WriteInput.
  bool typedLine = true;
};

// What the game waits for when it reads an answer.
enum class InputKind {
  kCommand,   // a command at "What Now? "
  kWhich,     // which of several things a word meant
  kYesNo,     // a yes or no answer (instructions, quitting, resurrection, overwriting a save, the game's own)
  kNumber,    // a number (the game's "What number" question)
  kAnswer,    // the answer to one of the game's own questions
  kFileName,  // the name of a saved game
  kReturn,    // a pause until RETURN; what is typed is thrown away
};

// The status line: its fields, and the 80-column row the game lays them out
// in. Which of them is shown, and how, is the console's business.
struct StatusLine {
  std::string_view text;  // the row as the game lays it out (code page 437)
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
  // (7) as control characters. Every line end in it is hard.
  virtual void Write(std::string_view text) = 0;

  // A line end ("\r\n") after a line of a game text that was filled to the
  // game's own width and is followed by the next line of the same
  // paragraph: a console of another width may join the two lines with a
  // blank and wrap the paragraph itself. An 80-column console writes the
  // line end as any other.
  virtual void WriteSoftLineEnd() { Write("\r\n"); }
  // False for a console that writes every line end alike whatever its
  // kind (the plain console): the game then never works out which ones are
  // soft, which costs a reading of the whole description file.
  virtual bool JoinsParagraphs() const { return true; }

  // The echo of the keys the player typed: the characters, backspace-blank-
  // backspace for an erased one, the carriage return that ends the line, and
  // the text a shortcut key put into the line; at a pause, what is typed
  // there. The line end the game writes after the RETURN is game text, not
  // echo. A console that shows typed lines its own way may leave the echo
  // out; the printer copy holds it either way.
  virtual void WriteInput(std::string_view echo) { Write(echo); }

  // Called once as the game begins to read an answer, before the read's
  // first ReadKey or ReadAnswer, with what the answer is. A read may take
  // many keys or answers (a shortcut key that leaves the line open, a key
  // chart shown in the middle with its own pause) without calling this
  // again. The prompt has been written by then.
  virtual void BeginInput(InputKind) {}

  // Waits for one key. Nothing once the input has ended for good.
  virtual std::optional<Key> ReadKey() = 0;

  // True for a console that edits the line itself (a text field, a client
  // program): the game then reads whole answers with ReadAnswer, never
  // ReadKey.
  virtual bool EditsLines() const { return false; }
  // Waits for the next whole answer to the read in progress. Nothing once
  // the input has ended for good.
  virtual std::optional<Answer> ReadAnswer(InputKind) { return std::nullopt; }

  // Ends the input for good (Ctrl-D on an empty line): every later read
  // gives nothing.
  virtual void EndInput() {}

  // True for a console whose typed line takes no more keys once it holds
  // as many characters as the game takes (the bell rings instead); false
  // for one that echoes them on, as the keyboard rules do (the line keeps
  // its first characters).
  virtual bool TakesNoKeyIntoAFullLine() const { return false; }
  // Rings the console's bell, if it has one.
  virtual void Bell() {}
  // True for a character that this console carries out instead of drawing
  // (the bell): typed, it takes no cell, so that erasing it or moving past
  // it backs over nothing, and the line shown is the line held.
  virtual bool DrawsNothing(unsigned char /*c*/) const { return false; }
  // The rows of the console's screen, status line included, when it has
  // rows (0 when it has none, as a pipe): a screen of fewer than the PC's
  // 25 pauses the long texts after a screenful of its own.
  virtual int ScreenRows() const { return 0; }

  // The status line, before every command prompt and after COLORS, changed
  // or not, in the status line's colours.
  virtual void ShowStatus(const StatusLine& status, TextColours colours) = 0;
  // False for a console that shows no status line: the game then neither
  // lays it out nor works out the score for it.
  virtual bool ShowsStatus() const { return true; }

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
