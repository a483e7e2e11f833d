#include "compiler/fields.h"

#include <initializer_list>
#include <utility>

namespace yol::compiler {

FieldReader FlagField(Compilation& c, bool& field) {
  return [&c, &field](const Statement& s) { field = c.FlagArg(s); };
}

FieldReader SetFlagField(bool& field, bool value) {
  return [&field, value](const Statement&) { field = value; };
}

FieldReader ValueField(Compilation& c, Int16& field, ParameterKind kind, std::string role) {
  return [&c, &field, kind, role = std::move(role)](const Statement& s) { field = c.ValueArg(s, 0, kind, role); };
}

FieldReader TextField(Compilation& c, DescriptionRange& field) {
  return [&c, &field](const Statement& s) { field = c.TextValue(s); };
}

FieldReader WordListField(Compilation& c, LineText& field) {
  return [&c, &field](const Statement& s) { field = LineText::Cut(c.WordListArgs(s)); };
}

bool IsTextField(std::string_view keyword) {
  for (const std::string_view text : {"description", "help", "special", "push", "pull", "text", "turn", "play"}) {
    if (keyword == text) return true;
  }
  return false;
}

void ApplyFields(Compilation& c, const Statement& block, const FieldTable& table) {
  for (const auto& s : block.body) {
    const std::string key = LowerAscii(s.keyword.text);
    bool found = false;
    for (const auto& [name, reader] : table) {
      if (name == key) {
        if (s.hasText && !IsTextField(name)) {
          c.d.Error(s.at, "\"" + key + "\" takes no text block");
        }
        reader(s);
        found = true;
        break;
      }
    }
    if (!found) {
      std::vector<std::string> names;
      for (const auto& [name, reader] : table) names.emplace_back(name);
      c.d.Error(s.keyword.at, "a " + LowerAscii(block.keyword.text) + " has no field \"" + s.keyword.text + "\"" +
                                  c.DidYouMean(key, names));
    }
  }
}

}  // namespace yol::compiler
