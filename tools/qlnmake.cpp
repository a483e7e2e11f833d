// qlnmake GAME.qln [-o DIR]: compiles a game source into the game's files,
// by default beside the source.
#include <filesystem>
#include <iostream>

#include "compiler/compiler.h"
#include "format/compiled_game.h"
#include "format/format_error.h"

namespace {

const char kHelp[] =
    "Usage: qlnmake GAME.qln [-o DIR]\n"
    "Compiles the Quillorn game source GAME.qln into the game's files NAME.DA1 ...\n"
    "NAME.DA5, NAME.D$$ and, when the source has them, NAME.TTL and NAME.INS.\n"
    "GAME without an extension means GAME.qln. Errors are reported as\n"
    "file:line:column: message, and then nothing is written.\n"
    "\n"
    "  -o DIR     write the game's files into DIR (default: the source's directory)\n"
    "  --help     show this text\n"
    "  --version  show the version\n";

}  // namespace

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  std::string source_path;
  std::string output;
  for (int k = 1; k < argc; ++k) {
    const std::string arg = argv[k];
    if (arg == "--help") {
      std::cout << kHelp;
      return 0;
    }
    if (arg == "--version") {
      std::cout << "qlnmake " YOL_VERSION "\n";
      return 0;
    }
    if (arg == "-o" && k + 1 < argc) {
      output = argv[++k];
    } else if (source_path.empty() && !arg.empty() && arg[0] != '-') {
      source_path = arg;
    } else {
      source_path.clear();
      break;
    }
  }
  if (source_path.empty()) {
    std::cerr << "usage: qlnmake GAME.qln [-o DIR]  (qlnmake --help for more)\n";
    return 2;
  }
  // The player's hint for a game that is not compiled reads QLNMAKE MIRETON:
  // a name without an extension means NAME.qln, whatever its case.
  if (!fs::exists(source_path) && !fs::path(source_path).has_extension()) {
    const fs::path path(source_path);
    if (auto found = yol::FindFileIgnoringCase(path.parent_path(), path.filename().string() + ".qln")) {
      source_path = found->string();
    }
  }
  std::error_code ec;
  if (fs::is_directory(source_path, ec)) {
    std::cerr << "qlnmake: " << source_path << ": is a directory, not a game source\n";
    return 1;
  }
  try {
    const std::string source = yol::ReadWholeFile(source_path);
    const auto result = yol::compiler::CompileSource(source, fs::path(source_path).stem().string());
    if (!result.Ok()) {
      std::cerr << result.diagnostics.Format(source_path);
      return 1;
    }
    const fs::path dir = output.empty() ? fs::path(source_path).parent_path() : fs::path(output);
    yol::compiler::WriteGameFiles(result, dir.empty() ? fs::path(".") : dir);
  } catch (const yol::FormatError& e) {
    std::cerr << "qlnmake: " << e.what() << '\n';
    return 1;
  } catch (const std::exception& e) {  // a file system that fails under us
    std::cerr << "qlnmake: " << source_path << ": " << e.what() << '\n';
    return 1;
  }
  return 0;
}
