// The shape of a game source: one statement a line, blocks (room, noun,
// creature, command) that run to "end", and texts between a "{" at the end
// of a statement and a line holding only "}".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "compiler/diagnostics.h"
#include "compiler/lexer.h"

namespace yol::compiler {

// One line of a text: flowing words (wrapped with their paragraph), a line
// kept as written ("|" in front), an exact line (a backslash and a quoted
// string with escapes), or an empty line between paragraphs.
struct TextLine {
  enum class Kind { kFlow, kVerbatim, kQuoted, kBlank };
  Kind kind = Kind::kFlow;
  std::string text;  // code page 437
  SourcePosition at;
};

struct Statement {
  Token keyword;
  std::vector<Token> args;
  bool hasText = false;
  std::vector<TextLine> text;
  std::vector<Statement> body;  // the lines of a block
  SourcePosition at;
};

// The lines of a text, without their line ends (LF or CR LF).
std::vector<std::string_view> SourceLines(std::string_view source);

bool IsBlockKeyword(const Token& token);

// The keywords of the statements outside blocks, blocks included.
const std::vector<std::string>& StatementKeywords();

// A line inside a text that reads as source: "end" alone, a line ending in
// "{" after a word, or a block's first line ("room cellar", "noun lamp = 205",
// "command GET lamp"). Such a line means the text before it was never closed,
// so a text never holds one as a flowing line.
bool ReadsLikeSource(std::string_view utf8_line);

std::vector<Statement> ParseStatements(std::string_view source, Diagnostics& diagnostics);

}  // namespace yol::compiler
