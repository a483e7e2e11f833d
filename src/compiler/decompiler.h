// qlndump's library: a compiled game written back as a source that qlnmake
// compiles to the same bytes.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "format/compiled_game.h"

namespace yol::compiler {

struct DecompileInput {
  const CompiledGame* game = nullptr;
  std::string baseName;
  std::optional<std::vector<std::string>> title;         // NAME.TTL lines, code page 437
  std::optional<std::vector<std::string>> instructions;  // NAME.INS lines, code page 437
};

// The source, in UTF-8. Texts are written as flowing paragraphs where
// wrapping gives them back exactly and line by line otherwise; a game whose
// description file or index was not laid out the way qlnmake lays them out
// gets its lines and index written out explicitly.
std::string DecompileSource(const DecompileInput& input);

// The room graph as Graphviz DOT: rooms, exits, special moves, and where
// the nouns and creatures start.
std::string RoomMap(const CompiledGame& game, const std::string& base_name);

}  // namespace yol::compiler
