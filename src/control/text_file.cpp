#include "control/text_file.h"

#include <string>

namespace yol {

TextFileReader::TextFileReader(const std::filesystem::path& path) : in_(path, std::ios::binary) {}

bool TextFileReader::Next(LineText& line) {
  if (AtEnd()) return false;
  std::string text;
  for (int c = in_.get(); c != std::char_traits<char>::eof(); c = in_.get()) {
    if (++read_ > kMaxBytes) break;
    if (c == '\n') break;
    if (text.size() <= LineText::kCapacity) text.push_back(static_cast<char>(c));  // one more for a CR
  }
  if (!text.empty() && text.back() == '\r') text.pop_back();
  line = text;
  return true;
}

bool TextFileReader::AtEnd() { return read_ > kMaxBytes || in_.peek() == std::char_traits<char>::eof(); }

}  // namespace yol
