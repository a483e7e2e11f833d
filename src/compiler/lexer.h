// The words of one source line: bare words, numbers, quoted strings, "=" and
// "{". Texts come out in code page 437, the character set of the game files;
// a character that code page lacks is an error at its column.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "compiler/diagnostics.h"
#include "format/fixed_text.h"

namespace yol::compiler {

enum class TokenKind { kWord, kNumber, kString, kEquals, kOpenBrace, kCloseBrace };

struct Token {
  TokenKind kind = TokenKind::kWord;
  std::string text;  // code page 437: the word, or the string without quotes and escapes
  Int16 number = 0;
  SourcePosition at;
  int endColumn = 0;  // the column just after it
  bool closed = true;  // a string: its closing quote was found
  // A bare word, compared without regard to case.
  bool Is(std::string_view keyword) const;
};

// The code points of a UTF-8 line; a malformed sequence gives U+FFFD.
std::u32string DecodeUtf8(std::string_view utf8);

// Code points to code page 437; `first` is where the first stands. A
// control character (but a tab) is warned about: the player shows it as
// code page 437's picture for it.
std::string ToCp437(std::u32string_view text, SourcePosition first, Diagnostics& diagnostics);

// Where a source that is not UTF-8 (saved in another character set) first
// shows it, if it does.
std::optional<SourcePosition> FirstMalformedUtf8(std::string_view source);

// The tokens of one line. A word that begins with "#" starts a comment that
// runs to the end of the line.
std::vector<Token> LexLine(std::string_view utf8, int line, Diagnostics& diagnostics);

std::string LowerAscii(std::string_view text);
std::string UpperAscii(std::string_view text);

}  // namespace yol::compiler
