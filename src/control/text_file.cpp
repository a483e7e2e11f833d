#include "control/text_file.h"

#include "format/regular_file.h"

namespace yol {

TextFileReader::TextFileReader(const std::filesystem::path& path) : text_(RegularFile(path).ReadPrefix(kMaxBytes)) {}

bool TextFileReader::Next(LineText& line) {
  if (AtEnd()) return false;
  std::string text;
  while (at_ < text_.size()) {
    const char c = text_[at_++];
    if (c == '\n') break;
    if (text.size() <= LineText::kCapacity) text.push_back(c);  // one more for a CR
  }
  if (!text.empty() && text.back() == '\r') text.pop_back();
  line = text;
  return true;
}

}  // namespace yol
