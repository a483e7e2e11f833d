#include "control/text_file.h"

namespace yol {

TextFileReader::TextFileReader(std::unique_ptr<ReadableFile> file) : file_(std::move(file)), ended_(!file_) {}

int TextFileReader::Peek() {
  if (at_ == buffer_.size() && !ended_) {
    buffer_.resize(4096);
    const long long n = file_->ReadAt(offset_, buffer_.data(), buffer_.size());
    buffer_.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    at_ = 0;
    offset_ += buffer_.size();
    ended_ = n <= 0;
  }
  return at_ < buffer_.size() ? static_cast<unsigned char>(buffer_[at_]) : -1;
}

int TextFileReader::Get() {
  const int c = Peek();
  if (c >= 0) ++at_;
  return c;
}

bool TextFileReader::Next(LineText& line) {
  if (AtEnd()) return false;
  std::string text;
  for (int c = Get(); c >= 0; c = Get()) {
    if (++read_ > kMaxBytes) break;
    if (c == '\n') break;
    if (text.size() <= LineText::kCapacity) text.push_back(static_cast<char>(c));  // one more for a CR
  }
  if (!text.empty() && text.back() == '\r') text.pop_back();
  line = text;
  return true;
}

bool TextFileReader::AtEnd() { return read_ > kMaxBytes || Peek() < 0; }

}  // namespace yol
