#include "compiler/diagnostics.h"

#include <algorithm>

namespace yol::compiler {
namespace {

std::vector<Diagnostic> InSourceOrder(std::vector<Diagnostic> list) {
  std::stable_sort(list.begin(), list.end(), [](const Diagnostic& a, const Diagnostic& b) {
    return a.at.line != b.at.line ? a.at.line < b.at.line : a.at.column < b.at.column;
  });
  return list;
}

std::string Lines(const std::vector<Diagnostic>& list, const std::string& file_name, const char* prefix) {
  std::string out;
  for (const auto& d : list) {
    out += file_name + ":" + std::to_string(d.at.line) + ":" + std::to_string(d.at.column) + ": " + prefix +
           d.message + "\n";
  }
  return out;
}

}  // namespace

std::vector<Diagnostic> Diagnostics::Sorted() const { return InSourceOrder(errors_); }

std::vector<Diagnostic> Diagnostics::SortedWarnings() const { return InSourceOrder(warnings_); }

std::string Diagnostics::Format(const std::string& file_name) const { return Lines(Sorted(), file_name, ""); }

std::string Diagnostics::FormatWarnings(const std::string& file_name) const {
  return Lines(SortedWarnings(), file_name, "warning: ");
}

}  // namespace yol::compiler
