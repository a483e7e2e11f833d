// The escape sequences that terminals send for the PC's function, cursor and
// editing keys, and the PC scan codes those keys have. The full-screen
// console adds the common forms that a terminal description leaves out; the
// plain console reads whole sequences with them when a person types.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace yol {

struct KeySequence {
  std::string_view bytes;
  unsigned char scanCode;
};

// Forms of F1 to F10, PgUp, PgDn, Ins, Del, Home and End that the common
// terminals send (xterm and its kin, the Linux console, rxvt, VT terminals),
// whatever the terminal description in use says.
std::span<const KeySequence> CommonKeySequences();

// What the bytes after a typed 27 are.
struct SequenceMatch {
  enum Kind {
    kIncomplete,  // the start of a sequence: more bytes are needed
    kKey,         // a whole sequence of the PC key `scanCode`
    kCharacter,   // a whole sequence of a key that types `character` (the keypad)
    kNoPcKey,     // a whole sequence of a key the PC keyboard does not have
    kNone,        // no sequence: the 27 was the Escape key itself
  };
  Kind kind = kNone;
  std::size_t length = 0;  // bytes of the sequence, its 27 included
  unsigned char scanCode = 0;
  unsigned char character = 0;
};

// Matches a key sequence at the start of `bytes`, which begins with 27.
SequenceMatch MatchKeySequence(std::string_view bytes);

}  // namespace yol
