// The metacommands of a compiled game as the command blocks of a source.
#pragma once

#include <ostream>

#include "compiler/source_writer.h"
#include "format/compiled_game.h"

namespace yol::compiler {

void WriteCommandSource(std::ostream& out, const CompiledGame& game, const SourceNames& names);

}  // namespace yol::compiler
