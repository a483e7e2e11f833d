#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "console/colours.h"
#include "console/input.h"
#include "console/output.h"
#include "format/cp437.h"
#include "platform/services.h"
#include "support/recording_services.h"
#include "support/scripted_terminal.h"
#include "support/test_services.h"

namespace yol {
namespace {

// A scripted keyboard that also notes the cursor and colours in force when
// the first key is asked for.
class WatchedTerminal : public ScriptedTerminal {
 public:
  using ScriptedTerminal::ScriptedTerminal;
  std::optional<Key> ReadKey() override {
    if (!asked_) {
      asked_ = true;
      cursorWhileTyping = cursor();
      coloursWhileTyping = colours();
    }
    return ScriptedTerminal::ReadKey();
  }
  CursorShape cursorWhileTyping = CursorShape::kNormal;
  TextColours coloursWhileTyping;

 private:
  bool asked_ = false;
};

struct Keyboard {
  WatchedTerminal terminal;
  testing::TestServices services;
  testing::RecordingPrinter& printer = services.printer;
  std::unique_ptr<Game> game = services.NewGame(terminal);
  explicit Keyboard(std::string keys, bool shortcuts = false, bool echo_upper = true) : terminal(std::move(keys)) {
    game->console.keyShortcutsOn = shortcuts;
    game->console.echoUpperCase = echo_upper;
    ApplyColours(*game, "DEFAULT");
    game->world.lastDescribedRoom = 5;
  }
  std::string Read() { return ReadInputLine(*game, InputKind::kCommand).str(); }
};

// An extended key arrives as two characters, escape and then the scan code as a character. Esc(66)
// is escape and B, Esc(72) is escape and H.
std::string Esc(int scan_code) { return std::string("\x1b") + static_cast<char>(scan_code); }

struct LineCase {
  const char* name;
  std::string keys;
  bool shortcuts;
  std::string line;    // what ReadInputLine returns
  // A typed RETURN is echoed as a carriage return before the line end, giving "\r\r\n"; a shortcut
  // that finishes the line gives just "\r\n".
  std::string screen;  // what the screen was sent, with its control characters
};

class ReadInputLineCases : public ::testing::TestWithParam<LineCase> {};

TEST_P(ReadInputLineCases, ReturnsTheLineAndEchoesTheKeys) {
  const LineCase& c = GetParam();
  Keyboard k(c.keys, c.shortcuts);
  EXPECT_EQ(k.Read(), c.line);
  EXPECT_EQ(k.terminal.screen(), c.screen);
}

// Five more than the 80 characters a line keeps, so the echo and the returned line differ in
// length.
const std::string k85(85, 'x');

// Emptying the line does not erase the screen: after "go", escape and h, the x is all that is
// kept, yet the screen shows GOX. Backspace does erase: four of them take "DROP " down to D, and x
// makes DX. With shortcuts off, escape and the scan code stay as two typed characters, while minus
// and plus still finish the line as UP and DOWN.
INSTANTIATE_TEST_SUITE_P(
    Keys, ReadInputLineCases,
    ::testing::Values(
        LineCase{"LowerCaseIsUpperCased", "look\r", true, "LOOK", "LOOK\r\r\n"},
        LineCase{"OnlyLettersChangeCase", "n0rth's \xa4\r", false, "N0RTH'S \xa4", "N0RTH'S \xa4\r\r\n"},
        LineCase{"FunctionKeyReplacesWhatWasTyped", "abc" + Esc(66), true, "LOOK", "ABCLOOK\r\n"},
        LineCase{"F1ThenAWord", Esc(59) + "lamp\r", true, "GET LAMP", "GET LAMP\r\r\n"},
        LineCase{"UnknownExtendedKeyEmptiesTheLine", "ab" + Esc(133) + "c\r", true, "C", "ABC\r\r\n"},
        LineCase{"CtrlArrowEmptiesTheLine", "ab" + Esc(115) + "\r", true, "", "AB\r\r\n"},
        LineCase{"EscapeThenCapitalHIsNorth", "\x1bH", true, "NORTH", "NORTH\r\n"},
        LineCase{"EscapeThenLowerCaseLetterEmptiesTheLine", "go\x1bhx\r", true, "X", "GOX\r\r\n"},
        LineCase{"MinusIsUp", "ab-", true, "UP", "ABUP\r\n"},
        LineCase{"PlusIsDown", "+", true, "DOWN", "DOWN\r\n"},
        LineCase{"MinusAtAQuestionIsUp", "-", false, "UP", "UP\r\n"},
        LineCase{"PlusAtAQuestionIsDown", "+", false, "DOWN", "DOWN\r\n"},
        LineCase{"F1AtAQuestionTypesItsTwoCharacters", Esc(59) + "\r", false, "\x1b;", "\x1b;\r\r\n"},
        LineCase{"F8AtAQuestionTypesItsTwoCharacters", Esc(66) + "\r", false, "\x1b"
                                                                                "B",
                 "\x1b"
                 "B\r\r\n"},
        LineCase{"BackspaceOnAnEmptyLineDoesNothing", "\b\bab\b\r", false, "A", "AB\b \b\r\r\n"},
        LineCase{"BackspaceAfterAShortcutText", Esc(60) + "\b\b\b\bx\r", true, "DX", "DROP \b \b\b \b\b \b\b \bX\r\r\n"},
        LineCase{"EmptyLine", "\r", true, "", "\r\r\n"},
        LineCase{"The81stCharacterIsEchoedButNotKept", k85 + "\r", false, std::string(80, 'X'),
                 std::string(85, 'X') + "\r\r\n"}),
    [](const ::testing::TestParamInfo<LineCase>& param_info) { return std::string(param_info.param.name); });

// Every extended key of the shortcut table, pressed at the command prompt.
struct ShortcutCase {
  int scanCode;
  const char* key;
  std::string text;
  // True when the key ends the line by itself. The other texts end in a blank and wait for the
  // rest of the command.
  bool finishes;
};

TEST(ReadInputLine, EveryShortcutKey) {
  const std::vector<ShortcutCase> table = {
      {59, "F1", "GET ", false},       {60, "F2", "DROP ", false},     {61, "F3", "EXAMINE ", false},
      {62, "F4", "READ ", false},      {63, "F5", "OPEN ", false},     {64, "F6", "CLOSE ", false},
      {65, "F7", "INVENTORY", true},   {66, "F8", "LOOK", true},       {67, "F9", "SCORE", true},
      {68, "F10", "HELP", true},       {71, "Home", "NORTHWEST", true}, {72, "Up", "NORTH", true},
      {73, "PgUp", "NORTHEAST", true}, {75, "Left", "WEST", true},     {77, "Right", "EAST", true},
      {79, "End", "SOUTHWEST", true},  {80, "Down", "SOUTH", true},    {81, "PgDn", "SOUTHEAST", true},
      {82, "Ins", "ENTER", true},      {83, "Del", "EXIT", true},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.key);
    // A key that does not finish the line is followed by RETURN.
    Keyboard k(Esc(row.scanCode) + "\r", true);
    EXPECT_EQ(k.Read(), row.text);
    EXPECT_EQ(k.terminal.screen(), row.finishes ? row.text + "\r\n" : row.text + "\r\r\n");
  }
  // The scan codes between and around them have no shortcut.
  for (int code : {58, 69, 70, 74, 76, 78, 84}) {
    SCOPED_TRACE(code);
    Keyboard k("a" + Esc(code) + "\r", true);
    EXPECT_EQ(k.Read(), "");
    EXPECT_EQ(k.terminal.screen(), "A\r\r\n");
  }
}

TEST(ReadInputLine, QuestionMarkShowsTheKeyChartAndLooks) {
  for (const bool shortcuts : {true, false}) {
    SCOPED_TRACE(shortcuts ? "at the prompt" : "at a question");
    // No key is left to end the line itself, so the read must return LOOK straight after the
    // pause.
    Keyboard k("ab?\r", shortcuts);  // the RETURN answers the chart's pause
    EXPECT_EQ(k.Read(), "LOOK");
    const std::string& shown = k.terminal.screen();
    // 16 characters are the two typed letters, the 12 of the heading and the line end.
    EXPECT_EQ(shown.substr(0, 16), "ABEXPLAIN KEYS\r\n");  // "?" itself is not echoed
    EXPECT_NE(shown.find("-- Hit <RETURN> to continue --"), std::string::npos);
    EXPECT_EQ(k.game->world.lastDescribedRoom, 0);
  }
}

TEST(ReadInputLine, F5AtAQuestionShowsTheKeyChart) {
  // Its scan code is the code of "?".
  Keyboard k(Esc(63) + "\r", false);
  EXPECT_EQ(k.Read(), "LOOK");
  EXPECT_EQ(k.terminal.screen().substr(0, 15), "\x1b"
                                               "EXPLAIN KEYS\r\n");
}

TEST(ReadInputLine, EchoesAsTypedWithSlashLButHoldsUpperCase) {
  Keyboard k("Look\r", false, /*echo_upper=*/false);
  // Turns on the copy to the printer, which the check on the printer's text depends on.
  StartScripting(*k.game);
  EXPECT_EQ(k.Read(), "LOOK");
  EXPECT_EQ(k.terminal.screen(), "Look\r\r\n");
  EXPECT_EQ(k.printer.All(), "Look\r \r\n");
}

TEST(ReadInputLine, ThePrinterCopyHoldsTheTypedKeys) {
  Keyboard k("lamb\bp\r", true);
  StartScripting(*k.game);
  EXPECT_EQ(k.Read(), "LAMP");
  // The keys, the erasing, then carriage return, blank, carriage return, line feed.
  EXPECT_EQ(k.printer.All(), "LAMB\b \bP\r \r\n");
}

// A console that shows the echo of typed keys between { and }, and notes the
// kinds of the reads begun.
class EchoMarkingTerminal : public ScriptedTerminal {
 public:
  using ScriptedTerminal::ScriptedTerminal;
  // Game text closes an open echo. The closing brace is therefore written late, by the first Write
  // after the echo, and several echoes in a row share one pair of braces.
  void Write(std::string_view text) override {
    if (inEcho_) marked.push_back('}');
    inEcho_ = false;
    marked.append(text);
    ScriptedTerminal::Write(text);
  }
  void WriteInput(std::string_view echo) override {
    if (!inEcho_) marked.push_back('{');
    inEcho_ = true;
    marked.append(echo);
    // Passes the echo on through the base class's Write, so it bypasses the override above, which
    // would close the brace at once.
    ScriptedTerminal::Write(echo);
  }
  void BeginInput(InputKind kind) override { kinds.push_back(kind); }
  std::string marked;
  std::vector<InputKind> kinds;

 private:
  bool inEcho_ = false;
};

TEST(ReadInputLine, MarksTheEchoOfTypedKeysAndSaysWhatItReads) {
  struct EchoCase {
    const char* name;
    std::string keys;
    std::string marked;  // the echo between { and }; the line end after RETURN is game text
  };
  const std::vector<EchoCase> table = {
      {"TypedAndErased", "lamb\bp\r", "{LAMB\b \bP\r}\r\n"},
      {"ShortcutThatFinishes", "ab" + Esc(65), "{ABINVENTORY}\r\n"},
      {"ShortcutThatLeavesTheLineOpen", Esc(59) + "x\r", "{GET X\r}\r\n"},
      {"MinusIsUp", "-", "{UP}\r\n"},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.name);
    EchoMarkingTerminal terminal(row.keys);
    testing::TestServices services;
    const auto owned = services.NewGame(terminal);
    Game& game = *owned;
    game.console.keyShortcutsOn = true;
    ReadInputLine(game, InputKind::kFileName);
    EXPECT_EQ(terminal.marked, row.marked);
    EXPECT_EQ(terminal.kinds, std::vector<InputKind>{InputKind::kFileName});
  }
  // The key chart's pause is a read of its own, inside the line's.
  EchoMarkingTerminal terminal("?\r");
  testing::TestServices services;
  const auto owned = services.NewGame(terminal);
  Game& game = *owned;
  EXPECT_EQ(ReadInputLine(game, InputKind::kYesNo), "LOOK");
  EXPECT_EQ(terminal.kinds, (std::vector<InputKind>{InputKind::kYesNo, InputKind::kReturn}));
  EXPECT_EQ(terminal.marked.find('{'), std::string::npos);
}

TEST(ReadInputLine, TypesInTheInputColoursWithTheBlockCursor) {
  Keyboard k("x\r", true);
  k.Read();
  EXPECT_EQ(k.terminal.cursorWhileTyping, CursorShape::kInput);
  EXPECT_EQ(k.terminal.coloursWhileTyping.foreground, 14);
  // Once the line is read the cursor is hidden and the text colour is back, so game text does not
  // come out in the input colours.
  EXPECT_EQ(k.terminal.cursor(), CursorShape::kHidden);
  EXPECT_EQ(k.terminal.colours().foreground, 3);
}

// When the keys run out before the line is finished, the read throws InputEnded and the part
// already typed is not returned. The second case ends between an escape and the code that should
// follow it.
TEST(ReadInputLine, TheEndOfInputEndsTheGame) {
  Keyboard k("half a li", true);
  EXPECT_THROW(k.Read(), InputEnded);
  Keyboard after_escape("\x1b", true);
  EXPECT_THROW(after_escape.Read(), InputEnded);
}

TEST(KeyChart, ShowsTheChartInCodePage437AndPauses) {
  Keyboard k("\r");
  // An arbitrary count that the chart, with its many lines and its pause, must leave as it found
  // it.
  k.game->console.linesSincePause = 7;
  ShowKeyChart(*k.game);
  const std::string shown = k.terminal.screen();
  // Splits the screen at each line end. What follows the last one is kept as a final element, even
  // when it is empty.
  const std::vector<std::string> lines = [&] {
    std::vector<std::string> out;
    std::size_t at = 0;
    for (std::size_t end; (end = shown.find("\r\n", at)) != std::string::npos; at = end + 2) {
      out.push_back(shown.substr(at, end - at));
    }
    out.push_back(shown.substr(at));
    return out;
  }();
  // An ASSERT, because the checks below index the vector directly and would read past the end of a
  // shorter one.
  ASSERT_GE(lines.size(), 26u);
  EXPECT_EQ(lines[0], "EXPLAIN KEYS");
  EXPECT_EQ(lines[3], "You may use a single key to enter many of the most common commands:");
  EXPECT_EQ(lines[5], "        FUNCTION KEYS                        CURSOR KEYS");
  // One byte a character: the box-drawing characters of the code page.
  const std::vector<std::size_t> lengths = {71, 71, 71, 71, 71, 71, 71, 61, 61, 61, 51, 51, 51, 25, 25, 25};
  for (std::size_t i = 0; i < lengths.size(); ++i) EXPECT_EQ(lines[6 + i].size(), lengths[i]) << i;
  EXPECT_EQ(lines[6].substr(0, 6), "    \xda\xc4");
  EXPECT_EQ(Cp437ToUtf8(lines[17]), "    │INVENTORY│  LOOK   │     │  ENTER  │  EXIT   │");
  EXPECT_EQ(Cp437ToUtf8(lines[21]), "    └─────────┴─────────┘");
  EXPECT_EQ(lines[22], "");  // the empty line after the chart
  EXPECT_EQ(lines[23], "");  // the pause's own empty line
  EXPECT_EQ(lines[24], "                    -- Hit <RETURN> to continue --");
  EXPECT_EQ(k.game->world.lastDescribedRoom, 0);
  EXPECT_EQ(k.game->console.linesSincePause, 7);
  // The input cursor is put back, because the chart can come up in the middle of a line being
  // typed.
  EXPECT_EQ(k.terminal.cursor(), CursorShape::kInput);
}

TEST(Pause, ShowsItsLineInTheInputColours) {
  struct PauseWatcher : ScriptedTerminal {
    using ScriptedTerminal::ScriptedTerminal;
    std::optional<Key> ReadKey() override {
      coloursAtPause = colours();
      cursorAtPause = cursor();
      return ScriptedTerminal::ReadKey();
    }
    TextColours coloursAtPause;
    CursorShape cursorAtPause = CursorShape::kNormal;
  } terminal("\r");
  testing::TestServices services;
  auto game = services.NewGame(terminal);
  ApplyColours(*game, "DEFAULT");
  PauseForReturn(*game);
  EXPECT_EQ(terminal.coloursAtPause.foreground, 14);
  EXPECT_EQ(terminal.cursorAtPause, CursorShape::kHidden);
  EXPECT_EQ(terminal.colours().foreground, 3);
}

// A console with a line editor, as a person types at it: keys with the line
// keys among them, and a screen line that carries out the echo (a bell draws
// nothing, a BACKSPACE moves back, anything else is drawn at the cursor).
class EditingTerminal : public ScriptedTerminal {
 public:
  explicit EditingTerminal(std::vector<Key> keys) : keys_(std::move(keys)) {}
  std::optional<Key> ReadKey() override {
    if (at_ >= keys_.size()) return std::nullopt;
    return keys_[at_++];
  }
  void WriteInput(std::string_view echo) override {
    for (const char c : echo) {
      if (c == '\b') {
        if (column_ > 0) --column_;
      } else if (c == '\r') {
        entered_ = true;
      } else if (c != '\a' && !entered_) {
        if (column_ >= line_.size()) line_.resize(column_ + 1, ' ');
        line_[column_++] = c;
      }
    }
  }
  bool TakesNoKeyIntoAFullLine() const override { return true; }
  bool DrawsNothing(unsigned char c) const override { return c == 7; }
  std::string Shown() const { return line_.substr(0, line_.find_last_not_of(' ') + 1); }

 private:
  std::vector<Key> keys_;
  std::size_t at_ = 0;
  std::string line_;
  std::size_t column_ = 0;
  bool entered_ = false;
};

// Whatever is typed, moved over, inserted and erased, the line shown is
// the line held (a bell in it taking no cell), and it holds at most 80.
TEST(ReadInputLine, TheLineShownIsTheLineHeldWhateverIsEdited) {
  const std::vector<Key> choices = {
      Key{'a'},
      Key{'b'},
      Key{' '},
      Key{7},
      Key{8},
      Key{0, false, false, LineKey::kStartOfLine},
      Key{0, false, false, LineKey::kEndOfLine},
      Key{0, false, false, LineKey::kBack},
      Key{0, false, false, LineKey::kForward},
      Key{0, false, false, LineKey::kEraseToEnd},
      Key{0, false, false, LineKey::kEraseWord},
      Key{0, false, false, LineKey::kEraseLine},
  };
  std::mt19937 random(1);
  for (int run = 0; run < 300; ++run) {
    std::vector<Key> keys;
    const auto length = std::uniform_int_distribution<std::size_t>(0, 160)(random);
    for (std::size_t k = 0; k < length; ++k) {
      keys.push_back(choices[std::uniform_int_distribution<std::size_t>(0, choices.size() - 1)(random)]);
    }
    keys.push_back(Key{13});
    EditingTerminal terminal(keys);
    testing::TestServices services;
    std::unique_ptr<Game> game = services.NewGame(terminal);
    const std::string held = ReadInputLine(*game, InputKind::kAnswer).str();
    std::string drawn;
    for (const char c : held) {
      if (c != 7) drawn.push_back(c);
    }
    SCOPED_TRACE(run);
    EXPECT_LE(held.size(), LineText::kCapacity);
    EXPECT_EQ(terminal.Shown(), drawn.substr(0, drawn.find_last_not_of(' ') + 1));
  }
}

}  // namespace
}  // namespace yol
