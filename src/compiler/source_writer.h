// Small pieces of writing a game source: words that may stand bare, quoted
// strings with escapes, text lines, and names made from a thing's words.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "compiler/parameter_kinds.h"

namespace yol::compiler {

// A code page 437 text as a quoted UTF-8 string the lexer reads back exactly.
std::string Quoted(std::string_view cp437);

// A word the lexer reads back as this same word: no blanks, quotes, "=",
// braces or control characters, not a number, not beginning with "#".
bool IsBareWord(std::string_view cp437);

// The word bare when it may be, quoted otherwise.
std::string WordOrQuoted(std::string_view cp437);

// The lines of a text block (without the braces), each indented: flowing
// paragraphs where wrapping the words gives the lines back, otherwise one
// source line per line.
std::vector<std::string> TextBlockLines(const std::vector<std::string>& lines);

// The names a source gives to numbers.
struct SourceNames {
  std::map<int, std::string> things;  // rooms, nouns and creatures
  std::map<int, std::string> messages;
  std::map<int, std::string> questions;
  std::map<int, std::string> verbs;  // the game's own verbs (56 to 105) by their first word
  // A room, noun or creature by its name; carried and worn; else the number.
  std::string Thing(int value) const;
  // A token's parameter by the name of its kind, or the number.
  std::string Param(ParameterKind kind, int value) const;
};

// Hands out unique symbol names made from a thing's words.
class NameMaker {
 public:
  std::string Make(std::string_view cp437, std::string_view fallback);

 private:
  std::set<std::string> used_;
};

}  // namespace yol::compiler
