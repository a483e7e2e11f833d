// Decoding the terminal's keys: the key sequences of the function, cursor
// and keypad keys as the PC's extended keys with their scan codes, the line
// editor's control keys, and the characters typed, in code page 437.
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "frontends/curses/curses_include.h"
#include "platform/terminal.h"

namespace yol {

// One key read from curses as the game takes it.
struct DecodedKey {
  enum Kind {
    kNothing,  // a key the PC keyboard does not have, or one that does nothing
    kKey,      // a key for the game, described by the fields below
    kResize,   // the terminal was resized
    kRedraw,   // Ctrl-L: the screen is to be drawn anew
  };
  Kind kind = kNothing;
  unsigned char code = 0;
  bool extended = false;
  bool standIn = false;
  LineKey lineKey = LineKey::kNone;
};

class KeyDecoder {
 public:
  // Teaches curses the key sequences that the common terminals send beyond
  // what their descriptions name; once curses has the terminal.
  void DefineKeys();

  // The next key from the window (a key read ahead behind an Escape first):
  // curses' kind (ERR, OK, KEY_CODE_YES) and the key.
  int Read(WINDOW* window, wint_t& key);

  // What a key read from the window means. `behind_escape` is true for the
  // key right after the Escape key, which is taken as a scan code.
  DecodedKey Decode(WINDOW* window, int kind, wint_t key, bool behind_escape);

  // 1 for a key that scrolls the play back a page (Shift-PgUp, Alt-PgUp),
  // -1 for one that scrolls it forward, 0 for any other.
  int ScrollDirection(int key_code) const;

 private:
  struct KeyRow {
    int keyCode;
    unsigned char scanCode;
  };
  struct LineKeyRow {
    int keyCode;
    LineKey lineKey;
  };
  std::optional<unsigned char> ExtendedKey(int key_code) const;
  bool SkippedUnknownSequence(WINDOW* window);

  std::vector<KeyRow> extendedKeys_;   // curses code -> scan code
  std::vector<KeyRow> characterKeys_;  // curses code -> code page 437 character
  std::vector<LineKeyRow> lineKeys_;   // curses code -> key of the line editor (Alt with Up and Down)
  std::vector<std::pair<int, int>> scrollKeys_;       // curses code -> direction of the scrollback
  std::optional<std::pair<int, wint_t>> pushedBack_;  // a key read ahead behind an Escape
};

}  // namespace yol
