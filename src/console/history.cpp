#include "console/history.h"

#include <cstddef>
#include <string>
#include <vector>

#include "format/cp437.h"
#include "platform/disk.h"

namespace yol {
namespace {

constexpr std::size_t kKeptLines = 500;
// A history file larger than this is not one of ours: it is left unread.
constexpr std::size_t kMaxFileBytes = 1 << 20;

// The lines of the file (code page 437, each cut to a line's capacity), or
// none when there is no such file or it cannot be read.
std::vector<std::string> ReadLines(Game& game) {
  std::string contents, reason;
  if (!game.platform.disk->ReadFile(*game.options.historyFile, kMaxFileBytes, contents, reason)) return {};
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < contents.size()) {
    std::size_t end = contents.find('\n', at);
    if (end == std::string::npos) end = contents.size();
    std::string line = Utf8ToCp437(std::string_view(contents).substr(at, end - at));
    at = end + 1;
    bool usable = !line.empty();
    for (const char c : line) usable = usable && static_cast<unsigned char>(c) >= 32 && c != 127;
    if (!usable) continue;
    if (line.size() > LineText::kCapacity) line.resize(LineText::kCapacity);
    lines.push_back(std::move(line));
  }
  return lines;
}

// Adds a line unless it repeats the one before it.
void Add(std::vector<std::string>& lines, const std::string& line) {
  if (lines.empty() || lines.back() != line) lines.push_back(line);
}

}  // namespace

void LoadHistory(Game& game) {
  if (!game.options.historyFile) return;
  std::vector<std::string> lines = ReadLines(game);
  for (const std::string& line : game.console.commandHistory) Add(lines, line);
  auto& history = game.console.commandHistory;
  history.clear();
  const std::size_t first = lines.size() > kKeptLines ? lines.size() - kKeptLines : 0;
  history.assign(lines.begin() + static_cast<std::ptrdiff_t>(first), lines.end());
  game.console.unsavedHistory.clear();
}

void SaveHistory(Game& game) {
  auto& unsaved = game.console.unsavedHistory;
  if (!game.options.historyFile || unsaved.empty()) return;
  std::vector<std::string> lines = ReadLines(game);
  for (const std::string& line : unsaved) Add(lines, line);
  unsaved.clear();
  const std::size_t first = lines.size() > kKeptLines ? lines.size() - kKeptLines : 0;
  std::string contents;
  for (std::size_t i = first; i < lines.size(); ++i) contents += Cp437ToUtf8(lines[i]) + "\n";
  std::string reason;
  game.platform.disk->ReplaceFile(*game.options.historyFile, contents, reason);  // a history is a convenience
}

}  // namespace yol
