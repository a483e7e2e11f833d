// Errors found in a game source, each at a line and column, collected so that
// one run reports every error of the file.
#pragma once

#include <string>
#include <vector>

namespace yol::compiler {

struct SourcePosition {
  int line = 0;
  int column = 0;
};

struct Diagnostic {
  SourcePosition at;
  std::string message;
};

class Diagnostics {
 public:
  void Error(SourcePosition at, std::string message) { errors_.push_back({at, std::move(message)}); }
  bool Empty() const { return errors_.empty(); }
  // In the order of the source: by line, then column, then as found.
  std::vector<Diagnostic> Sorted() const;
  // "file:line:column: message" lines.
  std::string Format(const std::string& file_name) const;

 private:
  std::vector<Diagnostic> errors_;
};

}  // namespace yol::compiler
