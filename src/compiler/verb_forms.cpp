#include "compiler/verb_forms.h"

namespace yol::compiler {

// The word must already be in capitals, as the comparison is exact. Phrases are passed over, so
// "TAKE" gives "GET" while "PICK UP" gives an empty view, as does an unknown word.
std::string_view BuiltInVerbFor(std::string_view upper_word) {
  for (const auto& f : BuiltInVerbForms()) {
    if (f.typed == upper_word && f.typed.find(' ') == std::string_view::npos) return f.verb;
  }
  return {};
}

}  // namespace yol::compiler
