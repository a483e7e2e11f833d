// Tables of the fields a block may set: one row a keyword, each row a small
// reader that stores the statement's value into its record field.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "compiler/compilation.h"

namespace yol::compiler {

using FieldReader = std::function<void(const Statement&)>;
using FieldTable = std::vector<std::pair<std::string_view, FieldReader>>;

FieldReader FlagField(Compilation& c, bool& field);
FieldReader SetFlagField(bool& field, bool value);  // a keyword without values
// A number, or a name of the kind (reported with the role when it is not).
FieldReader ValueField(Compilation& c, Int16& field, ParameterKind kind = ParameterKind::kNumber,
                       std::string role = {});
FieldReader TextField(Compilation& c, DescriptionRange& field);
template <std::size_t N>
FieldReader WordField(Compilation& c, FixedText<N>& field, bool upper) {
  return [&c, &field, upper](const Statement& s) { field = FixedText<N>::Cut(c.TextArgs(s, N, upper)); };
}
FieldReader WordListField(Compilation& c, LineText& field);

// Whether a field of a room, noun or creature takes a block of text: the
// description, help, special, push, pull, text, turn and play texts.
bool IsTextField(std::string_view keyword);

// Runs each statement of a block through the table; unknown keywords are
// reported with the keywords the block knows.
void ApplyFields(Compilation& c, const Statement& block, const FieldTable& table);

}  // namespace yol::compiler
