#include "compiler/diagnostics.h"

#include <algorithm>

namespace yol::compiler {

std::vector<Diagnostic> Diagnostics::Sorted() const {
  std::vector<Diagnostic> sorted = errors_;
  std::stable_sort(sorted.begin(), sorted.end(), [](const Diagnostic& a, const Diagnostic& b) {
    return a.at.line != b.at.line ? a.at.line < b.at.line : a.at.column < b.at.column;
  });
  return sorted;
}

std::string Diagnostics::Format(const std::string& file_name) const {
  std::string out;
  for (const auto& d : Sorted()) {
    out += file_name + ":" + std::to_string(d.at.line) + ":" + std::to_string(d.at.column) + ": " + d.message + "\n";
  }
  return out;
}

}  // namespace yol::compiler
