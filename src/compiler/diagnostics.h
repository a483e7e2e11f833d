// Errors and warnings found in a game source, each at a line and column,
// collected so that one run reports every one of them. Errors stop the
// compile; warnings point at what compiles but will not play as meant.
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
  void Warning(SourcePosition at, std::string message) { warnings_.push_back({at, std::move(message)}); }
  // No errors (warnings may stand).
  bool Empty() const { return errors_.empty(); }
  bool HasWarnings() const { return !warnings_.empty(); }
  // Errors at or after this count were found at the statement being read.
  std::size_t ErrorCount() const { return errors_.size(); }
  // In the order of the source: by line, then column, then as found.
  std::vector<Diagnostic> Sorted() const;
  std::vector<Diagnostic> SortedWarnings() const;
  // "file:line:column: message" lines.
  std::string Format(const std::string& file_name) const;
  // "file:line:column: warning: message" lines.
  std::string FormatWarnings(const std::string& file_name) const;

 private:
  std::vector<Diagnostic> errors_;
  std::vector<Diagnostic> warnings_;
};

}  // namespace yol::compiler
