#include "narration/descriptions.h"

#include <string>

#include "console/output.h"
#include "narration/room_description.h"
#include "parser/nouns.h"
#include "text/words.h"
#include "world/placement.h"

namespace yol {
namespace {

// Replaces "#VAR" d "#" (or "#CTR" d "#") by the value of entry d. Each pass
// consumes the character after the first marker; a marker at the very end of
// the line consumes nothing, so that pass removes the marker itself and the
// loop always ends.
LineText SubstituteNumbers(LineText line, std::string_view marker, const std::array<Int16, 26>& values) {
  if (line.view().find(marker) == std::string_view::npos) return line;  // most lines hold none
  std::string closing = std::string(marker) + "#";
  while (true) {
    std::string text = line.str();
    const auto p = text.find(marker);
    if (p == std::string::npos) return line;
    const std::size_t after = p + marker.size();
    if (after >= text.size()) {
      text.erase(p, marker.size());  // nothing follows the marker: drop it
      line = LineText::Cut(text);
      continue;
    }
    const char c = text[after];
    text.erase(after, 1);
    line = LineText::Cut(text);
    if (c >= '0' && c <= '9') line = ReplaceAll(closing, std::to_string(values[c - '0']), line);
  }
}

}  // namespace

LineText SubstituteMarkers(Game& game, LineText line) {
  line = SubstituteNumbers(line, "#VAR", game.world.variables);
  line = SubstituteNumbers(line, "#CTR", game.world.counters);
  if (line.view().find('$') != std::string_view::npos) {
    const ParsedCommand& command = game.parser.command;
    const ObjectNumber n = ResolveNoun(game, command.noun);
    line = ReplaceAll("$ADJECTIVE$", DisplayAdjective(game, n), line, true);
    line = ReplaceAll("$PREPOSITION$", command.preposition, line, true);
    line = ReplaceAll("$NOUN$", command.noun, line, true);
    line = ReplaceAll("$VERB$", game.parser.typedVerb, line, true);
    line = ReplaceAll("$OBJECT$", command.object, line, true);
    line = ReplaceAll("$NAME$", game.parser.addressedName, line, false);
  }
  return line;
}

void ShowDescription(Game& game, std::string_view kind, int number) {
  const DescriptionRange range = DescriptionFor(game, kind, number);
  if (range.start <= 0) {
    if (IsNoun(game, number)) {
      WriteLine(game, NounAt(game, number).shortDescription);
    } else if (IsCreature(game, number)) {
      WriteLine(game, CreatureAt(game, number).shortDescription);
    } else {
      WriteLine(game, "Sorry, I can't describe that.");
    }
  } else {
    for (int k = 0; k < range.count; ++k) {
      PageBeforeLine(game);
      const LineText line = game.descriptionFile->Read(range.start + k, range.count - k);
      WriteLine(game, SubstituteMarkers(game, line));
      ++game.console.linesSincePause;
    }
  }
  if (IsNoun(game, number) && NounAt(game, number).open) ListContents(game, number, 2);
}

}  // namespace yol
