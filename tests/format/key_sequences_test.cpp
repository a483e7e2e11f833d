#include "format/key_sequences.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace yol {
namespace {

// The sequences of the common terminals, each the PC key a person pressed.
TEST(KeySequences, TheCommonTerminalsSequencesAreThePcKeys) {
  struct Case {
    std::string bytes;
    SequenceMatch::Kind kind;
    std::size_t length;
    int code;  // the scan code, or the character of a keypad key
  };
  const std::vector<Case> cases = {
      {"\x1bOP", SequenceMatch::kKey, 3, 59},         // F1, xterm
      {"\x1b[11~", SequenceMatch::kKey, 5, 59},       // F1, rxvt
      {"\x1b[[A", SequenceMatch::kKey, 4, 59},        // F1, the Linux console
      {"\x1b[[E", SequenceMatch::kKey, 4, 63},        // F5, the Linux console
      {"\x1b[21~", SequenceMatch::kKey, 5, 68},       // F10
      {"\x1b[24~", SequenceMatch::kKey, 5, 134},      // F12
      {"\x1b[A", SequenceMatch::kKey, 3, 72},         // Up
      {"\x1bOB", SequenceMatch::kKey, 3, 80},         // Down, application mode
      {"\x1b[1~", SequenceMatch::kKey, 4, 71},        // Home
      {"\x1b[F", SequenceMatch::kKey, 3, 79},         // End
      {"\x1b[5~x", SequenceMatch::kKey, 4, 73},       // PgUp, and a typed x after it
      {"\x1b[3~", SequenceMatch::kKey, 4, 83},        // Del
      {"\x1b[1;5D", SequenceMatch::kKey, 6, 115},     // Ctrl-Left
      {"\x1b[5;5~", SequenceMatch::kKey, 6, 132},     // Ctrl-PgUp
      {"\x1b[1;2P", SequenceMatch::kKey, 6, 84},      // Shift-F1
      {"\x1b[15;3~", SequenceMatch::kKey, 7, 108},    // Alt-F5
      {"\x1b[Z", SequenceMatch::kKey, 3, 15},         // Shift-Tab
      {"\x1bOk", SequenceMatch::kCharacter, 3, '+'},  // the keypad's grey plus
      {"\x1bOM", SequenceMatch::kCharacter, 3, 13},   // the keypad's Enter
      // Keys the PC keyboard lacks: whole sequences, dropped.
      {"\x1b[1;2A", SequenceMatch::kNoPcKey, 6, 0},   // Shift-Up
      {"\x1b[1;3A", SequenceMatch::kNoPcKey, 6, 0},   // Alt-Up
      {"\x1b[200~", SequenceMatch::kNoPcKey, 6, 0},   // the start of a paste
      {"\x1b[5$", SequenceMatch::kNoPcKey, 4, 0},     // rxvt's Shift-PgUp
      {"\x1b[<0;3;4M", SequenceMatch::kNoPcKey, 9, 0},  // a mouse report
      {"\x1b[1\r", SequenceMatch::kNoPcKey, 3, 0},    // broken off: RETURN is a key of its own
      // Not sequences: the Escape key, and Escape with a key.
      {"\x1bH", SequenceMatch::kNone, 0, 0},
      {"\x1b\x1b", SequenceMatch::kNone, 0, 0},
      // Waiting for more.
      {"\x1b", SequenceMatch::kIncomplete, 0, 0},
      {"\x1b[", SequenceMatch::kIncomplete, 0, 0},
      {"\x1b[1;5", SequenceMatch::kIncomplete, 0, 0},
      {"\x1bO", SequenceMatch::kIncomplete, 0, 0},
      {"\x1b[[", SequenceMatch::kIncomplete, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes.substr(1));
    const SequenceMatch m = MatchKeySequence(c.bytes);
    EXPECT_EQ(m.kind, c.kind);
    if (c.kind == SequenceMatch::kKey) {
      EXPECT_EQ(m.scanCode, c.code);
    }
    if (c.kind == SequenceMatch::kCharacter) {
      EXPECT_EQ(m.character, c.code);
    }
    if (c.length != 0) {
      EXPECT_EQ(m.length, c.length);
    }
  }
}

// A sequence that never ends is cut off rather than read for ever.
TEST(KeySequences, AnEndlessSequenceIsCutOff) {
  const SequenceMatch m = MatchKeySequence("\x1b[" + std::string(100, '1'));
  EXPECT_EQ(m.kind, SequenceMatch::kNoPcKey);
  EXPECT_LE(m.length, 40u);
}

// Every form the full-screen console adds is read as the same key.
TEST(KeySequences, TheAddedFormsMatchAsTheirKeys) {
  for (const KeySequence& k : CommonKeySequences()) {
    SCOPED_TRACE(std::string(k.bytes.substr(1)));
    const SequenceMatch m = MatchKeySequence(k.bytes);
    EXPECT_EQ(m.kind, SequenceMatch::kKey);
    EXPECT_EQ(m.scanCode, k.scanCode);
    EXPECT_EQ(m.length, k.bytes.size());
  }
}

}  // namespace
}  // namespace yol
