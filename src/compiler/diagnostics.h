// Errors and warnings found in a game source, each at a line and column,
// collected so that one run reports every one of them. Errors stop the
// compile; warnings point at what compiles but will not play as meant. Every
// warning has a name (`unused-flag`) by which an author turns it off
// (-Wno-unused-flag) or makes it an error (-Werror=unused-flag).
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace yol::compiler {

struct SourcePosition {
  int line = 0;
  int column = 0;
};

struct Diagnostic {
  SourcePosition at;
  std::string message;
  std::string_view warning;  // the warning's name; empty for an error
};

struct WarningDoc {
  std::string_view name;
  std::string_view about;  // what it warns of
};

// Every warning the compiler gives, by name.
const std::vector<WarningDoc>& WarningDocs();
bool IsWarningName(std::string_view name);

// What the author asked of the warnings on the command line.
struct WarningSettings {
  std::set<std::string, std::less<>> off;     // -Wno-NAME
  std::set<std::string, std::less<>> errors;  // -Werror=NAME
  bool allErrors = false;                     // -Werror
  bool IsOff(std::string_view name) const { return off.count(name) > 0; }
  bool IsError(std::string_view name) const { return !IsOff(name) && (allErrors || errors.count(name) > 0); }
};

class Diagnostics {
 public:
  void Error(SourcePosition at, std::string message) { errors_.push_back({at, std::move(message), {}}); }
  // `name` is one of WarningDocs().
  void Warning(SourcePosition at, std::string_view name, std::string message) {
    warnings_.push_back({at, std::move(message), name});
  }
  // Error `index` (as ErrorCount() counted before it) follows on from
  // another: it is not shown. Error `index` gets more words.
  void Drop(std::size_t index) { errors_.at(index).message.clear(); }
  void Extend(std::size_t index, const std::string& more) { errors_.at(index).message += more; }
  // Adds everything the other found.
  void Append(const Diagnostics& other) {
    errors_.insert(errors_.end(), other.errors_.begin(), other.errors_.end());
    warnings_.insert(warnings_.end(), other.warnings_.begin(), other.warnings_.end());
  }
  // No errors (warnings may stand).
  bool Empty() const { return errors_.empty(); }
  // Errors at or after this count were found at the statement being read.
  std::size_t ErrorCount() const { return errors_.size(); }
  // In the order of the source: by line, then column, then as found. A line
  // holds one mistake: only the first error found on it is kept, since the
  // others follow on from it.
  std::vector<Diagnostic> Sorted() const;
  std::vector<Diagnostic> SortedWarnings() const;
  // "file:line:column: error: message" lines.
  std::string Format(const std::string& file_name) const;
  // "file:line:column: warning: message [-Wname]" lines.
  std::string FormatWarnings(const std::string& file_name) const;

  // Everything for the author, in the order of the source: each error and
  // each warning not turned off, with the source line it stands on and a
  // caret under its column. Control characters are quoted (\x1B), so that a
  // source never acts on the terminal that shows its mistakes.
  struct Report {
    std::string text;
    int errors = 0;    // warnings made errors included
    int warnings = 0;  // shown as warnings
  };
  Report Render(const std::string& file_name, std::string_view source, const WarningSettings& settings) const;

 private:
  std::vector<Diagnostic> errors_;
  std::vector<Diagnostic> warnings_;
};

}  // namespace yol::compiler
