// The game's bibliographic facts (author, blurb, IFID, first publication,
// genre, cover) as the source states them. They are for publishing the game
// (qlnmake --release) and are not part of the compiled files.
#pragma once

#include <string>
#include <vector>

#include "compiler/diagnostics.h"

namespace yol::compiler {

class Compilation;
struct Statement;

struct Bibliography {
  std::string author;              // UTF-8; empty when not given
  std::vector<std::string> blurb;  // its paragraphs, UTF-8, each one line
  std::string ifid;                // upper case; empty when not given
  std::string firstPublished;      // "YYYY" or "YYYY-MM-DD"
  std::string genre;               // UTF-8
  std::string cover;               // the file name as written, UTF-8
  SourcePosition coverAt;
  std::vector<std::string> stated;  // the statements read, one of each
};

// The statements, by their keywords.
const std::vector<std::string>& BibliographicKeywords();

// Reads one of the statements into the compilation's bibliography; false
// when the statement is not one of them.
bool BuildBibliographic(Compilation& c, const Statement& s);

// Whether a text is an IFID: 8 to 63 characters, each a digit, a capital
// letter or a hyphen.
bool IsIfid(const std::string& text);

}  // namespace yol::compiler
