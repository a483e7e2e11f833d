// The declaration pass: every name gets its number before anything is built,
// so that a name may be used before the statement that gives it.
#include <array>

#include "compiler/compilation.h"

namespace yol::compiler {
namespace {

constexpr std::array<std::pair<std::string_view, SymbolKind>, 8> kDeclaring = {{
    {"room", SymbolKind::kRoom},
    {"noun", SymbolKind::kNoun},
    {"creature", SymbolKind::kCreature},
    {"message", SymbolKind::kMessage},
    {"question", SymbolKind::kQuestion},
    {"flag", SymbolKind::kFlag},
    {"counter", SymbolKind::kCounter},
    {"variable", SymbolKind::kVariable},
}};

}  // namespace

void DeclareSymbols(Compilation& c, const std::vector<Statement>& statements) {
  int verbs = 0;
  for (const auto& s : statements) {
    const std::string key = LowerAscii(s.keyword.text);
    if (key == "lines") {
      if (c.overrides.rawLines) c.d.Error(s.at, "a game has one \"lines\" statement");
      c.overrides.rawLines = true;
      if (!s.hasText) c.d.Error(s.at, "\"lines\" is followed by \"{\" and the description lines");
    }
    if (key == "index") c.overrides.rawIndex = true;
    if (key == "room") c.overrides.anyRoom = true;
    if (key == "verb") {
      if (!c.NeedArgs(s, 1)) continue;
      if (StandardVerbNumber(UpperAscii(s.args[0].text)) >= 0) {
        c.d.Error(s.args[0].at, "\"" + s.args[0].text + "\" is a verb of the vocabulary already; give it synonyms");
        continue;
      }
      ++verbs;
      c.Declare(s.args[0], SymbolKind::kVerb, NumberClause(c, s, 0));
    }
    for (const auto& [word, kind] : kDeclaring) {
      if (key != word) continue;
      if (!c.NeedArgs(s, 1)) break;
      const std::size_t refused = c.refusedNames.size();
      const auto declared = c.Declare(s.args[0], kind, NumberClause(c, s, 0));
      if (c.refusedNames.size() > refused) c.refusedNames.back().block = &s;
      if (declared && kind == SymbolKind::kRoom && c.firstRoom == 0) c.firstRoom = *declared;
      if (declared && kind == SymbolKind::kRoom) {
        // "Shown name" after the name, or a name field.
        const std::string name = LowerAscii(s.args[0].text);
        for (const auto& t : s.args) {
          if (t.kind == TokenKind::kString) c.roomsByShownName.emplace(LowerAscii(t.text), std::pair(name, t.text));
        }
        for (const auto& field : s.body) {
          if (field.keyword.Is("name") && !field.args.empty()) {
            std::string shown;
            for (const auto& t : field.args) shown += (shown.empty() ? "" : " ") + t.text;
            c.roomsByShownName.emplace(LowerAscii(shown), std::pair(name, shown));
          }
        }
      }
    }
  }
}

}  // namespace yol::compiler
