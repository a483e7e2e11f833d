#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "console/colours.h"
#include "parser/prepare_line.h"
#include "support/scripted_terminal.h"
#include "support/test_services.h"

namespace yol {
namespace {

// The five settings in the order text, input, background, status text,
// status background.
struct Five {
  // ColourSettings is initialised in another order, with the background before the input colour:
  // {3, 0, 14, 4, 7} there is {3, 14, 0, 4, 7} here. SettingsOf copies by field name to bridge the
  // two.
  int text, input, background, statusText, statusBackground;
  bool operator==(const Five&) const = default;
};

Five SettingsOf(const Game& game) {
  const ColourSettings& c = game.console.colours;
  return {c.textColour, c.inputColour, c.backgroundColour, c.statusTextColour, c.statusBackgroundColour};
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Five;
// without it a failure would show raw bytes.
void PrintTo(const Five& f, std::ostream* os) {
  *os << f.text << ' ' << f.input << ' ' << f.background << ' ' << f.statusText << ' ' << f.statusBackground;
}

// Equal to the settings each case starts from, so lines that change nothing expect it as well.
constexpr Five kDefault{3, 14, 0, 4, 7};
constexpr Five kMono{7, 15, 0, 0, 7};

struct ColourCase {
  // Also becomes part of the test's name, so it may hold only letters, digits and underscores.
  const char* name;
  bool monochrome;
  const char* typed;  // the command line as typed, cleaned before use
  Five expected;
};

class ApplyColoursCases : public ::testing::TestWithParam<ColourCase> {};

TEST_P(ApplyColoursCases, SetsTheFiveSettingsAndClearsTheWindow) {
  const ColourCase& c = GetParam();
  ScriptedTerminal terminal;
  terminal.SetMonochrome(c.monochrome);
  testing::TestServices services;
  auto game = services.NewGame(terminal);
  game->console.colours = {3, 0, 14, 4, 7};  // the colour defaults, on either display
  ApplyColours(*game, CleanUpLine(LineText::Cut(c.typed)));
  EXPECT_EQ(SettingsOf(*game), c.expected);
  EXPECT_EQ(terminal.windowClears(), 1);
}

// Names fill text, input, background, status text and status background in turn, and unnamed
// settings keep their value. Backgrounds are reduced modulo 8: WHITE is 15 and gives 7,
// LIGHTMAGENTA is 13 and gives 5. In "WHITE, BLUE" the comma turns into AND, which ends the
// reading, so the input colour stays 14.
INSTANTIATE_TEST_SUITE_P(
    Lines, ApplyColoursCases,
    ::testing::Values(
        ColourCase{"FiveNames", false, "COLORS WHITE BLUE BLACK YELLOW GREEN", {15, 1, 0, 14, 2}},
        ColourCase{"BackgroundsAreModulo8", false, "COLORS YELLOW RED WHITE", {14, 4, 7, 4, 7}},
        ColourCase{"StatusBackgroundModulo8", false, "COLORS CYAN CYAN BLUE LIGHTRED LIGHTMAGENTA", {3, 3, 1, 12, 5}},
        ColourCase{"CommaBecomesAndWhichIsNoColour", false, "COLORS WHITE, BLUE", {15, 14, 0, 4, 7}},
        ColourCase{"UnknownNameChangesNothing", false, "COLORS PINK", kDefault},
        ColourCase{"ReadingStopsAtTheFirstUnknownWord", false, "COLORS RED GREEN PINK BLUE", {4, 2, 0, 4, 7}},
        ColourCase{"NoNames", false, "COLORS", kDefault},
        ColourCase{"NamesAreWholeWords", false, "COLORS REDDISH LIGHT", kDefault},
        ColourCase{"MonoOnAColourDisplay", false, "COLORS MONO", kMono},
        ColourCase{"MonoAnywhereInTheLine", false, "COLORS RED MONOCHROME", kMono},
        ColourCase{"DefaultOnAColourDisplay", false, "COLORS DEFAULT", kDefault},
        ColourCase{"DefaultOnAMonochromeDisplay", true, "COLORS DEFAULT", kMono},
        ColourCase{"DefaultWinsOverNames", false, "COLORS WHITE BLUE DEFAULT", kDefault},
        ColourCase{"NamesOnAMonochromeDisplayStillChangeTheSettings", true, "COLORS WHITE BLUE", {15, 1, 0, 4, 7}},
        ColourCase{"TitleFileColourLine", false, "COLOR LIGHTGREEN WHITE BLUE", {10, 15, 1, 4, 7}}),
    [](const ::testing::TestParamInfo<ColourCase>& param_info) { return std::string(param_info.param.name); });

TEST(ColourNumber, NamesTheSixteenColours) {
  const char* names[] = {"BLACK",    "BLUE",      "GREEN",      "CYAN",      "RED",      "MAGENTA",
                         "BROWN",    "LIGHTGRAY", "DARKGRAY",   "LIGHTBLUE", "LIGHTGREEN", "LIGHTCYAN",
                         "LIGHTRED", "LIGHTMAGENTA", "YELLOW",  "WHITE"};
  for (int i = 0; i < 16; ++i) EXPECT_EQ(ColourNumber(names[i]), i) << names[i];
  // The match is exact: case, spelling and a trailing blank all count, and anything else gives -1.
  for (const char* other : {"", "black", "GREY", "LIGHTGREY", "WHITE "}) EXPECT_EQ(ColourNumber(other), -1) << other;
}

// What each pair shows: the settings on a colour display, the fixed
// monochrome attributes on a monochrome one, whatever the settings say.
TEST(ColourPairs, MonochromeDisplayUsesFixedAttributes) {
  struct Row {
    bool monochrome;
    TextColours text, input, status;
  };
  const Row rows[] = {
      {false, {15, 1}, {2, 1}, {14, 5}},
      {true, {7, 0}, {15, 0}, {0, 7}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.monochrome ? "monochrome" : "colour");
    ScriptedTerminal terminal;
    terminal.SetMonochrome(row.monochrome);
    testing::TestServices services;
    auto game = services.NewGame(terminal);
    game->console.colours = {15, 1, 2, 14, 5};
    const auto check = [&](void (*use)(Game&), TextColours expected) {
      use(*game);
      EXPECT_EQ(terminal.colours().foreground, expected.foreground);
      EXPECT_EQ(terminal.colours().background, expected.background);
    };
    check(UseTextColours, row.text);
    check(UseInputColours, row.input);
    EXPECT_EQ(StatusPair(*game).foreground, row.status.foreground);
    EXPECT_EQ(StatusPair(*game).background, row.status.background);
  }
}

}  // namespace
}  // namespace yol
