/*
 * Lays a parsed text out as description lines. Flowing words gather in a paragraph, which is
 * wrapped and emptied whenever a blank, verbatim or quoted line, or the end of the text, is
 * reached. Every line put out has its source position at the same index in a second list, which
 * the final length check uses for its errors.
 */
#include "compiler/text_layout.h"

#include <algorithm>

namespace yol::compiler {

std::vector<std::string> WrapWords(const std::vector<std::string>& words, std::size_t width) {
  std::vector<std::string> lines;
  std::string line;
  for (const auto& word : words) {
    // The 1 is the blank between words: at width 79 a line of 75 takes a word of 3 but not one of
    // 4. The test for an empty line keeps an overlong first word from pushing an empty line before
    // it.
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

std::vector<std::string> LayOutText(const std::vector<TextLine>& text, Diagnostics& diagnostics, std::size_t capacity) {
  std::vector<std::string> lines;
  std::vector<SourcePosition> origins;
  std::vector<std::string> paragraph;
  std::vector<SourcePosition> word_origins;  // where each word of the paragraph stands
  const auto flush = [&] {
    std::size_t first_word = 0;
    for (auto& line : WrapWords(paragraph)) {
      origins.push_back(word_origins[first_word]);
      // Words hold no blanks and are joined by single ones, so a line with two blanks used up
      // three words, and the next line begins at the word after them.
      first_word += 1 + static_cast<std::size_t>(std::count(line.begin(), line.end(), ' '));
      lines.push_back(line);
    }
    paragraph.clear();
    word_origins.clear();
  };
  std::size_t blanks = 0;  // empty lines waiting for the next line of text
  for (const auto& line : text) {
    if (line.kind == TextLine::Kind::kBlank) {
      flush();
      ++blanks;
      continue;
    }
    // Blank lines are only counted until more text comes. Before the first text the count is
    // dropped, and after the last nothing puts it out.
    if (!lines.empty() || !paragraph.empty()) {
      if (blanks > 0) flush();
      for (; blanks > 0; --blanks) {
        lines.emplace_back();
        origins.push_back(line.at);
      }
    }
    blanks = 0;
    if (line.kind == TextLine::Kind::kFlow) {
      std::size_t k = 0;
      while (true) {
        k = line.text.find_first_not_of(" \t\n\v\f\r", k);
        if (k == std::string::npos) break;
        // At the last word the search finds no blank and returns npos, which min turns into the
        // end of the line.
        const std::size_t end = std::min(line.text.find_first_of(" \t\n\v\f\r", k), line.text.size());
        paragraph.push_back(line.text.substr(k, end - k));
        word_origins.push_back({line.at.line, line.at.column + static_cast<int>(k)});
        k = end;
      }
      continue;
    }
    flush();
    lines.push_back(line.text);
    origins.push_back(line.at);
  }
  flush();
  for (std::size_t k = 0; k < lines.size(); ++k) {
    if (lines[k].size() > capacity) {
      diagnostics.Error(origins[k], "a line of this text is " + std::to_string(lines[k].size()) +
                                        " characters long; a description line holds 80");
    }
  }
  return lines;
}

}  // namespace yol::compiler
