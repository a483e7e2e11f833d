// Code page 437, the character set of the compiled game files, and UTF-8, the
// character set of everything outside them (terminal, pipes, printer file,
// author's sources). Bytes below 128 are the same in both.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace yol {

// The Unicode code point of a code page 437 byte. Control bytes (below 32)
// and 127 stay themselves, so line ends, backspace and bell pass through.
char32_t Cp437ToCodePoint(unsigned char byte);

// The character the PC screen shows for a code page 437 byte: the control
// bytes 1 to 31 and 127 as their pictures (a smiling face for 1, a house for
// 127), every other byte as Cp437ToCodePoint gives it.
char32_t Cp437Picture(unsigned char byte);

// The code page 437 byte of a code point, if the code page has it.
std::optional<unsigned char> CodePointToCp437(char32_t code_point);

// Whole texts. Characters that code page 437 lacks become '?'.
std::string Cp437ToUtf8(std::string_view cp437);
std::string Utf8ToCp437(std::string_view utf8);

void AppendUtf8(std::string& out, char32_t code_point);

// Decodes UTF-8 one byte at a time, for input that arrives a key at a time.
class Utf8Decoder {
 public:
  // Feeds one byte and appends the characters it completes (none, one, or
  // two when it breaks off a malformed sequence, which gives U+FFFD).
  void Feed(unsigned char byte, std::u32string& out);
  // Ends the text so far: a sequence still waiting for its bytes gives
  // U+FFFD, so that it is not carried over into what follows.
  void Finish(std::u32string& out);

 private:
  char32_t pending_ = 0;
  int remaining_ = 0;
};

}  // namespace yol
