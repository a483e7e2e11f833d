// The language's tables as the reference prints them: tokens, verbs, the
// fields of rooms, nouns and creatures, and the warnings, each a Markdown
// table drawn from the tables the compiler itself reads (`qlnmake --tokens`,
// `--verbs`, `--fields`, `--warnings`).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace yol::compiler {

struct FieldDoc {
  std::string_view block;  // "room", "noun" or "creature"
  std::string_view names;  // the keyword, or several joined by ", "
  std::string_view value;  // what it takes
  std::string_view given;  // its value when the block leaves it out
  std::string_view meaning;
};

const std::vector<FieldDoc>& FieldDocs();

std::string TokenReference();
std::string VerbReference();
std::string FieldReference();
std::string WarningReference();

}  // namespace yol::compiler
