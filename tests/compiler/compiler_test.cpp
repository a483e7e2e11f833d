// The game compiler: sources in, records out through the reader; its errors
// with their positions; the table limits; the same bytes every time.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <set>

#include "compiler/compiler.h"
#include "compiler/folder_files.h"
#include "format/compiled_game.h"
#include "format/format_error.h"
#include "format/tokens.h"
#include "support/test_game.h"

namespace yol::compiler {
namespace {

using testing::TempDir;

// Compiles in memory and writes no file; the name given to Format is what the expected strings
// begin with. Only errors are expected from it: a room without a description draws a warning
// elsewhere, yet the sources here with bare rooms list none.
std::string Errors(const std::string& source) { return CompileSource(source, "T").diagnostics.Format("t.qln"); }

// The words given, filled up with zeros to the full length of a record's token table, so that a
// comparison also proves the unused tail to be zero. The list must not be longer than kTokenWords,
// since the copy into `out` has no bounds check.
std::vector<Int16> Tokens(std::initializer_list<int> words) {
  std::vector<Int16> out(kTokenWords, 0);
  std::size_t k = 0;
  for (int w : words) out[k++] = static_cast<Int16>(w);
  return out;
}

// Copies the record's whole table into the type Tokens returns, so that EXPECT_EQ can compare the
// two directly and print both when they differ.
std::vector<Int16> TokensOf(const CommandRecord& r) { return {r.tokens.begin(), r.tokens.end()}; }

// The warnings of a source that compiled, as qlnmake writes their first
// lines, but for those of the whole-game checks, or only those of one name.
const std::set<std::string, std::less<>> kWholeGameWarnings = {
    "points-under-max-score", "points-every-turn",   "unwinnable",  "impossible-condition", "never-set",
    "never-tested",           "invincible-creature", "unlit-room",  "not-a-container",      "redirect-loop",
    "inside-itself",          "repeated-statement",  "half-a-pair", "lock-without-close",   "key-without-lock",
    "marker-shown-as-written"};

// Those the test is about: by default all but the whole-game ones.
bool NotOfTheWholeGame(std::string_view name) { return kWholeGameWarnings.count(name) == 0; }
bool OfTheWholeGame(std::string_view name) { return kWholeGameWarnings.count(name) > 0; }

std::string WarningsOf(const std::string& source,
                       const std::function<bool(std::string_view)>& about = NotOfTheWholeGame) {
  const CompileResult result = CompileSource(source, "T");
  EXPECT_TRUE(result.Ok()) << result.diagnostics.Format("t.qln");
  std::string out;
  for (const auto& d : result.diagnostics.SortedWarnings()) {
    if (!about(d.warning)) continue;
    out += "t.qln:" + std::to_string(d.at.line) + ":" + std::to_string(d.at.column) + ": warning: " + d.message +
           " [-W" + std::string(d.warning) + "]\n";
  }
  return out;
}

// One source and what must hold for it. `check` sees the game as the reader gives it back from the
// written files, not the compiler's own result. An ASSERT inside a check leaves only that check;
// the loop then goes on to the next case.
struct Case {
  const char* name;
  std::string source;
  std::function<void(const CompiledGame&)> check;
};

TEST(Compiler, CompilesSourcesIntoRecords) {
  const std::vector<Case> cases = {
      {"rooms are numbered from 2 with their exits and texts",
       "room hall \"Great Hall\"\n  north cellar\n  description {\n    A hall.\n  }\nend\n"
       "room cellar\n  south hall\n  dark\n  points 5\nend\n",
       [](const CompiledGame& g) {
         ASSERT_EQ(g.header.roomCount, 3);
         EXPECT_EQ(g.rooms[0].name, "Great Hall");
         EXPECT_EQ(g.rooms[0].exits[0], 3);
         EXPECT_EQ(g.rooms[1].name, "cellar");
         EXPECT_EQ(g.rooms[1].exits[1], 2);
         EXPECT_EQ(g.rooms[1].light, 1);
         EXPECT_EQ(g.rooms[1].points, 5);
         EXPECT_EQ(g.rooms[0].keyWords, "none");
         EXPECT_EQ(g.header.startRoom, 2);
         EXPECT_EQ(g.header.resurrectionRoom, 2);
         EXPECT_EQ(g.header.roomTexts[0].roomDescr, (DescriptionRange{1, 1}));
         EXPECT_EQ(g.descriptionLines.at(1), "A hall.");
       }},
      {"a room's shown name and its number, in either order",
       "room hall \"Great Hall\" = 4\nend\nroom cellar = 6 \"Cold Cellar\"\n  up hall\nend\n",
       [](const CompiledGame& g) {
         ASSERT_EQ(g.header.roomCount, 6);
         EXPECT_EQ(g.rooms[2].name, "Great Hall");
         EXPECT_EQ(g.rooms[4].name, "Cold Cellar");
         EXPECT_EQ(g.rooms[4].exits[8], 4);
       }},
      {"nouns take their word from the name, are movable, and are counted where they lie",
       "room hall\nend\nnoun lamp\n  adjective brass\n  short \"A brass lamp.\"\n  in hall\n  light_source\nend\n"
       "noun box = 205\n  fixed\n  in carried\n  open\nend\nnoun coin\n  in box\n  synonyms gold money\nend\n",
       [](const CompiledGame& g) {
         ASSERT_EQ(g.header.lastNoun, 206);
         const NounRecord& lamp = g.nouns[0];
         EXPECT_EQ(lamp.name, "LAMP");
         EXPECT_EQ(lamp.adjective, "BRASS");
         EXPECT_EQ(lamp.shortDescription, "A brass lamp.");
         EXPECT_TRUE(lamp.movable && lamp.lightSource);
         EXPECT_EQ(lamp.position, "none");
         EXPECT_EQ(g.nouns[1].name, "none");  // 201 to 204 are unused
         EXPECT_FALSE(g.nouns[5].movable);
         EXPECT_EQ(g.nouns[5].location, 1);
         EXPECT_EQ(g.nouns[5].itemCount, 1);
         EXPECT_EQ(g.nouns[6].location, 205);
         EXPECT_TRUE(g.nouns[6].hasSynonyms);
         // The coin answers to its own word as well as to its synonyms.
         EXPECT_EQ(g.nouns[6].synonyms, " COIN GOLD MONEY ");
         EXPECT_EQ(g.rooms[0].itemCount, 1);
         EXPECT_EQ(g.header.carriedCount, 1);
       }},
      {"creatures, messages, questions and verb synonyms",
       "room hall\nend\ncreature troll\n  in hall\n  hostile\n  gender male\n  time_threshold 3\nend\n"
       "message hello \"Hello, #VAR1#!\"\nmessage later = 7 {\n  Much later.\n}\n"
       "question riddle \"What walks on four legs?\" man\nsynonyms GET grab snatch\nverb xyzzy plugh\n",
       [](const CompiledGame& g) {
         ASSERT_EQ(g.header.lastCreature, 300);
         EXPECT_EQ(g.creatures[0].name, "TROLL");
         EXPECT_TRUE(g.creatures[0].hostile);
         EXPECT_EQ(g.creatures[0].gender, 2);
         EXPECT_EQ(g.creatures[0].timeThreshold, 3);
         EXPECT_EQ(g.descriptionLines.at(g.header.messages[1].start), "Hello, #VAR1#!");
         EXPECT_TRUE(g.header.messages[7].HasText());
         EXPECT_FALSE(g.header.messages[2].HasText());
         EXPECT_EQ(g.header.questions[1], "What walks on four legs?");
         EXPECT_EQ(g.header.answers[1], "MAN");
         EXPECT_EQ(g.header.questions[2], "NONE");
         EXPECT_EQ(g.header.verbSynonyms[33], " GRAB SNATCH ");
         EXPECT_EQ(g.header.verbSynonyms[56], " XYZZY PLUGH ");
         EXPECT_EQ(g.header.verbSynonyms[34], "none");
       }},
      {"texts are wrapped into lines of at most 79 characters, paragraphs apart",
       "room hall\n  description {\n" + std::string(20, ' ') +
           "one two three four five six seven eight nine ten eleven twelve thirteen fourteen\n"
           "    fifteen\n\n    Second paragraph.\n    |  kept as written\n    \\\"  exact  \"\n  }\nend\n",
       [](const CompiledGame& g) {
         const DescriptionRange r = g.header.roomTexts[0].roomDescr;
         ASSERT_EQ(r.count, 6);
         EXPECT_EQ(g.descriptionLines[1], "one two three four five six seven eight nine ten eleven twelve thirteen");
         EXPECT_EQ(g.descriptionLines[2], "fourteen fifteen");
         EXPECT_EQ(g.descriptionLines[3], "");
         EXPECT_EQ(g.descriptionLines[4], "Second paragraph.");
         EXPECT_EQ(g.descriptionLines[5], "  kept as written");
         EXPECT_EQ(g.descriptionLines[6], "  exact  ");
       }},
      {"UTF-8 texts are stored in code page 437", "room caf\xC3\xA9 \"Caf\xC3\xA9 \xE2\x96\x91\"\nend\n",
       [](const CompiledGame& g) { EXPECT_EQ(g.rooms[0].name, "Caf\x82 \xB0"); }},
      {"commands are filed by verb, creature and the words given, targets after their commands",
       "room hall\nend\nnoun lamp\n  word LANTERN\n  in hall\nend\ncreature wizard\n  in hall\nend\n"
       "message dark \"Too dark.\"\nflag lit\n"
       "command GET lamp\n  if at_hand lamp\n  NOT IF_LIT\n  DO_MESSAGE dark\n  do flag_set lit\n  end_turn\nend\n"
       "command any\n  IF_ROOM_EQ hall OR IF_ROOM_GT 5\n  redirect LOOK noun any\nend\n"
       "command TELL any any under wizard\n  goto hall\nend\n"
       "command DROP lamp \"UP\" code 7\n  raw 404 1\nend\n",
       [](const CompiledGame& g) {
         const GameHeader& h = g.header;
         ASSERT_TRUE(h.hasCommands);
         ASSERT_EQ(h.commandCount, 5);
         // ANY (entry 0) first, then DROP (41), GET (33) sorts before it, the wizard (300) last.
         EXPECT_EQ(h.commandStart[0], 1);
         EXPECT_EQ(h.commandEnd[0], 2);
         EXPECT_EQ(h.commandStart[33], 3);
         EXPECT_EQ(h.commandEnd[33], 3);
         EXPECT_EQ(h.commandStart[41], 4);
         EXPECT_EQ(h.commandStart[300], 5);
         EXPECT_EQ(h.commandEnd[300], 5);
         EXPECT_EQ(h.commandStart[19], 0);
         EXPECT_EQ(h.commandEnd[19], -1);
         const auto& any = g.commands[0];
         EXPECT_EQ(TokensOf(any), Tokens({0, 2, kTokenOr, 1, 5, 127}));
         const auto& target = g.commands[1];
         EXPECT_EQ(target.verbCode, 2019);
         EXPECT_EQ(target.verb, "LOOK");
         EXPECT_EQ(target.noun, "NOUN");
         const auto& get = g.commands[2];
         EXPECT_EQ(get.verb, "GET");
         EXPECT_EQ(get.noun, "LANTERN");
         EXPECT_EQ(get.object, "ANY");
         EXPECT_EQ(TokensOf(get), Tokens({13, 200, kTokenNot, 55, 148, 1, 154, 1, 171}));
         EXPECT_EQ(g.commands[3].verbCode, 7);
         EXPECT_EQ(g.commands[3].object, "UP");
         EXPECT_EQ(TokensOf(g.commands[3]), Tokens({404, 1}));
         EXPECT_EQ(g.commands[4].verb, "TELL");
         EXPECT_EQ(TokensOf(g.commands[4]), Tokens({92, 2}));
       }},
      {"the game's numbers and its title and instructions",
       "game castle\nstart gate\ntreasure vault\nresurrect vault\nlives 3\nmax_score 90\n"
       "intro \"Welcome.\"\nroom vault\nend\nroom gate\nend\n",
       [](const CompiledGame& g) {
         EXPECT_EQ(g.header.startRoom, 3);
         EXPECT_EQ(g.header.treasureRoom, 2);
         EXPECT_EQ(g.header.resurrectionRoom, 2);
         EXPECT_EQ(g.header.maxLives, 3);
         EXPECT_EQ(g.header.maxScore, 90);
         EXPECT_TRUE(g.header.intro.HasText());
         EXPECT_FALSE(g.header.hasCommands);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const CompileResult result = CompileSource(c.source, "T");
    ASSERT_TRUE(result.Ok()) << result.diagnostics.Format("t.qln");
    TempDir dir;
    WriteGameFiles(result, dir.path());
    c.check(ReadCompiledGame(dir.path(), result.baseName));
  }
}

TEST(Compiler, WritesTitleAndInstructionsBesideTheGame) {
  // The files are named after the `game` statement in capitals, CASTLE, and not after the "x"
  // passed in.
  const auto result = CompileSource("game castle\nroom hall\nend\ntitle {\n  |CASTLE\n}\ninstructions {\n  Go.\n}\n", "x");
  ASSERT_TRUE(result.Ok());
  TempDir dir;
  WriteGameFiles(result, dir.path());
  // Both texts come out with CR LF line ends although the source has LF alone.
  EXPECT_EQ(ReadWholeFile(dir.path() / "CASTLE.TTL"), "CASTLE\r\n");
  EXPECT_EQ(ReadWholeFile(dir.path() / "CASTLE.INS"), "Go.\r\n");
}

TEST(Compiler, ReportsEveryErrorWithItsLineAndColumn) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"room hall\n  north attic\nend\n", "t.qln:2:9: error: unknown name \"attic\"\n"},
      {"room hall\n  colour red\nend\n", "t.qln:2:3: error: a room has no field \"colour\"\n"},
      {"room hall\nend\nroom hall\nend\n", "t.qln:3:6: error: the name \"hall\" already names the room of line 1\n"},
      {"room hall \"Caf\xE2\x82\xAC\"\nend\n",
       "t.qln:1:15: error: the character '\xE2\x82\xAC' (U+20AC) is not in code page 437\n"},
      {"room hall\n", "t.qln:1:1: error: the room block that begins here has no \"end\"\n"},
      {"room hall \xE2\x80\x9CHall\xE2\x80\x9D\nend\n",
       "t.qln:1:11: error: the character '\xE2\x80\x9C' (U+201C) is not in code page 437: use a straight quote (\")\n"},
      // A file saved in another character set: one message, not one a character.
      {"room hall\n  description \"Caf\xE9\"\nend\nnoun cr\xE8me\nend\n",
       "t.qln:2:19: error: the file is not UTF-8 from here on: save the file as UTF-8\n"},
      // A misspelt block keyword: its lines and the uses of its name follow on from it.
      {"room hall\n  north cellar\nend\nromo cellar\n  south hall\n  dark\nend\n",
       "t.qln:4:1: error: unknown statement \"romo\" (did you mean room?)\n"},
      {"room hall\nend\nscenery cellar\n  south hall\nend\n", "t.qln:3:1: error: unknown statement \"scenery\"\n"},
      {"room hall\nend\ncommand GET\n  IF_BLUE 3\nend\n", "t.qln:4:3: error: unknown token \"IF_BLUE\"\n"},
      {"room hall\nend\ncommand GET\n  open 200\nend\n",
       "t.qln:4:3: error: \"open\" is both a condition and an action: write \"if open\" or \"do open\"\n"},
      {"room hall\nend\ncommand GET\n  DO_SEND\nend\n", "t.qln:4:3: error: DO_SEND needs 2 values\n"},
      // A value is never taken from the next line, where it would be a token.
      {"room hall\nend\ncommand GET\n  DO_DESCRIBE\n  DO_END_TURN\nend\n",
       "t.qln:4:3: error: DO_DESCRIBE needs 1 value\n"},
      {"room hall\nend\nflag lit\ncommand GET\n  DO_MESSAGE hall\n  IF_FLAG_SET carried\n  DO_GOTO lit\nend\n",
       "t.qln:5:14: error: \"hall\" is a room; DO_MESSAGE takes a message there\n"
       "t.qln:6:15: error: \"carried\" is a place; IF_FLAG_SET takes a flag there\n"
       "t.qln:7:11: error: \"lit\" is a flag; DO_GOTO takes a room there\n"},
      {"room hall\nend\ncommand TAKE\nend\n",
       "t.qln:3:9: error: \"TAKE\" is a word the player types for GET; a command answers GET\n"},
      {"room hall\n  points 40000\nend\n",
       "t.qln:2:10: error: the number 40000 does not fit in 16 bits (-32768 to 32767)\n"},
      {"room hall\n  description {\n    text\nend\n",
       "t.qln:2:3: error: the text that begins here has no closing \"}\" before line 4, which reads as a statement\n"},
      {"noun lamp\n  short \"" + std::string(81, 'x') + "\"\nend\nroom hall\nend\n",
       "t.qln:2:9: error: this text is 81 characters long; the field holds 80\n"},
      // A word too long for a line is shown where it stands, not where its paragraph begins.
      {"room hall\n  description {\n    Short words\n    and " + std::string(81, 'y') + "\n  }\nend\n",
       "t.qln:4:9: error: a line of this text is 81 characters long; a description line holds 80\n"},
      {"room hall\n  description {\n    \\\"ab\xE2\x82\xAC\"\n    \\\"x\\q\"\n  }\nend\n",
       "t.qln:3:9: error: the character '\xE2\x82\xAC' (U+20AC) is not in code page 437\n"
       "t.qln:4:8: error: unknown escape in a string: write \\\" \\\\ or \\xHH\n"},
      // A verb's synonyms too long for their line: at the word that does not fit.
      {"room hall\nend\nsynonyms GET " + std::string(70, 'a') + "\nsynonyms GET bbbbbbbbbbbb\n",
       "t.qln:4:14: error: the synonyms of GET are longer than 80 characters from this word on\n"},
      {"room hall\nend\nmessage m \"unclosed\n", "t.qln:3:11: error: the string has no closing quote\n"},
      // A name given twice is refused, and the second block builds nothing.
      {"room x\nend\nnoun x\nend\nmessage x \"hi\"\n",
       "t.qln:3:6: error: the name \"x\" already names the room of line 1\n"
       "t.qln:5:9: error: the name \"x\" already names the room of line 1\n"},
      {"room hall\nend\nnoun lamp\nend\nstart lamp\n", "t.qln:5:7: error: \"lamp\" is a noun; the start is a room\n"},
      {"room hall\n  description range 30000 2\nend\n",
       "t.qln:2:21: error: the text range (records 30000 to 30001) lies past the end of the description lines, "
       "which hold 1 records\n"},
      {"game a/b\nroom hall\nend\n",
       "t.qln:1:6: error: a game's name is the base name of its files: 1 to 22 characters, none of them a blank, /, \\ "
       "or :\n"},
      {"room hall\nend\nroom_count 250\n",
       "t.qln:3:1: error: the highest room number given, 250, is outside 2 to 199\n"},
      {"room hall\nend\n\ncommand_count 401\n",
       "t.qln:4:1: error: the number of metacommands given is outside 0 to 400\n"},
      // A name that is also the thing's word or shown name must fit there.
      {"room abcdefghijklmnopqrstuvwxyz12345\nend\n",
       "t.qln:1:6: error: the name abcdefghijklmnopqrstuvwxyz12345 is 31 characters long; a room's name holds 30\n"},
      {"room hall\nend\nnoun abcdefghijklmnopqrstuvw\nend\n",
       "t.qln:3:6: error: the name abcdefghijklmnopqrstuvw is 23 characters long; a noun's word holds 22\n"},
      {"room hall\nend\ncreature abcdefghijklmnopqrstuvw\nend\n",
       "t.qln:3:10: error: the name abcdefghijklmnopqrstuvw is 23 characters long; a creature's word holds 22\n"},
  };
  for (const auto& [source, expected] : cases) {
    SCOPED_TRACE(source);
    EXPECT_EQ(Errors(source), expected);
  }
  // All errors of a file in one run, in the order of the file.
  EXPECT_EQ(Errors("room hall\n  north attic\n  colour red\nend\nnoun lamp\n  in cellar\nend\n"),
            "t.qln:2:9: error: unknown name \"attic\"\n"
            "t.qln:3:3: error: a room has no field \"colour\"\n"
            "t.qln:6:6: error: unknown name \"cellar\"\n");
}

// Mistakes that once compiled into a game that quietly did nothing: each is
// one error, at its place, with nothing following on from it.
TEST(Compiler, RefusesNamesOfTheWrongKindAndMisplacedTokens) {
  const std::string world =
      "room hall\nend\nroom gate\nend\nnoun lantern\nend\ncreature dog\nend\nmessage hello \"Hi.\"\n";  // 9 lines
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"room cellar\n  north lantern\nend\n", "t.qln:11:9: error: \"lantern\" is a noun; an exit leads to a room\n"},
      {"room cellar\n  special_to dog\nend\n",
       "t.qln:11:14: error: \"dog\" is a creature; special_to leads to a room\n"},
      {"noun key\n  key hall\nend\n", "t.qln:11:7: error: \"hall\" is a room; a key is a noun\n"},
      {"noun coin\n  in hello\nend\n",
       "t.qln:11:6: error: \"hello\" is a message; a noun lies in a room, a noun, a creature, carried, worn or "
       "nowhere\n"},
      {"room cellar\n  light hall\nend\n", "t.qln:11:9: error: \"hall\" is a room; a room is lit by a noun\n"},
      {"treasure lantern\n", "t.qln:10:10: error: \"lantern\" is a noun; the treasure room is a room\n"},
      {"lives 1\nresurrect dog\n", "t.qln:11:11: error: \"dog\" is a creature; the resurrection room is a room\n"},
      // Only the first real error of a statement is reported.
      {"start gate_lane\n", "t.qln:10:7: error: unknown name \"gate_lane\" (did you mean gate?)\n"},
      {"command GET\n  DO_GOTO lantern\n  IF_CARRIED hall\n  DO_START_FOLLOWING lantern\n  DO_SEND_TREASURES "
       "dog\nend\n",
       "t.qln:11:11: error: \"lantern\" is a noun; DO_GOTO takes a room there\n"
       "t.qln:12:14: error: \"hall\" is a room; IF_CARRIED takes a noun or creature there\n"
       "t.qln:13:22: error: \"lantern\" is a noun; DO_START_FOLLOWING takes a creature there\n"
       "t.qln:14:21: error: \"dog\" is a creature; DO_SEND_TREASURES takes a room there\n"},
      {"room cellar\n  descripton \"Dark.\"\nend\n",
       "t.qln:11:3: error: a room has no field \"descripton\" (did you mean description?)\n"},
      {"lifes 3\n", "t.qln:10:1: error: unknown statement \"lifes\" (did you mean lives?)\n"},
      {"room cellar\n  north gate garden\n  south attic garden\nend\n",
       "t.qln:11:14: error: \"north\" takes 1 value; \"garden\" is one too many\n"
       "t.qln:12:9: error: unknown name \"attic\"\n"},
      {"command GET\n  IF_CARRIED lanter\nend\n",
       "t.qln:11:14: error: unknown name \"lanter\" (did you mean lantern?)\n"},
      {"command GET\n  IF_FLAG_CLAER 3\nend\n",
       "t.qln:11:3: error: unknown token \"IF_FLAG_CLAER\" (did you mean IF_FLAG_CLEAR?)\n"},
      {"command GET\n  flag_clar 3 DO_END_TURN\nend\n",
       "t.qln:11:3: error: unknown token \"flag_clar\" (did you mean IF_FLAG_CLEAR?)\n"},
      {"command GET\n  DO_DESTROY lantern apple\nend\n",
       "t.qln:11:22: error: DO_DESTROY takes 1 value; \"apple\" is one too many\n"},
      {"command GET\n  IF_SCORE_GT three\nend\n", "t.qln:11:15: error: expected a number, found \"three\"\n"},
      {"command GET\n  NOT DO_END_TURN\nend\n",
       "t.qln:11:7: error: NOT goes before a condition; DO_END_TURN is an action\n"},
      {"command GET\n  OR IF_LIT\nend\n",
       "t.qln:11:3: error: OR joins conditions: a command or a group of actions cannot begin with it\n"},
      {"command GET\n  IF_LIT\n  DO_END_TURN OR IF_LIT\nend\n",
       "t.qln:12:15: error: OR joins conditions: a command or a group of actions cannot begin with it\n"},
      {"command GET\n  IF_LIT OR\n  DO_END_TURN\nend\n", "t.qln:11:10: error: OR needs a condition after it\n"},
      {"command dig\nend\n",
       "t.qln:10:9: error: \"dig\" is not a verb of the vocabulary or of the game: declare it with \"verb dig\"\n"},
      {"command KILL dog\nend\n",
       "t.qln:10:9: error: \"KILL\" is a word the player types for ATTACK; a command answers ATTACK\n"},
      // A text left open: the block after it is read as the block it is.
      {"room farm\n  description {\n    Fields.\n  help {\n    Go north.\n  }\nend\n",
       "t.qln:11:3: error: the text that begins here has no closing \"}\" before line 13, which reads as a "
       "statement\n"},
      {"message long {\n  A message.\nroom farm\nend\n",
       "t.qln:10:1: error: the text that begins here has no closing \"}\" before line 12, which reads as a "
       "statement\n"},
  };
  for (const auto& [source, expected] : cases) {
    SCOPED_TRACE(source);
    EXPECT_EQ(Errors(world + source), expected);
  }
  // Prose that only looks a little like source stays prose.
  EXPECT_TRUE(CompileSource(world + "message m {\n  The room\n  room to breathe, and at the end\n  end {of it}.\n}\n", "T")
                  .Ok());
}

// What compiles but will not play as meant: a warning at its place, and the
// game is still built.
TEST(Compiler, WarnsOfWhatWillNotPlayAsMeant) {
  const auto warnings = [](const std::string& source) { return WarningsOf(source); };
  const std::string hall = "room hall\n  description {\n    A hall.\n  }\n";  // 4 lines, "end" to follow
  const std::vector<std::pair<std::string, std::string>> cases = {
      {hall + "end\n", ""},
      {hall + "  north attic\nend\nroom attic\n  south hall\nend\n",
       "t.qln:7:6: warning: the room \"attic\" has no description [-Wundescribed-room]\n"},
      // Rooms that lead only to each other: no exit leads to them from where the player can go.
      {hall + "end\nroom loft\n  description \"Loft.\"\n  down cellar\nend\nroom cellar\n  description \"Damp.\"\n"
              "  up loft\nend\n",
       "t.qln:6:6: warning: the room \"loft\" cannot be reached: only exits of rooms that cannot be reached "
       "themselves lead to it (\"cellar\") [-Wunreachable-room]\n"
       "t.qln:10:6: warning: the room \"cellar\" cannot be reached: only exits of rooms that cannot be reached "
       "themselves lead to it (\"loft\") [-Wunreachable-room]\n"},
      {hall + "end\nverb shake\nsynonyms GET pluck shake\ncommand shake\nend\n",
       "t.qln:7:20: warning: \"SHAKE\" is the game's verb SHAKE (line 6); as a synonym of GET it is never seen "
       "[-Wsynonym-is-verb]\n"},
      // A control character typed into a text, not its escape.
      {hall + "end\nmessage bell \"Ding\x07!\"\nmessage ok \"Ding\\x07!\"\ncommand LOOK\n  DO_MESSAGE bell\n"
              "  DO_MESSAGE ok\nend\n",
       "t.qln:6:19: warning: a control character, U+0007, in the text: the player shows it as the picture code page "
       "437 has for it; write \\x07 if that is meant, or take it out [-Wcontrol-character]\n"},
      {hall + "end\nroom attic\n  description {\n    Dust.\n  }\n  south hall\nend\n",
       "t.qln:6:6: warning: the room \"attic\" cannot be reached: no exit, special move or action leads to it "
       "[-Wunreachable-room]\n"},
      {hall + "  down pit\nend\nroom pit\n  description \"Deep.\"\nend\n",
       "t.qln:7:6: warning: the room \"pit\" has no way out: no exit, special move or action leads from it "
       "[-Wno-way-out]\n"},
      // A way out through a command of the room, or a room that ends the game.
      {hall + "  down pit\nend\nroom pit\n  description \"Deep.\"\nend\ncommand UP\n  IF_ROOM_EQ pit\n  DO_GOTO "
              "hall\nend\n",
       ""},
      {hall + "  down pit\nend\nroom pit\n  description \"Deep.\"\n  kills_player\nend\n", ""},
      {hall + "  north hall\n  n hall\nend\n",
       "t.qln:6:3: warning: the north exit is given twice (line 5); this one counts [-Wduplicate-exit]\n"},
      {"max_score 100\n" + hall +
           "  points 60\nend\nnoun gem\n  points 30\nend\ncommand GET gem\n  DO_ADD_POINTS 15\nend\n",
       "t.qln:1:11: warning: the points to be had add up to 105, more than max_score 100 (rooms, nouns, creatures and "
       "DO_ADD_POINTS) [-Wpoints-over-max-score]\n"},
      {hall + "end\nnoun lamp\n  adjective brass\nend\nnoun torch\n  adjective brass\n  synonyms lamp\nend\n"
              "noun other\n  word lamp\nend\n",
       "t.qln:9:6: warning: \"torch\" answers to BRASS LAMP as \"lamp\" (line 6) does: the player cannot tell them "
       "apart [-Wsame-words]\n"},
      {hall + "end\nsynonyms LOOK get peer\nsynonyms DROP take\nverb dig peer\n",
       "t.qln:6:15: warning: \"GET\" is the verb GET already; as a synonym of LOOK it takes that verb's place "
       "[-Wsynonym-is-verb]\n"
       "t.qln:7:15: warning: \"TAKE\" is a word the player types for GET; as a synonym of DROP it is never seen "
       "[-Wsynonym-never-seen]\n"
       "t.qln:8:10: warning: \"PEER\" is a synonym of another verb too (line 6); the player gets the verb numbered "
       "higher [-Wsynonym-of-two-verbs]\n"},
      {hall + "end\nmessage hi \"Hi.\"\nmessage m2 \"a\"\nmessage m3 \"b\"\nquestion q \"Why?\" because\n"
              "flag lit\ncounter clock\ncounter shown\nmessage show \"#CTR1# ticks\"\n"
              "command LOOK\n  DO_RANDOM_MESSAGE m2 m3\n  DO_MESSAGE show\nend\n",
       "t.qln:6:9: warning: the message \"hi\" is never used [-Wunused-message]\n"
       "t.qln:9:10: warning: the question \"q\" is never used [-Wunused-question]\n"
       "t.qln:10:6: warning: the flag \"lit\" is never used [-Wunused-flag]\n"
       "t.qln:11:9: warning: the counter \"clock\" is never used [-Wunused-counter]\n"},
      {"room hall\n  description {\n    $NOUN$ $NOUNS$ #VAR1# #VAR#\n  }\nend\nvariable v0\n",
       "t.qln:3:12: warning: the marker $NOUNS$ names nothing: the markers are $NOUN$, $VERB$, $OBJECT$, $ADJECTIVE$, "
       "$PREPOSITION$ and $NAME$ [-Wunknown-marker]\n"
       "t.qln:3:20: warning: #VAR1# names no variable of the game [-Wunknown-marker]\n"
       "t.qln:3:27: warning: #VAR shows nothing unless one digit and \"#\" follow it (#VAR1#) [-Wunknown-marker]\n"},
      {hall + "end\nnoun lamp\n  synonyms lantern\nend\ncommand GET lantern\nend\ncommand GET lamps\nend\n"
              "command PUT lamp \"BOXX\"\nend\n",
       "t.qln:11:13: warning: no noun or creature answers to \"LAMPS\", so the player can never type this command "
       "[-Wunknown-command-word]\n"
       "t.qln:13:18: warning: no noun or creature answers to \"BOXX\", so the player can never type this command "
       "[-Wunknown-command-word]\n"},
      {hall + "end\nnoun bed\nend\ncommand LOOK in bed\nend\n",
       "t.qln:8:14: warning: \"IN\" is a preposition, never a noun or object word: the player's sentence VERB IN "
       "THING has THING as both its noun and its object: leave out the preposition [-Wpreposition-in-command]\n"},
      {hall + "end\ncommand \"DIG\"\nend\n",
       "t.qln:6:9: warning: \"DIG\" is no verb of the vocabulary, so the player can never type this command; declare "
       "the game's own verbs with \"verb\" [-Wunknown-quoted-verb]\n"},
      {hall + "  points -5\nend\nnoun rock\n  weight -10\n  size 3\nend\n",
       "t.qln:5:10: warning: a negative points, -5, takes points away from the score [-Wnegative-value]\n"
       "t.qln:8:10: warning: a negative weight, -10, lets the player carry more than the limit of 100 "
       "[-Wnegative-value]\n"},
  };
  for (const auto& [source, expected] : cases) {
    SCOPED_TRACE(source);
    EXPECT_EQ(warnings(source), expected);
  }
}

// What makes a game unwinnable or mis-scored: each fault warned about where
// it shows, and the same game without the fault left in peace.
TEST(Compiler, WarnsOfWhatMakesAGameUnwinnable) {
  // A sound game of 13 lines: two rooms, a win, a lamp.
  const std::string game =
      "room hall\n  description \"A hall.\"\n  north cellar\nend\n"
      "room cellar\n  description \"A cellar.\"\n  south hall\n  wins_game\nend\n"
      "noun lamp\n  short \"A lamp.\"\n  in hall\nend\n";
  struct Fault {
    const char* name;
    std::string faulty, sound;  // after the game, from line 14
    std::string warning;
  };
  const std::vector<Fault> faults = {
      {"points-under-max-score", "max_score 20\nroom attic\n  description \"x\"\n  down hall\n  points 10\nend\n",
       "max_score 10\nroom attic\n  description \"x\"\n  down hall\n  points 10\nend\n",
       "t.qln:14:11: warning: the points to be had add up to 10, less than max_score 20 (rooms, nouns, creatures and "
       "DO_ADD_POINTS): no one gets a full score [-Wpoints-under-max-score]\n"},
      {"points-under-max-score", "noun gem\n  points 10\nend\n", "noun gem\n  in cellar\n  points 10\nend\n",
       "t.qln:15:3: warning: the 10 points of \"gem\" can never be had: it is nowhere at the start and no action puts "
       "it anywhere, so no one gets a full score [-Wpoints-under-max-score]\n"},
      {"impossible-condition", "noun statue\n  in hall\n  fixed\nend\ncommand DROP lamp\n  IF_CARRIED statue\nend\n",
       "noun statue\n  in hall\nend\ncommand DROP lamp\n  IF_CARRIED statue\nend\n",
       "t.qln:19:3: warning: IF_CARRIED statue can never hold: \"statue\" is fixed and no action gives it to the "
       "player [-Wimpossible-condition]\n"},
      {"impossible-condition", "noun gold\nend\ncommand DROP lamp\n  IF_LYING_HERE gold\nend\n",
       "noun gold\nend\ncommand DROP lamp\n  IF_LYING_HERE gold\nend\ncommand LOOK\n  DO_BRING_HERE gold\nend\n",
       "t.qln:17:3: warning: IF_LYING_HERE gold can never hold: \"gold\" is nowhere at the start and no action puts "
       "it anywhere [-Wimpossible-condition]\n"},
      {"impossible-condition", "noun hat\n  in hall\nend\ncommand DROP lamp\n  IF_WORN hat\nend\n",
       "noun hat\n  in hall\n  wearable\nend\ncommand DROP lamp\n  IF_WORN hat\nend\n",
       "t.qln:18:3: warning: IF_WORN hat can never hold: \"hat\" is not wearable and no action puts it on the player "
       "[-Wimpossible-condition]\n"},
      {"impossible-condition", "noun anvil\n  in hall\n  weight 150\nend\ncommand DROP lamp\n  IF_CARRIED anvil\nend\n",
       "noun anvil\n  in hall\n  weight 100\nend\ncommand DROP lamp\n  IF_CARRIED anvil\nend\n",
       "t.qln:19:3: warning: IF_CARRIED anvil can never hold: \"anvil\" weighs 150, more than the 100 the player can "
       "carry, and no action gives it to the player [-Wimpossible-condition]\n"},
      {"never-set", "flag rung\ncommand LOOK\n  IF_FLAG_SET rung\nend\n",
       "flag rung\ncommand LOOK\n  IF_FLAG_SET rung\nend\ncommand PULL lamp\n  DO_FLAG_SET rung\nend\n",
       "t.qln:16:3: warning: the flag \"rung\" may never be set: no command sets it (DO_FLAG_SET or DO_FLAG_TOGGLE), "
       "so it stays clear [-Wnever-set]\n"},
      {"never-set", "counter clock\ncommand LOOK\n  IF_COUNTER_GT clock 3\nend\n",
       "counter clock\ncommand LOOK\n  IF_COUNTER_GT clock 3\nend\ncommand PULL lamp\n  DO_COUNTER_START clock\nend\n",
       "t.qln:16:3: warning: the counter \"clock\" may never be started: no command does DO_COUNTER_START, so it "
       "stays 0 [-Wnever-set]\n"},
      {"never-tested", "flag rung\ncommand PULL lamp\n  DO_FLAG_SET rung\nend\n",
       "flag rung\ncommand PULL lamp\n  DO_FLAG_SET rung\nend\ncommand LOOK\n  IF_FLAG_SET rung\nend\n",
       "t.qln:14:6: warning: the flag \"rung\" is set (line 16) but no command tests it [-Wnever-tested]\n"},
      {"invincible-creature", "creature troll\n  in cellar\n  hostile\nend\n",
       "creature troll\n  in cellar\n  hostile\nend\ncommand ATTACK troll\n  DO_DESTROY_NOUN\nend\n",
       "t.qln:16:3: warning: the hostile creature \"troll\" can never be defeated: it has no weapon, and no action "
       "removes it [-Winvincible-creature]\n"},
      {"unlit-room", "room pit\n  description \"x\"\n  dark\n  up hall\nend\n",
       "room pit\n  description \"x\"\n  dark\n  up hall\nend\nnoun torch\n  in hall\n  light_source\nend\n",
       "t.qln:16:3: warning: the dark room \"pit\" can never be lit: no light_source can be brought here "
       "[-Wunlit-room]\n"},
      {"not-a-container", "noun rock\n  in hall\nend\nnoun coin\n  in rock\nend\n",
       "noun rock\n  in hall\n  closable\nend\nnoun coin\n  in rock\nend\n",
       "t.qln:18:3: warning: \"coin\" lies in \"rock\", which is no container (neither open nor closable): the player "
       "never sees or reaches it [-Wnot-a-container]\n"},
      {"inside-itself", "noun box\n  in bag\n  open\nend\nnoun bag\n  in box\n  open\nend\n",
       "noun box\n  in bag\n  open\nend\nnoun bag\n  in hall\n  open\nend\n",
       "t.qln:15:3: warning: \"box\" lies in \"bag\", which lies in \"box\": things inside each other are never "
       "anywhere the player can reach [-Winside-itself]\n"},
      {"redirect-loop", "command EXAMINE lamp\n  redirect EXAMINE noun object\nend\n",
       "command EXAMINE lamp\n  redirect LOOK noun object\nend\n",
       "t.qln:15:3: warning: this redirection hands the sentence back to the command it stands in, which redirects it "
       "again: it never ends [-Wredirect-loop]\n"},
      // Through two commands; a command that ends the turn before the second breaks the loop.
      {"redirect-loop",
       "command EXAMINE lamp\n  redirect LOOK noun object\nend\ncommand LOOK lamp\n  redirect EXAMINE noun "
       "object\nend\n",
       "command EXAMINE lamp\n  redirect LOOK noun object\nend\ncommand LOOK any\n  DO_END_TURN\nend\n"
       "command LOOK lamp\n  redirect EXAMINE noun object\nend\n",
       "t.qln:15:3: warning: these redirections hand the sentence round a loop before any action, EXAMINE lamp (line "
       "14) "
       "\u2192 LOOK lamp (line 17) \u2192 EXAMINE lamp: once their conditions hold it never ends [-Wredirect-loop]\n"},
      // A loop whose conditions can never hold together is none.
      {"redirect-loop",
       "flag f\ncommand EXAMINE lamp\n  IF_FLAG_SET f\n  redirect LOOK noun object\nend\ncommand LOOK lamp\n"
       "  IF_FLAG_SET f\n  redirect EXAMINE noun object\nend\ncommand PULL lamp\n  DO_FLAG_TOGGLE f\nend\n",
       "flag f\ncommand EXAMINE lamp\n  IF_FLAG_SET f\n  redirect LOOK noun object\nend\ncommand LOOK lamp\n"
       "  IF_FLAG_CLEAR f\n  redirect EXAMINE noun object\nend\ncommand PULL lamp\n  DO_FLAG_TOGGLE f\nend\n",
       "t.qln:17:3: warning: these redirections hand the sentence round a loop before any action, EXAMINE lamp (line "
       "15) "
       "\u2192 LOOK lamp (line 19) \u2192 EXAMINE lamp: once their conditions hold it never ends [-Wredirect-loop]\n"},
      // Through three, the sentence's word carried through a command for any noun; a chain that ends is no loop.
      {"redirect-loop",
       "verb rub\ncommand rub lamp\n  redirect EXAMINE noun object\nend\ncommand EXAMINE any\n  IF_ROOM_EQ hall\n"
       "  redirect LOOK noun any\nend\ncommand LOOK lamp\n  redirect rub noun object\nend\n",
       "verb rub\ncommand rub lamp\n  redirect EXAMINE noun object\nend\ncommand EXAMINE any\n  IF_ROOM_EQ hall\n"
       "  redirect LOOK noun any\nend\ncommand LOOK lamp\n  DO_END_TURN\nend\n",
       "t.qln:16:3: warning: these redirections hand the sentence round a loop before any action, rub lamp (line 15) "
       "\u2192 EXAMINE any (line 18) \u2192 LOOK lamp (line 22) \u2192 rub lamp: once their conditions hold it never "
       "ends [-Wredirect-loop]\n"},
      {"repeated-statement", "start hall\nstart cellar\n", "start hall\n",
       "t.qln:15:1: warning: a second \"start\" (the first is on line 14): this one counts [-Wrepeated-statement]\n"},
      {"lock-without-close", "noun safe\n  in hall\n  lockable\nend\n",
       "noun safe\n  in hall\n  lockable\n  closable\nend\n",
       "t.qln:16:3: warning: \"safe\" is lockable but not closable: OPEN never opens it, locked or not "
       "[-Wlock-without-close]\n"},
      {"key-without-lock", "noun safe\n  in hall\n  closable\n  key lamp\nend\n",
       "noun safe\n  in hall\n  closable\n  lockable\n  key lamp\nend\n",
       "t.qln:17:3: warning: \"safe\" has a key, \"lamp\", but is not lockable: the key never locks or unlocks it "
       "[-Wkey-without-lock]\n"},
      {"half-a-pair", "room attic\n  description \"x\"\n  down hall\n  special_noun lamp\n  key_words CLIMB\nend\n",
       "room attic\n  description \"x\"\n  down hall\n  special_noun lamp\n  special_to hall\n  key_words CLIMB\n"
       "  key_verb UP\nend\n",
       "t.qln:17:3: warning: special_noun without special_to: the special move of \"lamp\" leads nowhere "
       "[-Whalf-a-pair]\n"
       "t.qln:18:3: warning: key_words without key_verb: the words stand for no verb [-Whalf-a-pair]\n"},
      {"marker-shown-as-written", "noun cup\n  short \"A $ADJECTIVE$ cup.\"\n  in hall\nend\n",
       "noun cup\n  short \"A cup.\"\n  in hall\n  description \"A $ADJECTIVE$ cup.\"\nend\n",
       "t.qln:15:12: warning: \"$ADJECTIVE$\" is shown as written here: only descriptions and messages show markers "
       "replaced, never a short line [-Wmarker-shown-as-written]\n"},
      // The points of MIRETON's first draft, given again every turn.
      {"points-every-turn", "command any\n  IF_ROOM_EQ cellar\n  DO_ADD_POINTS 5\nend\n",
       "flag scored\ncommand any\n  IF_ROOM_EQ cellar\n  IF_FLAG_CLEAR scored\n  DO_ADD_POINTS 5\n  DO_FLAG_SET "
       "scored\nend\n",
       "t.qln:16:3: warning: this command is tried every turn and nothing stops it giving these points again: guard "
       "it with a flag (IF_FLAG_CLEAR, then DO_FLAG_SET) [-Wpoints-every-turn]\n"},
  };
  EXPECT_EQ(WarningsOf(game, [](std::string_view) { return true; }), "");  // no warning at all
  for (const auto& f : faults) {
    SCOPED_TRACE(f.faulty);
    EXPECT_EQ(WarningsOf(game + f.faulty, [&f](std::string_view name) { return name == f.name; }), f.warning);
    EXPECT_EQ(WarningsOf(game + f.sound, OfTheWholeGame), "") << f.sound;
  }
  const std::string unwon = "room hall\n  description \"A hall.\"\nend\n";
  EXPECT_EQ(WarningsOf(unwon, OfTheWholeGame),
            "t.qln:1:1: warning: nothing wins the game: no room has wins_game and no command does DO_WIN_HERE "
            "[-Wunwinnable]\n");
  EXPECT_EQ(WarningsOf(unwon + "command LOOK\n  DO_WIN_HERE\nend\n", OfTheWholeGame), "");
  // What lies nowhere, DO_MOVE_CONTENTS brings into the game.
  EXPECT_EQ(WarningsOf(game + "noun gold\nend\ncommand DROP lamp\n  IF_LYING_HERE gold\nend\n"
                              "command LOOK\n  DO_MOVE_CONTENTS nowhere hall\nend\n",
                       OfTheWholeGame),
            "");
  // A thing that actions move through variables may be anywhere: no guess.
  EXPECT_EQ(WarningsOf(game + "variable v\nnoun gold\nend\ncommand DROP lamp\n  IF_LYING_HERE gold\nend\n"
                              "command LOOK\n  DO_CARRY_VAR v\nend\n",
                       OfTheWholeGame),
            "");
}

TEST(Compiler, RefusesWhatTheTablesCannotHold) {
  std::string rooms;
  for (int k = 0; k < 198; ++k) rooms += "room r" + std::to_string(k) + "\nend\n";
  EXPECT_TRUE(CompileSource(rooms, "T").Ok());
  EXPECT_EQ(Errors(rooms + "room one_too_many\nend\n"),
            "t.qln:397:6: error: too many: \"one_too_many\" would be room 200, but room numbers run from 2 to 199\n");
  EXPECT_EQ(Errors("room hall = 200\nend\n"),
            "t.qln:1:6: error: the room number 200 is out of range: room numbers run from 2 to 199\n");

  std::string messages = "room hall\nend\n";
  for (int k = 0; k < 250; ++k) messages += "message m" + std::to_string(k) + " \"x\"\n";
  EXPECT_TRUE(CompileSource(messages, "T").Ok());
  EXPECT_EQ(Errors(messages + "message m250 \"x\"\n"),
            "t.qln:253:9: error: too many: \"m250\" would be message 251, but a game holds messages 1 to 250\n");

  std::string lines = "room hall\nend\nmessage long {\n";
  for (int k = 0; k < 32766; ++k) lines += "  |x\n";
  EXPECT_TRUE(CompileSource(lines + "}\n", "T").Ok());
  EXPECT_EQ(Errors(lines + "}\nmessage more \"x\"\n"),
            "t.qln:32771:1: error: with this text the game's texts need more than 32767 description lines\n");

  std::string commands = "room hall\nend\n";
  for (int k = 0; k < 400; ++k) commands += "command LOOK\nend\n";
  EXPECT_TRUE(CompileSource(commands, "T").Ok());
  EXPECT_EQ(Errors(commands + "command LOOK\nend\n"),
            "t.qln:803:1: error: too many metacommands: a game holds 400 records, redirection targets included\n");
  EXPECT_EQ(Errors("room hall\nend\ncommand LOOK\n  goto 2 goto 2 goto 2 goto 2 goto 2 goto 2 goto 2 goto 2\n"
                   "  goto 2 goto 2 goto 2 goto 2 goto 2 goto 2 goto 2 goto 2\nend\n"),
            "t.qln:5:52: error: the command's tokens need more than the 30 words a metacommand holds\n");
}

TEST(Compiler, LeavesNoFilesBehindWhenTheSourceHasErrors) {
  TempDir dir;
  const std::string source_path = (dir.path() / "bad.qln").string();
  {
    std::ofstream out(source_path);
    out << "room hall\n  north nowhere_known\nend\n";
  }
  const std::string qlnmake = std::filesystem::path(YOL_BINARY).parent_path() / "qlnmake";
  const int status = std::system((qlnmake + " " + source_path + " 2>" + (dir.path() / "err").string()).c_str());
  EXPECT_NE(status, 0);
  EXPECT_EQ(ReadWholeFile(dir.path() / "err"), source_path +
                                                   ":2:9: error: unknown name \"nowhere_known\"\n"
                                                   "    2 |   north nowhere_known\n"
                                                   "      |         ^\n");
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    EXPECT_TRUE(entry.path().filename() == "bad.qln" || entry.path().filename() == "err") << entry.path();
  }
}

// The game's files are written together or not at all: a failure at one of them must also take
// away those already written.
TEST(Compiler, WritesNoFileWhenOneOfTheGamesFilesCannotBeWritten) {
  // The title is needed so that T.TTL is among the files to write; without it that case would have
  // nothing to block.
  const auto result = CompileSource("room hall\nend\ntitle {\n  |T\n}\n", "T");
  ASSERT_TRUE(result.Ok());
  for (const char* blocked : {"T.DA1", "T.DA3", "T.D$$", "T.TTL"}) {
    SCOPED_TRACE(blocked);
    TempDir dir;
    // A directory under the file's own name stands in the way, and the entry inside keeps it from
    // being removed or replaced as an empty one could be.
    std::filesystem::create_directories(dir.path() / blocked / "inside");
    EXPECT_THROW(WriteGameFiles(result, dir.path()), FormatError);
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
      // Only the blocking directory may remain, so finished files of the set and temporary ones
      // under other names both fail the test.
      EXPECT_EQ(entry.path().filename(), blocked);
    }
  }
}

TEST(Compiler, ReportsASourceThatCannotBeReadWithoutCrashing) {
  TempDir dir;
  const std::string qlnmake = std::filesystem::path(YOL_BINARY).parent_path() / "qlnmake";
  const std::string err = (dir.path() / "err").string();
  const std::vector<std::pair<std::string, std::string>> cases = {
      {dir.path().string(), "qlnmake: " + dir.path().string() + ": is a directory, not a game source\n"},
      {(dir.path() / "missing.qln").string(), "qlnmake: missing.qln: cannot be opened\n"},
  };
  for (const auto& [source, expected] : cases) {
    SCOPED_TRACE(source);
    const int status = std::system((qlnmake + " " + source + " 2>" + err).c_str());
    // The exit code means something only when the process ended normally, hence the assertion
    // first. The exact 1 then also rules out a crash that the shell reports as 128 plus the signal
    // number.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    // The shell empties `err` at each run, so the text compared belongs to this case alone.
    EXPECT_EQ(ReadWholeFile(err), expected);
  }
}

// The source has a text, a noun, a command and a redirection, so that these kinds of record are
// all filled. Bytes left unset in a record, or an order that depends on memory addresses, could
// make the two runs differ.
TEST(Compiler, GivesTheSameBytesForTheSameSource) {
  const std::string source =
      "room hall\n  description {\n    A hall.\n  }\nend\nnoun lamp\n  in hall\nend\n"
      "command GET lamp\n  DO_CARRY lamp\nend\ncommand LOOK\n  redirect GET lamp any\nend\n";
  TempDir a, b;
  // The source is compiled anew for the second directory, so the comparison covers the compiler as
  // well as the writer, including any state one run might leave for the next.
  WriteGameFiles(CompileSource(source, "T"), a.path());
  WriteGameFiles(CompileSource(source, "T"), b.path());
  for (const char* ext : {"DA1", "DA2", "DA3", "DA5", "D$$"}) {
    EXPECT_EQ(ReadWholeFile(a.path() / (std::string("T.") + ext)), ReadWholeFile(b.path() / (std::string("T.") + ext)))
        << ext;
  }
}

}  // namespace
}  // namespace yol::compiler
