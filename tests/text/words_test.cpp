#include <gtest/gtest.h>

#include <fstream>

#include "parser/parser_world.h"
#include "parser/prepare_line.h"
#include "parser/word_list.h"
#include "support/test_game.h"
#include "text/file_names.h"
#include "text/words.h"

namespace yol::testing {
namespace {

TEST(Words, FirstWordAndTheRestAfterIt) {
  struct Case {
    std::string text, first, rest;
  };
  // Leading characters that belong to no word are skipped, and a word ends after 22 characters:
  // thirty X give 22 and leave 8. The rest gets a blank added at its end, even when nothing is
  // left.
  const Case cases[] = {
      {"  ...LAMP!", "LAMP", "! "},
      {"!!!", "", " "},
      {"", "", " "},
      {"TAKE LAMP", "TAKE", " LAMP "},
      {std::string(30, 'X') + " Y", std::string(22, 'X'), std::string(8, 'X') + " Y "},
      {"DON'T", "DON", "'T "},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FirstWord(c.text), c.first) << c.text;
    EXPECT_EQ(RestAfterFirstWord(c.text), c.rest) << c.text;
  }
}

TEST(Words, FirstNumberTakesTenDigitsAndWrapsTo16Bits) {
  // At most ten digits are read and the low 16 bits are taken as signed: 12345678901 is read as
  // 1234567890, which leaves 722, and 40000 becomes 40000 - 65536 = -25536. The value 9999999999
  // is beyond 32 bits and gives 0. A minus sign is passed over.
  const std::pair<const char*, int> cases[] = {
      {"SAVE 12AB", 12},  {"X", 0},         {"12345678901", 722}, {"70000", 4464},
      {"-5", 5},          {"40000", -25536}, {"9999999999", 0},    {"2147483647", -1},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(FirstNumber(text), value) << text;
}

TEST(Words, TrimUpperLowerCaseAndReplaceAll) {
  EXPECT_EQ(TrimUpper("  get lamp\t "), "GET LAMP\t");
  EXPECT_EQ(TrimUpper("    "), "");
  EXPECT_EQ(LowerCase("GET Ä LAMP"), "get Ä lamp");
  EXPECT_EQ(ReplaceAll("  ", " ", "A     B"), "A B");
  EXPECT_EQ(ReplaceAll("$VERB$", "TAKE", "You $VERB$ it", true), "You take it");
  // The text is looked for again from the start after each replacement: what
  // the new text makes with the text before or after it is replaced too.
  EXPECT_EQ(ReplaceAll("AB", "B", "AAAB"), "B");
  EXPECT_EQ(ReplaceAll("AB", "A", "ABBB-AB"), "A-A");
  // A replacement that holds what it replaces would never end: left alone.
  EXPECT_EQ(ReplaceAll("A", "AA", "BAB"), "BAB");
  EXPECT_EQ(ReplaceAll(",", " AND ", std::string(79, ',')).size(), 80u);
  // The words are cut to 22 and the text to 80 first; an empty word changes nothing.
  EXPECT_EQ(ReplaceAll(std::string(22, 'X') + "Y", "ab", "-" + std::string(22, 'X') + "Y-"), "-abY-");
  EXPECT_EQ(ReplaceAll("X", std::string(30, 'b'), "X"), std::string(22, 'b'));
  EXPECT_EQ(ReplaceAll("X", "", std::string(79, 'a') + "X" + "X"), std::string(79, 'a'));
  EXPECT_EQ(ReplaceAll("", "b", "a  c"), "a  c");
}

TEST(Words, SkipToWordStopsAtAWordCharacterOrTheLimit) {
  EXPECT_EQ(SkipToWord("  .LAMP", 0, 7), 3u);
  EXPECT_EQ(SkipToWord("  .LAMP", 0, 2), 2u);
  EXPECT_EQ(SkipToWord("...", 1, 99), 3u);
}

TEST(FileNames, AMatchIsTheNameItselfOrTheFirstThatDiffersOnlyInCase) {
  // An exact match wins wherever it stands. Otherwise "first" means byte order, not list order:
  // GAME.DA1 finds GAME.da1 although game.da1 is listed earlier, because capitals sort before
  // small letters.
  const std::vector<std::string> names = {"game.da1", "GAME.da1", "Game.DA1", "GAMES.DA1", "other"};
  struct Case {
    std::string wanted;
    std::optional<std::string> match;
  };
  for (const Case& c : std::vector<Case>{{"Game.DA1", "Game.DA1"},
                                         {"GAME.DA1", "GAME.da1"},
                                         {"OTHER", "other"},
                                         {"GAME.DA", std::nullopt},
                                         {"", std::nullopt}}) {
    EXPECT_EQ(MatchNameIgnoringCase(names, c.wanted), c.match) << c.wanted;
  }
}

TEST(FileNames, AFileIsFoundByItsNameThenByARegularFileThenByAnyEntry) {
  // Entries that are there: "castle.da1" and "CASTLE.DA1" are regular files,
  // "Castle.da1" a symbolic link to one, "CASTLE.DA2" a FIFO, "castle.D$$" a
  // directory.
  const std::vector<std::string> regular = {"castle.da1", "CASTLE.DA1"};
  const std::vector<std::string> entries = {"Castle.da1", "castle.da1", "CASTLE.DA1", "CASTLE.DA2", "castle.D$$"};
  struct Case {
    std::string wanted;
    std::optional<std::string> found;
  };
  for (const Case& c : std::vector<Case>{{"Castle.da1", "Castle.da1"},  // the name itself, whatever it is
                                         {"CASTLE.DA2", "CASTLE.DA2"},
                                         {"castle.DA1", "CASTLE.DA1"},  // a regular file before the link
                                         {"castle.da2", "CASTLE.DA2"},  // else any entry, refused when read
                                         {"CASTLE.D$$", "castle.D$$"},
                                         {"CASTLE.DA3", std::nullopt}}) {
    EXPECT_EQ(FindNameIgnoringCase(regular, entries, c.wanted), c.found) << c.wanted;
  }
}

TEST(WordList, SplitKeepsTwelveWordsDropsNoiseAndKeepsApostrophes) {
  struct Case {
    std::string text;
    std::vector<std::string> words;
    bool tooMany;
  };
  // Noise words are dropped but still use up one of the twelve places: with THE in front, the 13
  // is lost and the line counts as too long. An apostrophe cannot begin a word, but it may stand
  // inside or end one.
  const Case cases[] = {
      {"GET THE LAMP", {"GET", "LAMP"}, false},
      {"PLEASE NOW A AN ITS MY THEM", {"THEM"}, false},
      {"DON'T 'QUOTE' X-RAY", {"DON'T", "QUOTE'", "X", "RAY"}, false},
      {"1 2 3 4 5 6 7 8 9 10 11 12 ", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}, false},
      {"1 2 3 4 5 6 7 8 9 10 11 12 13", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}, true},
      {"THE 2 3 4 5 6 7 8 9 10 11 12 13", {"2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}, true},
      {"...", {}, false},
  };
  for (const Case& c : cases) {
    WordList words;
    EXPECT_EQ(SplitWords(c.text, words), c.tooMany) << c.text;
    ASSERT_EQ(words.count, static_cast<int>(c.words.size())) << c.text;
    for (int k = 1; k <= words.count; ++k) EXPECT_EQ(words[k], c.words[k - 1]) << c.text;
    // Words are numbered from 1, and the place after the last one must read as empty, even after a
    // full twelve.
    EXPECT_EQ(words[words.count + 1], "") << c.text;
  }
}

TEST(WordList, RemoveAndPrepend) {
  WordList words;
  SplitWords("A1 B2 C3", words);
  RemoveWord(words, 2);
  EXPECT_EQ(words.count, 2);
  EXPECT_EQ(words[2], "C3");
  EXPECT_EQ(words[3], "");
  RemoveWord(words, 9);  // outside the list: nothing happens
  EXPECT_EQ(words.count, 2);
  SplitWords("1 2 3 4 5 6 7 8 9 10 11 12", words);
  PrependWord(words, "GET");  // a full list loses its last word
  EXPECT_EQ(words.count, 12);
  EXPECT_EQ(words[1], "GET");
  EXPECT_EQ(words[12], "11");
  EXPECT_FALSE(IsNoiseWord("THEM"));
  EXPECT_TRUE(IsPreposition("THRU"));
  EXPECT_FALSE(IsPreposition("OUT"));
}

TEST(CleanUp, PunctuationAndWordPairs) {
  const std::pair<const char*, const char*> cases[] = {
      {"GET LAMP, BOOK AND THEN NORTH", "GET LAMP AND BOOK AND NORTH"},
      {"GET LAMP,,BOOK", "GET LAMP AND BOOK"},
      {"GET LAMP;BOOK", "GET LAMP AND BOOK"},
      {"PUT COIN IN TO SLOT", "PUT COIN INTO SLOT"},
      {"STAND NEXT TO TREE", "STAND NEAR TREE"},
      {"WAIT NEAR BY TREE", "WAIT BY TREE"},
      {"N   AND  AND  E", "N AND E"},
  };
  for (const auto& [typed, cleaned] : cases) EXPECT_EQ(CleanUpLine(LineText::Cut(typed)), cleaned) << typed;
  std::string commas;
  while (commas.size() < 78) commas += "A,";
  const LineText grown = CleanUpLine(LineText::Cut(commas));
  // The input is 39 times "A,", 78 characters. Thirteen times "A AND " is 78 again, and "A " fills
  // the line to 80.
  std::string cut;
  for (int i = 0; i < 13; ++i) cut += "A AND ";
  EXPECT_EQ(grown, cut + "A ");  // cut at 80 as it grows
}

TEST(CleanUp, TakeAddresseeNamesTheCreatureAndLeavesTheRest) {
  struct Case {
    std::string line;
    int creature;
    std::string name, rest;
  };
  // One world serves all cases, so GET TROLL, coming after lines that address the troll, also
  // shows that an earlier addressee is cleared.
  ParserWorld w;
  const int troll = w.AddCreature("TROLL", 2);
  const Case cases[] = {
      // After a comma the rest is taken twice, each time with a blank added.
      {"EVERYBODY, WAIT", kAddressEveryone, "Everybody", " WAIT  "},
      {"ANYONE GO NORTH", kAddressAnyone, "Anyone", " GO NORTH "},
      {"TROLL, GO NORTH", troll, "Troll", " GO NORTH  "},
      {"TROLL GO NORTH", troll, "Troll", " GO NORTH "},
      {"TROLL", troll, "Troll", " "},
      {"GET TROLL", 0, "", "GET TROLL"},
      {"LAMP, GET", 0, "", "LAMP AND GET"},
  };
  for (const Case& c : cases) {
    const LineText rest = TakeAddressee(w.game, CleanUpLine(LineText::Cut(c.line)));
    EXPECT_EQ(w.game.parser.addressedCreature, c.creature) << c.line;
    EXPECT_EQ(w.game.parser.addressedName, c.name) << c.line;
    EXPECT_EQ(rest, c.rest) << c.line;
  }
}

}  // namespace
}  // namespace yol::testing
