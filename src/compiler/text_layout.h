// Texts into description lines: flowing words are wrapped into lines of at
// most kWrapWidth characters; lines kept as written and quoted lines go
// through unchanged; an empty source line becomes an empty line.
#pragma once

#include <string>
#include <vector>

#include "compiler/diagnostics.h"
#include "compiler/statements.h"

namespace yol::compiler {

// One short of the 80 columns: a full 80-character line followed by a line
// end would leave an empty screen row after it.
inline constexpr std::size_t kWrapWidth = 79;
inline constexpr std::size_t kLineCapacity = 80;

// The words of a paragraph, greedily wrapped; a word longer than a line
// stands on a line of its own.
std::vector<std::string> WrapWords(const std::vector<std::string>& words, std::size_t width = kWrapWidth);

// The lines of a text. Leading and trailing empty lines are dropped; a line
// longer than the capacity (a description line's 80 characters) is an error.
std::vector<std::string> LayOutText(const std::vector<TextLine>& text, Diagnostics& diagnostics,
                                    std::size_t capacity = kLineCapacity);

}  // namespace yol::compiler
