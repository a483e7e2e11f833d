/*
 * Reads and writes whole files in binary mode, so that "\r\n" stays as it is, and replaces single
 * lines through a copy in memory.
 */
#include "support/files.h"

#include <fstream>
#include <iterator>

namespace yol::testing {

std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
  // The temporary stream closes when the statement ends, so the bytes can be read back at once.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string WithLineReplaced(std::string text, int line, std::string_view replacement) {
  std::size_t at = 0;
  for (int i = 1; i < line; ++i) at = text.find("\r\n", at) + 2;
  text.replace(at, text.find("\r\n", at) - at, replacement);
  return text;
}

void ReplaceLine(const std::filesystem::path& path, int line, std::string_view replacement) {
  WriteBytes(path, WithLineReplaced(ReadBytes(path), line, replacement));
}

}  // namespace yol::testing
