// Messages about files and names that came from elsewhere (a game's source,
// a typed name, the environment) are shown on a terminal: what they quote
// must never act on it.
#pragma once

#include <string>
#include <string_view>

namespace yol {

// The UTF-8 text with every control character (bytes 0 to 31 and 127, and
// the C1 controls U+0080 to U+009F) and every byte that is not part of a
// well-formed UTF-8 character written as \xHH, so that it shows as what it
// is and never as an escape sequence, a title or a colour.
std::string QuoteControlBytes(std::string_view text);

}  // namespace yol
