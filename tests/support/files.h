// Whole files read and written byte for byte, for tests that look into the
// files the player writes or spoil the files a game is played from.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace yol::testing {

// The file's bytes; empty when it cannot be read.
std::string ReadBytes(const std::filesystem::path& path);
// Writes the file afresh with exactly these bytes.
void WriteBytes(const std::filesystem::path& path, std::string_view bytes);
// Puts `text` in place of line `line` (from 1) of a file of "\r\n" lines.
void ReplaceLine(const std::filesystem::path& path, int line, std::string_view text);

}  // namespace yol::testing
