#include "console/colours.h"

#include <array>

#include "platform/terminal.h"
#include "text/words.h"

namespace yol {
namespace {

// The position in the list is the colour's number, so the order must not change.
constexpr std::array<std::string_view, 16> kColourNames = {
    "BLACK", "BLUE", "GREEN", "CYAN", "RED", "MAGENTA", "BROWN", "LIGHTGRAY",
    "DARKGRAY", "LIGHTBLUE", "LIGHTGREEN", "LIGHTCYAN", "LIGHTRED", "LIGHTMAGENTA", "YELLOW", "WHITE",
};

constexpr ColourSettings kDefaultColours{3, 0, 14, 4, 7};
constexpr ColourSettings kMonoColours{7, 0, 15, 0, 7};

bool Monochrome(const Game& game) { return game.platform.terminal->IsMonochrome(); }

}  // namespace

int ColourNumber(std::string_view word) {
  for (std::size_t i = 0; i < kColourNames.size(); ++i) {
    if (kColourNames[i] == word) return static_cast<int>(i);
  }
  return -1;
}

void ApplyColours(Game& game, std::string_view line) {
  ColourSettings& c = game.console.colours;
  // Looked for anywhere in the line and before DEFAULT, so MONO wins when both appear. On a
  // monochrome terminal DEFAULT gives the monochrome set too.
  const bool mono = line.find("MONO") != std::string_view::npos;
  if (mono || line.find("DEFAULT") != std::string_view::npos) {
    c = (mono || Monochrome(game)) ? kMonoColours : kDefaultColours;
  } else {
    // Text, input, background, status text, status background, in that order.
    const std::array<std::pair<Int16*, int>, 5> settings = {{
        {&c.textColour, 16},
        {&c.inputColour, 16},
        {&c.backgroundColour, 8},
        {&c.statusTextColour, 16},
        {&c.statusBackgroundColour, 8},
    }};
    // The first word is dropped before anything is read, as it is the command and not a colour.
    // The first word that is no colour ends the loop: two colours set text and input and leave the
    // other three alone. Backgrounds have only 8 colours, so YELLOW, 14, becomes 14 % 8 = 6,
    // BROWN.
    LineText rest = LineText::Cut(line);
    for (const auto& [setting, modulus] : settings) {
      rest = RestAfterFirstWord(rest);
      const int number = ColourNumber(FirstWord(rest));
      if (number < 0) break;
      *setting = static_cast<Int16>(number % modulus);
    }
  }
  game.platform.terminal->ClearWindow();
}

TextColours TextPair(const Game& game) {
  if (Monochrome(game)) return {7, 0};
  return {game.console.colours.textColour, game.console.colours.backgroundColour};
}

TextColours InputPair(const Game& game) {
  if (Monochrome(game)) return {15, 0};
  return {game.console.colours.inputColour, game.console.colours.backgroundColour};
}

TextColours StatusPair(const Game& game) {
  if (Monochrome(game)) return {0, 7};
  return {game.console.colours.statusTextColour, game.console.colours.statusBackgroundColour};
}

void UseTextColours(Game& game) { game.platform.terminal->SetColours(TextPair(game)); }
void UseInputColours(Game& game) { game.platform.terminal->SetColours(InputPair(game)); }

}  // namespace yol
