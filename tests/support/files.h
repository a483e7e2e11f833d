// Whole files read and written byte for byte, and one line of them changed,
// for tests that look into the files the player writes or spoil the files a
// game is played from.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace yol::testing {

// The file's bytes; empty when it cannot be read.
std::string ReadBytes(const std::filesystem::path& path);
// Writes the file afresh with exactly these bytes.
void WriteBytes(const std::filesystem::path& path, std::string_view bytes);
// Lines of "\r\n"-ended text, as the game files and saved games hold them,
// with line `line` (from 1) replaced by `replacement`.
std::string WithLineReplaced(std::string text, int line, std::string_view replacement);
// The same done to a file in place.
void ReplaceLine(const std::filesystem::path& path, int line, std::string_view replacement);

}  // namespace yol::testing
