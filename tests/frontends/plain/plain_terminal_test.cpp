#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include "console/input.h"
#include "frontends/plain/plain_terminal.h"
#include "support/test_services.h"

namespace yol {
namespace {

// A plain console between two pipes: what the test writes is its keyboard,
// what it shows is read back from the other pipe.
class PlainConsole {
 public:
  PlainConsole() {
    EXPECT_EQ(::pipe(keys_), 0);
    EXPECT_EQ(::pipe(screen_), 0);
    ::fcntl(screen_[0], F_SETFL, O_NONBLOCK);
    terminal_ = std::make_unique<PlainTerminal>(keys_[0], screen_[1]);
  }
  ~PlainConsole() {
    terminal_.reset();
    for (int fd : {keys_[0], keys_[1], screen_[0], screen_[1]}) ::close(fd);
  }
  void Type(const std::string& bytes) {
    EXPECT_EQ(::write(keys_[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  void EndInput() {
    ::close(keys_[1]);
    keys_[1] = -1;
  }
  std::string Shown() {
    terminal_->Flush();
    return ShownSoFar();
  }
  // What has reached standard output without asking for a flush.
  std::string ShownSoFar() {
    std::string out;
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(screen_[0], buffer, sizeof buffer)) > 0) out.append(buffer, static_cast<std::size_t>(n));
    return out;
  }
  PlainTerminal& terminal() { return *terminal_; }

 private:
  int keys_[2];
  int screen_[2];
  std::unique_ptr<PlainTerminal> terminal_;
};

TEST(PlainTerminal, LineEndsBecomeNewlinesAndLoneCarriageReturnsVanish) {
  PlainConsole c;
  c.terminal().Write("What Now? LOOK\r");
  c.terminal().Write("\r\n");  // a piece boundary between CR and LF
  c.terminal().Write("one\r\ntwo\rthree  \r\n");
  c.terminal().WriteInput("\b \b");  // the erase echo
  EXPECT_EQ(c.Shown(), "What Now? LOOK\none\ntwothree  \n\b \b");
}

TEST(PlainTerminal, ControlCharactersAreShownAsTheirPictures) {
  struct Case {
    const char* name;
    std::string text;
    bool echo;
    const char* shown;
  };
  const Case cases[] = {
      {"a terminal title sequence", "\x1b]0;owned\x07", false, "←]0;owned•"},
      {"clearing the screen", "\x1b[2J\x1b[H", false, "←[2J←[H"},
      {"every other control byte", "\x01\x02\x08\x09\x0b\x0c\x0e\x1f\x7f", false, "☺☻◘○♂♀♫▼⌂"},
      {"a backspace of the game's text", "AB\bC", false, "AB◘C"},
      {"the erase echo", "\b \b", true, "\b \b"},
      {"a typed escape in the echo", "\x1b", true, "←"},
      {"line ends", "a\r\nb\r", false, "a\nb"},
  };
  for (const Case& k : cases) {
    PlainConsole c;
    if (k.echo) {
      c.terminal().WriteInput(k.text);
    } else {
      c.terminal().Write(k.text);
    }
    EXPECT_EQ(c.Shown(), k.shown) << k.name;
  }
}

TEST(PlainTerminal, ALongTextShowsEveryByteAsTheSameTextAByteAtATime) {
  // Runs of plain ASCII are copied eight characters at a time: any byte at
  // any place of such a run shows as it does on its own.
  PlainConsole whole, bytes;
  for (int b = 0; b < 256; ++b) {
    for (std::size_t at = 0; at < 17; ++at) {
      std::string text(17, 'x');
      text[at] = static_cast<char>(b);
      text += "\r\n";
      whole.terminal().Write(text);
      for (const char c : text) bytes.terminal().Write(std::string(1, c));
    }
    ASSERT_EQ(whole.Shown(), bytes.Shown()) << "byte " << b;
  }
}

TEST(PlainTerminal, CodePage437IsShownAsUtf8) {
  PlainConsole c;
  c.terminal().Write("\xDA\xC4\xBF caf\x82");
  EXPECT_EQ(c.Shown(), "┌─┐ café");
}

TEST(PlainTerminal, KeysArriveAByteAtATimeWithEveryLineEndOneReturn) {
  PlainConsole c;
  c.Type("a\r\nb\nc\rd\x1b" "A\xC3\xA9\xE2\x82\xAC");
  c.EndInput();
  std::vector<int> keys;
  while (auto key = c.terminal().ReadKey()) keys.push_back(key->code);
  // é is in code page 437 (130); the euro sign is not and becomes '?'.
  EXPECT_EQ(keys, (std::vector<int>{'a', 13, 'b', 13, 'c', 13, 'd', 27, 'A', 130, '?'}));
  EXPECT_FALSE(c.terminal().ReadKey());  // and it stays ended
}

// The byte after a 27 is the scan code of an extended key, taken as it is:
// it never starts a UTF-8 character (byte 133 is F11, not a stand-in "?",
// which would be the scan code of F5).
TEST(PlainTerminal, TheByteAfterAnEscapeIsTakenAsItIs) {
  struct Case {
    std::string typed;
    std::vector<int> keys;
  };
  const std::vector<Case> cases = {
      {"\x1b\x85", {27, 133}},
      {"\x1b\xC3\xA9", {27, 0xC3, '?'}},
      {"\x1b\xE2\x82\xAC", {27, 0xE2, '?', '?'}},
      {"\x1b\x1b\x85", {27, 27, '?'}},
      {"\x1b" "A\xC3\xA9", {27, 'A', 130}},
      {"\xC3\x1b\xFF", {'?', 27, 0xFF}},
      {"\x1b\r\nx", {27, 13, 'x'}},
  };
  for (const Case& k : cases) {
    PlainConsole c;
    c.Type(k.typed);
    c.EndInput();
    std::vector<int> keys;
    while (auto key = c.terminal().ReadKey()) keys.push_back(key->code);
    EXPECT_EQ(keys, k.keys) << k.typed;
  }
}

TEST(PlainTerminal, ACharacterCutOffByReturnStaysOnItsOwnLine) {
  PlainConsole c;
  c.Type("\xC3\nok\r\n\xE2\x82\rX");
  c.EndInput();
  std::vector<int> keys;
  while (auto key = c.terminal().ReadKey()) keys.push_back(key->code);
  EXPECT_EQ(keys, (std::vector<int>{'?', 13, 'o', 'k', 13, '?', 13, 'X'}));
}

TEST(PlainTerminal, OutputIsFlushedBeforeEveryRead) {
  PlainConsole c;
  c.Type("x");
  c.terminal().Write("prompt> ");
  EXPECT_EQ(c.ShownSoFar(), "");
  EXPECT_EQ(c.terminal().ReadKey()->code, 'x');
  EXPECT_EQ(c.ShownSoFar(), "prompt> ");
}

TEST(PlainTerminal, APauseLineIsEchoedAndEndsWithTheInput) {
  PlainConsole c;
  testing::TestServices services;
  const auto game = services.NewGame(c.terminal());
  c.Type("ok\nhal");
  ReadReturn(*game);
  c.EndInput();
  EXPECT_THROW(ReadReturn(*game), InputEnded);
  // What was typed before the end of the input is shown too.
  EXPECT_EQ(c.Shown(), "ok\nhal");
}

}  // namespace
}  // namespace yol
