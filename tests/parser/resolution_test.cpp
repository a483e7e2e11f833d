#include <gtest/gtest.h>

#include "console/input.h"
#include "parser/nouns.h"
#include "parser/sentence.h"
#include "parser_world.h"

namespace yol::testing {
namespace {

// The result refers to the command inside w, so it changes with the next sentence and must not
// outlive w.
const ParsedCommand& Parse(ParserWorld& w, const std::string& sentence) {
  w.game.turn.remainingLine.CutFrom(sentence);
  ParseSentence(w.game, LineText::Cut(sentence));
  return w.game.parser.command;
}

TEST(ResolveNoun, PresentBeatsAbsentAndAdjectiveBeatsPresence) {
  ParserWorld w;
  const int iron = w.AddNoun("KEY", 3, "IRON");
  const int brass = w.AddNoun("KEY", kCarried, "BRASS");
  // The brass key is carried and the iron one lies in room 3, so presence decides. Once IRON is in
  // use, the absent key wins.
  EXPECT_EQ(ResolveNoun(w.game, "KEY"), brass);
  EXPECT_FALSE(w.game.parser.ambiguous);
  w.game.parser.adjectiveInUse = "IRON";
  EXPECT_EQ(ResolveNoun(w.game, " key "), iron);
  w.game.parser.adjectiveInUse = "";
  // Neither here: the first that fits.
  w.game.world.nouns[brass - kFirstNoun].location = 3;
  EXPECT_EQ(ResolveNoun(w.game, "KEY"), iron);
  EXPECT_EQ(ResolveNoun(w.game, "DOOR"), 0);
}

TEST(ResolveNoun, AWordResolvedInThisSentenceIsReused) {
  ParserWorld w;
  w.AddNoun("LAMP", 2);
  const int second = w.AddNoun("LAMP", 2);
  w.game.parser.command.noun = "LAMP";
  // Both lamps are in the hall and have no adjective, so only the number already stored for this
  // word can pick the second.
  w.game.parser.command.nounNum = static_cast<ObjectNumber>(second);
  EXPECT_EQ(ResolveNoun(w.game, "LAMP"), second);
  EXPECT_FALSE(w.game.parser.ambiguous);
}

TEST(ResolveNoun, CreaturesShareNamesWithNouns) {
  ParserWorld w;
  w.AddNoun("DOG", 3, "STONE");
  const int dog = w.AddCreature("DOG", 2);
  EXPECT_EQ(CreatureNumber(w.game, "DOG"), dog);
  // With the creature gone from the room neither dog is present, and the noun is found before the
  // creature.
  w.game.world.creatures[0].location = 3;
  EXPECT_EQ(CreatureNumber(w.game, "DOG"), 0);  // the stone dog comes first
  EXPECT_TRUE(IsCreatureWord(w.game, "DOG"));
  EXPECT_FALSE(IsCreatureWord(w.game, "CAT"));
  EXPECT_TRUE(IsKnownNounWord(w.game, " dog"));
  // A number counts as a known word up to the largest signed 32-bit value.
  EXPECT_TRUE(IsKnownNounWord(w.game, "2147483647"));
  EXPECT_FALSE(IsKnownNounWord(w.game, "2147483648"));
  EXPECT_TRUE(IsKnownNounWord(w.game, "OBJECT"));
}

TEST(ResolveNoun, TheThingsWordsAnswerInPlayAsAPassOverEveryThing) {
  // In play the things are found by an index of their words; before it, by
  // reading every thing. Both answer alike, synonyms and all.
  ParserWorld w;
  w.AddNoun("LAMP", 2, "BRASS", " LANTERN LAMP LAMP ");
  w.AddNoun("ROD", 2, "BLACK", " BLACK ROD  STICK ");  // two blanks in a row: an empty word fits
  w.AddNoun("LAMP", kCarried, "OLD");
  w.AddNoun("", 2);
  w.AddNoun("RODENT", 2, "GREY", " RAT ");  // its name is not among its words
  const int bird = w.AddCreature("BIRD", 2, "BLACK");
  CreatureRecord& creature = w.game.world.creatures[static_cast<std::size_t>(bird - kFirstCreature)];
  creature.hasSynonyms = true;
  creature.synonyms = " BIRD CROW LAMP ";
  w.AddCreature("ROD", 3);
  struct Answer {
    ObjectNumber number;
    bool ambiguous;
    Int16 candidates;
    bool creature, noun;
    bool operator==(const Answer&) const = default;
  };
  const auto answer = [&](const std::string& word, const std::string& adjective) {
    w.game.parser.adjectiveInUse.CutFrom(adjective);
    const ObjectNumber number = ResolveNoun(w.game, word);
    return Answer{number, w.game.parser.ambiguous, w.game.parser.candidateCount, IsCreatureWord(w.game, word),
                  IsKnownNounWord(w.game, word)};
  };
  for (const char* word : {"LAMP", "lamp", "LANTERN", "ROD", "BLACK", "STICK", "BLACK ROD", "", "  ", "RAT", "RODENT",
                           "BIRD", "CROW", "RO", "LAMPS", "NONE"}) {
    for (const char* adjective : {"", "OLD", "BLACK", "BRASS"}) {
      w.game.parser.playStarted = true;
      const Answer in_play = answer(word, adjective);
      w.game.parser.playStarted = false;
      EXPECT_EQ(in_play, answer(word, adjective)) << "\"" << word << "\" " << adjective;
    }
  }
  // A thing the world gains after a lookup is found too.
  w.game.parser.playStarted = true;
  EXPECT_EQ(ResolveNoun(w.game, "GEM"), 0);
  const int gem = w.AddNoun("GEM", 2);
  EXPECT_EQ(ResolveNoun(w.game, "GEM"), gem);
}

// The keys get numbers 200 and 201 in this order, and both are within reach, so KEY alone is
// ambiguous.
struct TwoKeys : ParserWorld {
  int brass = AddNoun("KEY", kCarried, "BRASS");
  int iron = AddNoun("KEY", 2, "IRON");
};

TEST(AskWhich, TheAnswerChoosesByAdjective) {
  struct Case {
    const char* answer;
    int chosen;  // 0: the sentence fails
  };
  // An answer that names both keys gives the iron one, although the question lists the brass one
  // first.
  const Case cases[] = {{"BRASS\r", 200}, {"THE IRON ONE\r", 201}, {"IRON OR BRASS\r", 201}, {"COPPER\r", 0}};
  for (const Case& c : cases) {
    TwoKeys w;
    w.terminal.AddKeys(c.answer);
    const ParsedCommand& p = Parse(w, "GET KEY");
    const std::string question = "\nWhich \"KEY\", the BRASS KEY or the IRON KEY?\n";
    // The echo is the answer without its final return key, followed by a line end.
    const std::string typed = std::string(c.answer).substr(0, std::string(c.answer).size() - 1) + "\n";
    if (c.chosen != 0) {
      EXPECT_FALSE(p.failed) << c.answer;
      EXPECT_EQ(p.nounNum, c.chosen) << c.answer;
      EXPECT_EQ(p.noun, "KEY");
      EXPECT_EQ(w.TakeShown(), question + typed + "\n") << c.answer;
    } else {
      EXPECT_TRUE(p.failed);
      EXPECT_EQ(w.TakeShown(), question + typed + "\n" +
                                   "Please repeat your command again and this time try to\n"
                                   "be more specific about which \"KEY\" you mean.\n");
    }
  }
}

TEST(AskWhich, TheObjectIsAskedAboutToo) {
  TwoKeys w;
  const int box = w.AddNoun("BOX", 2);
  w.terminal.AddKeys("IRON\r");
  const ParsedCommand& p = Parse(w, "PUT BOX ON KEY");
  EXPECT_EQ(p.nounNum, box);
  EXPECT_EQ(p.objectNum, w.iron);
}

// A noun added without an adjective has a single blank as its adjective, and the blank between
// THAT and ONE matches it.
TEST(AskWhich, ABlankAdjectiveIsChosenByAnyAnswerWithABlank) {
  ParserWorld w;
  w.AddNoun("KEY", 2, "IRON");
  const int plain = w.AddNoun("KEY", 2);
  w.terminal.AddKeys("THAT ONE\r");
  const ParsedCommand& p = Parse(w, "GET KEY");
  EXPECT_EQ(p.nounNum, plain);
  EXPECT_NE(w.TakeShown().find("Which \"KEY\", the IRON KEY or the   KEY?"), std::string::npos);
}

TEST(AskWhich, MoreThanFiveCandidatesFailAtOnce) {
  ParserWorld w;
  for (int i = 0; i < 6; ++i) w.AddNoun("COIN", 2, "OLD");
  const ParsedCommand& p = Parse(w, "GET COIN");
  EXPECT_TRUE(p.failed);
  // All six are counted, yet no question is asked: no keys are queued here, and the complaint
  // comes at once.
  EXPECT_EQ(w.game.parser.candidateCount, 6);
  EXPECT_EQ(w.TakeShown(),
            "\nPlease repeat your command again and this time try to\n"
            "be more specific about which \"COIN\" you mean.\n");
}

TEST(AskWhich, TheEndOfInputDuringTheQuestionEndsTheGame) {
  TwoKeys w;
  EXPECT_THROW(Parse(w, "GET KEY"), InputEnded);
}

}  // namespace
}  // namespace yol::testing
