// Decompiling a compiled game and compiling the source again gives the same
// files, byte for byte: for games of every shape the fixture writes, for
// games laid out unlike qlnmake lays them out, and for MIRETON.
#include <gtest/gtest.h>

#include <random>

#include "compiler/compiler.h"
#include "compiler/decompiler.h"
#include "compiler/folder_files.h"
#include "format/cp437.h"
#include "parser/vocabulary.h"
#include "support/test_game.h"

namespace yol::compiler {
namespace {

using testing::Command;
using testing::TempDir;
using testing::TestGame;
using testing::VerbEntry;

constexpr const char* kGameFiles[] = {"DA1", "DA2", "DA3", "DA4", "DA5", "D$$"};

// Puts a marker in place of a file that does not exist: one absent from both directories compares
// equal, one absent from a single directory fails the comparison.
std::string FileOrMissing(const std::filesystem::path& path) {
  return std::filesystem::exists(path) ? ReadWholeFile(path) : "<missing>";
}

// Writes the game, reads it back, decompiles, recompiles, and compares the
// files. Gives the source for further checks.
std::string ExpectRoundTrip(const CompiledGame& game, const std::string& name = "GAME") {
  // Two directories, so the recompiled files cannot overwrite the first set, which has the same
  // names.
  TempDir original, again;
  WriteCompiledGame(game, original.path(), name);
  const CompiledGame read = ReadCompiledGame(original.path(), name);
  DecompileInput input;
  input.game = &read;
  input.baseName = name;
  const std::string source = DecompileSource(input);
  // The name passed here differs from the game's, so the baseName check below holds only if the
  // name comes out of the source text.
  const CompileResult result = CompileSource(source, "OTHER");
  EXPECT_TRUE(result.Ok()) << result.diagnostics.Format("dump.qln") << source;
  // ASSERT_TRUE cannot be used in a function that returns a value, so a failed compile leaves here
  // by hand, before its files are written and compared.
  if (!result.Ok()) return source;
  EXPECT_EQ(result.baseName, name);
  WriteGameFiles(result, again.path());
  for (const char* ext : kGameFiles) {
    const std::string file = name + "." + ext;
    EXPECT_EQ(FileOrMissing(original.path() / file), FileOrMissing(again.path() / file)) << file << "\n" << source;
  }
  return source;
}

// Two rooms, three nouns and a creature, with flags, header texts and commands of mixed shapes.
// Both the fixture test and the test of odd layouts start from this game, so a change here alters
// both; the fixture test also looks for source text that comes from the help text and the LOOK
// command.
TestGame CastleGame() {
  TestGame game("CASTLE");
  game.SetMessage(12, {"A message set before any room.", "", "With a paragraph after an empty line."});
  const int hall = game.AddRoom("Great Hall", {"A vaulted hall. Doors lead north."});
  game.RoomText(hall).help = game.AddText({"Try the lamp."});
  const int cellar = game.AddRoom("Cellar");
  game.Room(hall).exits[0] = static_cast<Int16>(cellar);
  game.Room(cellar).light = 1;
  game.Room(cellar).keyVerb = "DUMMY_VERB1";
  game.Room(cellar).keyWords = " DIG SHOVEL ";
  const int lamp = game.AddNoun("LAMP", "A brass lamp.", hall);
  game.Noun(lamp).adjective = "BRASS";
  game.Noun(lamp).lightSource = true;
  const int box = game.AddNoun("BOX", "A wooden box.", 1);
  game.Noun(box).open = true;
  game.Noun(box).movable = false;
  game.AddNoun("COIN", "A coin.", box);
  game.NounText(lamp).turnDescr = game.AddText({"It clicks."});
  game.NounText(lamp).nounDescr = game.AddText({"Its glass is cracked."});  // after the turn text
  const int troll = game.AddCreature("TROLL", "A troll glowers.", cellar);
  game.Creature(troll).hostile = true;
  game.Creature(troll).gender = 2;
  game.Header().questions[3] = "What is the password?";
  game.Header().answers[3] = "SWORDFISH";
  // One synonym list is framed by blanks and the next is a bare lower-case word; both have to come
  // back exactly as they stand.
  game.Header().verbSynonyms[56] = " XYZZY ";
  game.Header().verbSynonyms[33] = "grab";
  game.Header().treasureRoom = static_cast<Int16>(cellar);
  game.Header().maxLives = 2;
  game.Header().intro = game.AddText({"Welcome."});
  game.AddCommand(VerbEntry("GET"), Command("GET", "LAMP", "ANY", {13, lamp, 148, 12, 171}));
  game.AddCommand(0, Command("ANY", "ANY", "ANY", {0, hall, 91, 1, 5, 90, 55, 127}));
  // The code 2019 is 2000 plus 19, LOOK's entry in the command index. The fixture test expects it
  // in the source as "redirect LOOK noun any".
  game.AddCommand(0, Command("LOOK", "NOUN", "ANY", {}, 2019));
  game.AddCommand(troll, Command("TELL", "ANY", "ANY", {92, hall}));
  game.AddCommand(106, Command("ASK", "ANY", "ANY", {143}));
  game.AddCommand(VerbEntry("DROP"), Command("DROP", "", "UNDER", {404, -1, 90}));
  game.AddCommand(VerbEntry("DROP"), Command("DROP", "LAMP", "ANY", {13, lamp, 91, 90, 14, lamp, 171}));
  return game;
}

TEST(RoundTrip, FixtureGamesCompileBackToTheSameBytes) {
  TestGame tiny;
  tiny.AddRoom("Nowhere");
  ExpectRoundTrip(tiny.Compiled(), "TEST");
  const std::string source = ExpectRoundTrip(CastleGame().Compiled(), "CASTLE");
  // Laid out the way the compiler lays texts out: written inline.
  EXPECT_EQ(source.find("lines {"), std::string::npos) << source;
  EXPECT_NE(source.find("  help {\n    Try the lamp.\n  }\n"), std::string::npos) << source;
  EXPECT_NE(source.find("redirect LOOK noun any"), std::string::npos) << source;
  // OR before NOT and a condition is written as the compiler takes it.
  EXPECT_EQ(source.find("raw 91"), std::string::npos) << source;
}

// The player shows a title or instructions line cut at 80 characters, so a
// game may have longer ones; they are written back and compile again.
TEST(RoundTrip, TitleAndInstructionsLinesLongerThanADescriptionLine) {
  // ExpectRoundTrip sets neither title nor instructions, so this test fills the input itself and
  // compares the lines in memory instead of in files.
  TestGame tiny;
  tiny.AddRoom("Nowhere");
  DecompileInput input;
  const CompiledGame game = tiny.Compiled();
  input.game = &game;
  input.baseName = "TEST";
  // 81 is the first length past 80, and the middle line has blanks at both ends that must survive.
  input.title = std::vector<std::string>{std::string(100, '='), "  T E S T  ", std::string(81, '-')};
  input.instructions = std::vector<std::string>{"Play. " + std::string(90, 'x')};
  const std::string source = DecompileSource(input);
  const CompileResult result = CompileSource(source, "TEST");
  ASSERT_TRUE(result.Ok()) << result.diagnostics.Format("dump.qln") << source;
  EXPECT_EQ(result.title, input.title);
  EXPECT_EQ(result.instructions, input.instructions);
}

TEST(RoundTrip, GamesLaidOutDifferentlyAreWrittenExactly) {
  CompiledGame game = CastleGame().Compiled();
  game.descriptionLines[0] = "record 0 holds text";
  game.header.messages[40] = {2, 1};                // shares a line with another text
  game.header.messages[41] = {7, 0};                // no text, but not zero
  // Starts and ends are swapped together, so entries 0 and 33 trade whole ranges. Swapping one
  // array alone would pair a start with another entry's end.
  std::swap(game.header.commandStart[0], game.header.commandStart[33]);  // an index of its own order
  std::swap(game.header.commandEnd[0], game.header.commandEnd[33]);
  game.header.commandStart[19] = 3;                 // LOOK reaches into ANY's commands
  game.header.commandEnd[19] = 3;
  game.rooms[0].itemCount = 9;                      // counts that disagree with the places
  game.header.carriedCount = 4;
  game.header.lastNoun = 205;                       // records the game has but never names
  // The castle adds three nouns. Records and texts grow to the same length, in step with the last
  // noun number set in the header.
  game.nouns.resize(6);
  game.header.nounTexts.resize(6);
  const std::string source = ExpectRoundTrip(game, "ODD");
  // The castle's own source has no "lines {" block; it appears once the texts no longer lie where
  // inline texts would be put.
  EXPECT_NE(source.find("lines {"), std::string::npos);
  EXPECT_NE(source.find("index 0 "), std::string::npos);
}

// Games of random shape: every field random, texts of random bytes added in
// random order, metacommands of random words under random entries.
TEST(RoundTrip, RandomGamesCompileBackToTheSameBytes) {
  // The fixed seed repeats the same games on every run with one standard library; another library
  // may draw differently from the same seed. Everything random comes from this generator, so one
  // added draw changes all that follows it.
  std::mt19937 random(20261222);
  const auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  const auto bytes = [&](int longest) {
    // The length is 0 to longest. About one character in four can be any byte, control characters
    // included; the rest are A to Z.
    std::string text(pick(0, longest), ' ');
    for (char& c : text) c = static_cast<char>(pick(0, 3) == 0 ? pick(0, 255) : pick('A', 'Z'));
    return text;
  };
  // The header is a file of lines: its texts hold no line ends.
  const auto header_line = [&](int longest) {
    std::string text = bytes(longest);
    for (char& c : text) c = c == '\n' || c == '\r' ? 'X' : c;
    return text;
  };
  const auto words = [&]() {
    std::string line = " ";
    // Builds a list framed by blanks, such as " AB CD ", or a single blank when no words are
    // drawn. One time in four an arbitrary line of up to 80 bytes is returned instead.
    for (int k = pick(0, 4); k > 0; --k) line += header_line(6) + " ";
    return pick(0, 3) == 0 ? header_line(80) : line;
  };
  // One value in six covers the whole 16-bit range, negatives included; the others stay within 0
  // to 400.
  const auto value = [&]() { return static_cast<Int16>(pick(0, 5) == 0 ? pick(-32768, 32767) : pick(0, 400)); };
  for (int round = 0; round < 25; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    TestGame game("RANDOM");
    // Texts are queued as functions and run after the shuffle below, so their order in the game
    // does not follow the order of the records that own them.
    std::vector<std::function<void()>> texts;
    const int rooms = pick(1, 12);
    for (int k = 0; k < rooms; ++k) {
      const int r = game.AddRoom(pick(0, 4) == 0 ? "none" : bytes(30));
      RoomRecord& room = game.Room(r);
      for (auto& e : room.exits) e = pick(0, 2) == 0 ? static_cast<Int16>(pick(2, rooms + 1)) : Int16{0};
      room.light = value();
      room.points = value();
      room.specialDestination = value();
      room.specialNoun = value();
      room.lockedDoor = pick(0, 1);
      room.seen = pick(0, 1);
      room.killsPlayer = pick(0, 1);
      room.keyVerb.CutFrom(pick(0, 1) ? bytes(22) : "none");
      room.keyWords.CutFrom(pick(0, 1) ? words() : "none");
      // r is captured by value because it is gone when the function runs; game, bytes and pick
      // outlive the queue. The vector holds one to three copies of a single random line.
      texts.push_back([&game, r, &bytes, &pick] {
        game.RoomText(r).help = game.AddText(std::vector<std::string>(pick(1, 3), Cp437ToUtf8(bytes(80))));
      });
    }
    const int nouns = pick(0, 10);
    for (int k = 0; k < nouns; ++k) {
      const int n = game.AddNoun(pick(0, 5) == 0 ? "none" : bytes(22), Cp437ToUtf8(bytes(80)), value());
      NounRecord& noun = game.Noun(n);
      noun.adjective.CutFrom(pick(0, 1) ? " " : bytes(22));
      noun.position.CutFrom(pick(0, 1) ? "none" : bytes(22));
      noun.synonyms = pick(0, 1) ? LineText() : LineText::Cut(words());
      // Drawn apart from the list itself, so the flag may be set with an empty list or clear with
      // a full one.
      noun.hasSynonyms = pick(0, 1);
      noun.weight = value();
      noun.key = value();
      noun.movable = pick(0, 1);
      noun.open = pick(0, 1);
      noun.canShoot = pick(0, 1);
      noun.shots = value();
      texts.push_back([&game, n, &bytes] { game.NounText(n).text = game.AddText({Cp437ToUtf8(bytes(80))}); });
    }
    const int creatures = pick(0, 4);
    for (int k = 0; k < creatures; ++k) {
      const int c = game.AddCreature(bytes(22), Cp437ToUtf8(bytes(80)), value());
      game.Creature(c).gender = static_cast<std::uint8_t>(pick(0, 255));
      game.Creature(c).follows = pick(0, 1);
      game.Creature(c).attackThreshold = value();
    }
    for (int k = pick(0, 5); k > 0; --k) {
      const int m = pick(1, 250);
      texts.push_back([&game, m, &bytes, &pick] {
        game.SetMessage(m, std::vector<std::string>(pick(1, 4), Cp437ToUtf8(bytes(pick(0, 1) ? 80 : 10))));
      });
    }
    std::shuffle(texts.begin(), texts.end(), random);
    for (auto& add : texts) add();
    for (int q = 1; q <= 25; ++q) {
      if (pick(0, 5) == 0) game.Header().questions[q].CutFrom(header_line(80));
    }
    for (int v = 0; v <= kLastVerb; ++v) {
      if (pick(0, 10) == 0) game.Header().verbSynonyms[v].CutFrom(words());
    }
    game.Header().maxLives = value();
    game.Header().treasureRoom = value();
    for (int k = pick(0, 12); k > 0; --k) {
      CommandRecord r;
      // One code in four falls in 2000 to 2399, which is 2000 plus an entry from 0 to 399, the
      // widest range drawn for entry below.
      r.verbCode = pick(0, 3) == 0 ? static_cast<Int16>(pick(2000, 2399)) : value();
      r.verb = pick(0, 1) ? WordText::Cut(StandardVerbName(pick(0, kLastVerb))) : WordText::Cut(bytes(22));
      r.noun = pick(0, 1) ? WordText::Cut("ANY") : WordText::Cut(bytes(22));
      r.object = pick(0, 1) ? WordText::Cut("ANY") : WordText::Cut(bytes(22));
      // The count is drawn once, in the initialiser. A draw in the condition would be repeated at
      // each step and favour short commands.
      for (int w = 0, end = pick(0, 30); w < end; ++w) {
        r.tokens[w] = static_cast<Int16>(pick(0, 2) == 0 ? pick(-32768, 32767) : pick(0, 171));
      }
      const int entry = pick(0, 2) == 0 ? pick(0, 399) : pick(0, 107);
      game.AddCommand(entry, r);
    }
    ExpectRoundTrip(game.Compiled(), "RANDOM");
    // A failed EXPECT in the helper does not end the loop, and its message carries a whole source,
    // so the test stops after the first bad round.
    if (HasFailure()) break;
  }
}

}  // namespace
}  // namespace yol::compiler
