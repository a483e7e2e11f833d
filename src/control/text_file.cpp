#include "control/text_file.h"

#include <utility>

#include "format/readable_file.h"
#include "platform/game_files.h"

namespace yol {

TextFileReader::TextFileReader(const Game& game, const std::filesystem::path& path)
    : text_(ReadPrefix(*OpenOrRefuse(game, path), kMaxBytes, path.filename().string())) {}

TextFileReader::TextFileReader(std::string text) : text_(std::move(text)) {}

std::optional<TextFileReader> TextFileReader::ReadIfThere(const Game& game, std::string_view name) {
  const OpenedGameFile opened = OpenGameFileIfThere(game, name);
  if (opened.file == nullptr) return std::nullopt;
  return TextFileReader(ReadPrefix(*opened.file, kMaxBytes, opened.name));
}

bool TextFileReader::Next(LineText& line) {
  if (AtEnd()) return false;
  std::string text;
  while (at_ < text_.size()) {
    const char c = text_[at_++];
    if (c == '\n') break;
    // Characters past the limit are still consumed, so the next call starts on a new line.
    if (text.size() <= LineText::kCapacity) text.push_back(c);  // one more for a CR
  }
  if (!text.empty() && text.back() == '\r') text.pop_back();
  line = LineText::Cut(text);
  return true;
}

}  // namespace yol
