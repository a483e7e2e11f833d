#include "narration/descriptions.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string>

#include "console/output.h"
#include "narration/room_description.h"
#include "parser/nouns.h"
#include "platform/terminal.h"
#include "text/words.h"
#include "world/placement.h"

namespace yol {
namespace {

// Replaces "#VAR" d "#" (or "#CTR" d "#") by the value of entry d. Each pass
// consumes the character after the first marker; a marker at the very end of
// the line consumes nothing, so that pass removes the marker itself and the
// loop always ends. Worked without the heap: a room's description may hold
// the markers on every turn.
LineText SubstituteNumbers(LineText line, std::string_view marker, const std::array<Int16, 26>& values) {
  if (line.view().find(marker) == std::string_view::npos) return line;  // most lines hold none
  std::array<char, 8> closing_chars{};
  const std::size_t closing_size = std::min(marker.size(), closing_chars.size() - 1);
  std::copy_n(marker.data(), closing_size, closing_chars.data());
  closing_chars[closing_size] = '#';
  const std::string_view closing(closing_chars.data(), closing_size + 1);
  while (true) {
    const std::string_view text = line.view();
    const auto p = text.find(marker);
    if (p == std::string_view::npos) return line;
    const std::size_t after = p + marker.size();
    if (after >= text.size()) {  // nothing follows the marker: drop it
      line = LineText::Cut(text.substr(0, p));
      continue;
    }
    const char c = text[after];
    std::array<char, LineText::kCapacity> rest{};
    std::copy_n(text.data(), after, rest.data());
    std::copy(text.begin() + static_cast<std::ptrdiff_t>(after) + 1, text.end(),
              rest.data() + static_cast<std::ptrdiff_t>(after));
    line = LineText::Cut(std::string_view(rest.data(), text.size() - 1));
    if (c >= '0' && c <= '9') {
      std::array<char, 8> digits{};
      const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), values[c - '0']);
      line = ReplaceAll(closing, std::string_view(digits.data(), static_cast<std::size_t>(written.ptr - digits.data())),
                        line);
    }
  }
}

// The $...$ markers, in the order they are replaced.
enum Marker { kAdjective, kPreposition, kNoun, kVerb, kObject, kName, kMarkers };
constexpr std::array<std::string_view, kMarkers> kMarkerTexts = {"$ADJECTIVE$", "$PREPOSITION$", "$NOUN$",
                                                                 "$VERB$",      "$OBJECT$",      "$NAME$"};

// The markers the text holds, a bit each: found in one pass over its "$"s,
// each told by the letter after it.
unsigned MarkersIn(std::string_view text) {
  unsigned found = 0;
  for (auto at = text.find('$'); at != std::string_view::npos; at = text.find('$', at + 1)) {
    if (at + 1 >= text.size()) break;
    const auto fits = [&](Marker m) {
      const std::string_view marker = kMarkerTexts[m];
      if (text.size() - at >= marker.size() && SameWord(text.substr(at, marker.size()), marker)) found |= 1u << m;
    };
    switch (text[at + 1]) {
      case 'A':
        fits(kAdjective);
        break;
      case 'P':
        fits(kPreposition);
        break;
      case 'N':
        fits(kNoun);
        fits(kName);
        break;
      case 'V':
        fits(kVerb);
        break;
      case 'O':
        fits(kObject);
        break;
      default:
        break;
    }
  }
  return found;
}

// The longest line of the game's texts, worked out once. The description
// file is read up to a limit, far past any game the kit makes, and at most
// the line capacity counts.
int TextWidth(Game& game) {
  int& width = game.console.textWidth;
  if (width > 0) return width;
  constexpr int kMostRecordsRead = 1 << 16;
  const int records = std::min(game.descriptionFile->RecordCount(), kMostRecordsRead);
  width = 1;
  for (int r = 0; r < records && width < static_cast<int>(LineText::kCapacity); ++r) {
    const LineText line = game.descriptionFile->Read(r, records - r);
    const std::size_t end = line.view().find_last_not_of(' ');
    if (end != std::string_view::npos) width = std::max(width, static_cast<int>(end + 1));
  }
  return width;
}

// True when the line end after `line` only marks the margin: the line was
// filled (the first word of the next line would not have fitted on it
// within the game's width) and the next line goes on with a word, not a
// blank. Told from the lines as the author laid them out, before markers
// are replaced.
bool EndsSoftly(std::string_view line, std::string_view next, int width) {
  const std::size_t end = line.find_last_not_of(' ');
  if (end == std::string_view::npos || next.empty() || next.front() == ' ') return false;
  const std::size_t word = std::min(next.find(' '), next.size());
  return end + 1 + 1 + word > static_cast<std::size_t>(width);
}

}  // namespace

LineText SubstituteMarkers(Game& game, LineText line) {
  if (line.view().find('#') != std::string_view::npos) {
    line = SubstituteNumbers(line, "#VAR", game.world.variables);
    line = SubstituteNumbers(line, "#CTR", game.world.counters);
  }
  // Each marker the line holds in turn, as the replacements before it left
  // the line. A replacement can only make a marker that was not there out
  // of the "$"s and capitals it puts in, or by joining the text around it
  // when it is empty; a marker it pushed past the cut is looked for in vain.
  unsigned present = MarkersIn(line);
  const ParsedCommand& command = game.parser.command;
  const auto replace = [&](Marker m, std::string_view by, bool lower) {
    if ((present & (1u << m)) == 0) return;
    line = ReplaceAll(kMarkerTexts[m], by, line, lower);
    if (!lower || by.empty() || by.find('$') != std::string_view::npos) present = MarkersIn(line);
  };
  // Working out the noun passes over every thing: only the adjective needs it.
  if ((present & (1u << kAdjective)) != 0) {
    replace(kAdjective, DisplayAdjective(game, ResolveNoun(game, command.noun)), true);
  }
  replace(kPreposition, command.preposition, true);
  replace(kNoun, command.noun, true);
  replace(kVerb, game.parser.typedVerb, true);
  replace(kObject, command.object, true);
  replace(kName, game.parser.addressedName, false);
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
    const bool joins = game.platform.terminal->JoinsParagraphs();
    LineText line = game.descriptionFile->Read(range.start, range.count);
    for (int k = 0; k < range.count; ++k) {
      PageBeforeLine(game);
      LineText next;
      if (k + 1 < range.count) next = game.descriptionFile->Read(range.start + k + 1, range.count - k - 1);
      const LineText shown = SubstituteMarkers(game, line);
      ++game.console.linesSincePause;
      // A pause before the next line breaks the paragraph.
      const bool pause_next = game.console.linesSincePause > PageLimit(game) && !game.options.noPause;
      if (joins && k + 1 < range.count && !pause_next && EndsSoftly(line.view(), next.view(), TextWidth(game))) {
        Write(game, shown.view());
        WriteSoftLineEnd(game);
      } else {
        WriteLine(game, shown);
      }
      line = next;
    }
  }
  if (IsNoun(game, number) && NounAt(game, number).open) ListContents(game, number, 2);
}

}  // namespace yol
