// qlndump NAME [--source | --map]: writes a compiled game back as source
// (the default), or its room graph as Graphviz DOT.
#include <filesystem>
#include <iostream>

#include "compiler/decompiler.h"
#include "compiler/folder_files.h"
#include "compiler/statements.h"
#include "format/compiled_game.h"
#include "format/format_error.h"
#include "text/control_bytes.h"

namespace {

// An absent file gives nullopt, which stays distinct from a file that exists but yields no lines.
// SourceLines returns views, so the lines are copied into strings before the text they point into
// goes out of scope.
std::optional<std::vector<std::string>> ReadTextLines(const std::filesystem::path& dir, const std::string& name) {
  const auto path = yol::FindFileIgnoringCase(dir, name);
  if (!path) return std::nullopt;
  const std::string text = yol::ReadWholeFile(*path);
  const std::vector<std::string_view> lines = yol::compiler::SourceLines(text);
  return std::vector<std::string>(lines.begin(), lines.end());
}

const char kHelp[] =
    "Usage: qlndump NAME [--source | --map]\n"
    "Writes the compiled Quillorn game NAME (NAME.DA1 ... NAME.D$$, found whatever\n"
    "the case of their names) to standard output as a game source that qlnmake\n"
    "compiles back to the same files.\n"
    "\n"
    "  --source   write the game's source (the default)\n"
    "  --map      write the rooms and their exits as a Graphviz DOT graph\n"
    "  --help     show this text\n"
    "  --version  show the version\n";

}  // namespace

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  std::string name;
  bool map = false;
  bool usage = argc < 2;
  for (int k = 1; k < argc; ++k) {
    const std::string arg = argv[k];
    if (arg == "--help") {
      std::cout << kHelp;
      return 0;
    }
    if (arg == "--version") {
      std::cout << "qlndump " YOL_VERSION "\n";
      return 0;
    }
    if (arg == "--map") {
      map = true;
    } else if (arg == "--source") {
      map = false;
    } else if (name.empty() && !arg.empty() && arg[0] != '-') {
      name = arg;
    } else {
      usage = true;
    }
  }
  if (usage || name.empty()) {
    std::cerr << "usage: qlndump NAME [--source | --map]  (qlndump --help for more)\n";
    return 2;
  }
  const fs::path path(name);
  const fs::path dir = path.parent_path();
  std::string base = path.filename().string();
  for (char& c : base) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  try {
    const yol::CompiledGame game = yol::ReadCompiledGame(dir, base);
    if (map) {
      std::cout << yol::compiler::RoomMap(game, base);
      return 0;
    }
    yol::compiler::DecompileInput input;
    input.game = &game;
    input.baseName = base;
    input.title = ReadTextLines(dir, base + ".TTL");
    input.instructions = ReadTextLines(dir, base + ".INS");
    std::cout << yol::compiler::DecompileSource(input);
  } catch (const yol::FormatError& e) {
    std::cerr << "qlndump: " << yol::QuoteControlBytes(e.what()) << '\n';
    return 1;
  }
  return 0;
}
