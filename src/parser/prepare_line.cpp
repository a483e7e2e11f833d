#include "parser/prepare_line.h"

#include <array>
#include <utility>

#include "parser/nouns.h"
#include "text/words.h"

namespace yol {

LineText CleanUpLine(const LineText& line) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 8> kReplacements = {{
      {",", " AND "},
      {";", " AND "},
      {"  ", " "},
      {" AND AND ", " AND "},
      {" AND THEN ", " AND "},
      {" IN TO ", " INTO "},
      {" NEAR BY ", " BY "},
      {" NEXT TO ", " NEAR "},
  }};
  LineText cleaned = line;
  for (const auto& [old_text, new_text] : kReplacements) cleaned = ReplaceAll(old_text, new_text, cleaned);
  return cleaned;
}

LineText TakeAddressee(Game& game, const LineText& line) {
  ParserState& p = game.parser;
  const WordText word = FirstWord(line);
  int addressee = CreatureNumber(game, word);
  if (word == "ANYONE" || word == "ANYBODY") addressee = kAddressAnyone;
  if (word == "EVERYONE" || word == "EVERYBODY") addressee = kAddressEveryone;
  if (addressee == 0) {
    p.addressedName = "";
    p.addressedCreature = 0;
    return line;
  }
  p.addressedCreature = static_cast<ObjectNumber>(addressee);
  std::string name = LowerCase(word);
  if (!name.empty()) name[0] = UpperChar(name[0]);
  p.addressedName = WordText::Cut(name);
  LineText rest = RestAfterFirstWord(line);
  if (FirstWord(rest) == "AND") rest = RestAfterFirstWord(rest);
  return rest;
}

}  // namespace yol
