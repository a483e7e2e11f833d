// qlnmake's library: a game source in, the compiled game out (with its title
// and instructions files), or every error of the source.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "compiler/bibliographic.h"
#include "compiler/diagnostics.h"
#include "compiler/folder_files.h"  // the tools read and write the game files through it
#include "format/compiled_game.h"

namespace yol::compiler {

struct CompileResult {
  CompiledGame game;
  std::string baseName;  // upper case, the name of the game's files
  std::optional<std::vector<std::string>> title;         // NAME.TTL lines, code page 437
  std::optional<std::vector<std::string>> instructions;  // NAME.INS lines, code page 437
  Bibliography bibliography;  // for publishing; not in the compiled files
  Diagnostics diagnostics;
  bool Ok() const { return diagnostics.Empty(); }
};

// Compiles a UTF-8 source. `default_base_name` names the game when the
// source has no "game" statement. The same source always gives the same game.
CompileResult CompileSource(std::string_view source, const std::string& default_base_name);

// One line on what was compiled: "MIRETON: 13 rooms, 20 nouns, 4 creatures,
// 31 metacommands, a possible score of 100".
std::string Summary(const CompileResult& result);

// Writes NAME.DA1 .. NAME.D$$ (and NAME.TTL, NAME.INS) into the directory.
// All files are written beside their final names first and renamed into
// place only when every one was written, so a failure leaves no partial game.
// Throws FormatError when a file cannot be written.
void WriteGameFiles(const CompileResult& result, const std::filesystem::path& directory);

}  // namespace yol::compiler
