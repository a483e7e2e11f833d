#include "compiler/compiler.h"

#include <fstream>
#include <system_error>

#include "compiler/compilation.h"
#include "compiler/folder_files.h"
#include "compiler/lexer.h"
#include "format/format_error.h"

namespace yol::compiler {

CompileResult CompileSource(std::string_view source, const std::string& default_base_name) {
  CompileResult result;
  result.baseName = UpperAscii(default_base_name);
  Compilation c(result.diagnostics);
  c.result = &result;
  if (source.substr(0, 3) == "\xEF\xBB\xBF") source.remove_prefix(3);  // a byte order mark
  if (const auto at = FirstMalformedUtf8(source)) {
    // Every character past ASCII of such a file would be one more error.
    result.diagnostics.Error(*at, "the file is not UTF-8 from here on: save the file as UTF-8");
    return result;
  }
  const auto statements = ParseStatements(source, result.diagnostics);
  DeclareSymbols(c, statements);
  BuildWorld(c, statements);
  BuildCommands(c, statements);
  FinishHeader(c);
  c.ExplainUnknownNames();
  if (result.Ok()) {
    CheckForWarnings(c, statements);
    CheckTheWholeGame(c, statements);
  }
  return result;
}

std::string Summary(const CompileResult& result) {
  const CompiledGame& g = result.game;
  int rooms = 0, nouns = 0, creatures = 0, points = 0;
  for (const auto& r : g.rooms) {
    // Records named "none" are neither counted nor scored.
    if (r.name == "none") continue;
    ++rooms;
    points += r.points;
  }
  for (const auto& n : g.nouns) {
    if (n.name == "none") continue;
    ++nouns;
    points += n.points;
  }
  for (const auto& k : g.creatures) {
    if (k.name == "none") continue;
    ++creatures;
    points += k.points;
  }
  // A maximum score set in the header wins over the sum of points; at 0 or below the sum is shown.
  const int possible = g.header.maxScore > 0 ? g.header.maxScore : static_cast<Int16>(points);
  const auto count = [](int n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
  };
  return result.baseName + ": " + count(rooms, "room", "rooms") + ", " + count(nouns, "noun", "nouns") + ", " +
         count(creatures, "creature", "creatures") + ", " +
         count(static_cast<int>(g.commands.size()), "metacommand", "metacommands") + ", a possible score of " +
         std::to_string(possible);
}

namespace {

// The last line gets its line end too, and an empty list makes an empty file.
std::string TextFile(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& line : lines) out += line + "\r\n";
  return out;
}

}  // namespace

void WriteGameFiles(const CompileResult& result, const std::filesystem::path& directory) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::create_directories(directory, ec);
  // Staging lies inside the target directory, so the later renames need not cross file systems.
  const fs::path staging = directory / (".qlnmake-" + result.baseName);
  // A directory left by an interrupted run must go first: create_directory returns false for one
  // that exists, which would count as a failure below.
  fs::remove_all(staging, ec);
  if (!fs::create_directory(staging, ec)) {
    throw FormatError(directory.string(), "cannot be written: " + ec.message());
  }
  try {
    WriteCompiledGame(result.game, staging, result.baseName);
    const auto write_text = [&](const std::optional<std::vector<std::string>>& lines, const std::string& ext) {
      if (!lines) return;
      const fs::path path = staging / (result.baseName + "." + ext);
      // Binary mode keeps the "\r\n" from being translated again on Windows.
      std::ofstream out(path, std::ios::binary | std::ios::trunc);
      const std::string text = TextFile(*lines);
      out.write(text.data(), static_cast<std::streamsize>(text.size()));
      if (!out) throw FormatError(path.filename().string(), "cannot be written");
    };
    write_text(result.title, "TTL");
    write_text(result.instructions, "INS");
  } catch (...) {
    // Up to here only staging was written, so removing it leaves the files of an earlier
    // compilation as they were.
    fs::remove_all(staging, ec);
    throw;
  }
  // A name held by something that is not a file (a directory) would stop
  // the renames halfway, leaving part of a game: nothing moves then.
  for (const auto& entry : fs::directory_iterator(staging)) {
    const fs::path target = directory / entry.path().filename();
    if (fs::exists(target, ec) && !fs::is_regular_file(target, ec)) {
      fs::remove_all(staging, ec);
      throw FormatError(target.string(), "cannot be written: it is not a file");
    }
  }
  // Files of an earlier compilation that this game no longer has would be
  // taken for its own, so they go.
  for (const char* ext : {"DA4", "DA5"}) {
    const fs::path stale = directory / (result.baseName + "." + ext);
    // Runs after the check of the targets, so a refused write does not cost the earlier game its
    // files.
    if (!fs::exists(staging / stale.filename())) fs::remove(stale, ec);
  }
  for (const auto& entry : fs::directory_iterator(staging)) {
    fs::rename(entry.path(), directory / entry.path().filename(), ec);
    if (ec) {
      fs::remove_all(staging, ec);
      throw FormatError((directory / entry.path().filename()).string(), "cannot be written");
    }
  }
  fs::remove_all(staging, ec);
}

}  // namespace yol::compiler
