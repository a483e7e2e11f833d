#include "compiler/text_layout.h"

#include <sstream>

namespace yol::compiler {

std::vector<std::string> WrapWords(const std::vector<std::string>& words, std::size_t width) {
  std::vector<std::string> lines;
  std::string line;
  for (const auto& word : words) {
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      lines.push_back(line);
      line.clear();
    }
    if (!line.empty()) line += ' ';
    line += word;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

std::vector<std::string> LayOutText(const std::vector<TextLine>& text, Diagnostics& diagnostics) {
  std::vector<std::string> lines;
  std::vector<SourcePosition> origins;
  std::vector<std::string> paragraph;
  SourcePosition paragraph_at;
  const auto flush = [&] {
    for (auto& line : WrapWords(paragraph)) {
      lines.push_back(line);
      origins.push_back(paragraph_at);
    }
    paragraph.clear();
  };
  std::size_t blanks = 0;  // empty lines waiting for the next line of text
  for (const auto& line : text) {
    if (line.kind == TextLine::Kind::kBlank) {
      flush();
      ++blanks;
      continue;
    }
    if (!lines.empty() || !paragraph.empty()) {
      if (blanks > 0) flush();
      for (; blanks > 0; --blanks) {
        lines.emplace_back();
        origins.push_back(line.at);
      }
    }
    blanks = 0;
    if (line.kind == TextLine::Kind::kFlow) {
      if (paragraph.empty()) paragraph_at = line.at;
      std::istringstream words(line.text);
      for (std::string word; words >> word;) paragraph.push_back(word);
      continue;
    }
    flush();
    lines.push_back(line.text);
    origins.push_back(line.at);
  }
  flush();
  for (std::size_t k = 0; k < lines.size(); ++k) {
    if (lines[k].size() > kLineCapacity) {
      diagnostics.Error(origins[k], "a line of this text is " + std::to_string(lines[k].size()) +
                                        " characters long; a description line holds 80");
    }
  }
  return lines;
}

}  // namespace yol::compiler
