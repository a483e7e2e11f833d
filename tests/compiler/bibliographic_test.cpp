// The bibliographic statements: read into the compilation's bibliography,
// their mistakes reported where they stand, and nothing of them in the
// compiled files.
#include <gtest/gtest.h>

#include "compiler/compiler.h"
#include "compiler/folder_files.h"
#include "support/test_game.h"

namespace yol::compiler {
namespace {

const std::string kGame = "game T\nroom hall \"Hall\"\n  description \"A hall.\"\n  wins_game\nend\n";

const std::string kFacts =
    "author \"Ann \xC3\x89xample\"\n"
    "ifid \"0a1b2c3d-0000-4000-8000-00000000beef\"\n"
    "first_published \"1987-06-30\"\n"
    "genre \"Fantasy\"\n"
    "cover art/lantern.png\n"
    "blurb {\n  Find the lantern\n  in the mill.\n\n  |A second paragraph.\n}\n";

TEST(Bibliography, IsReadFromItsStatements) {
  const CompileResult result = CompileSource(kFacts + kGame, "T");
  ASSERT_TRUE(result.Ok()) << result.diagnostics.Format("t.qln");
  EXPECT_EQ(result.diagnostics.FormatWarnings("t.qln"), "");
  const Bibliography& b = result.bibliography;
  EXPECT_EQ(b.author, "Ann \xC3\x89xample");
  EXPECT_EQ(b.ifid, "0A1B2C3D-0000-4000-8000-00000000BEEF");
  EXPECT_EQ(b.firstPublished, "1987-06-30");
  EXPECT_EQ(b.genre, "Fantasy");
  EXPECT_EQ(b.cover, "art/lantern.png");
  EXPECT_EQ(b.coverAt.line, 5);
  EXPECT_EQ(b.blurb, (std::vector<std::string>{"Find the lantern in the mill.", "A second paragraph."}));
}

// The compiled files, and so what qlndump writes back, are the same with the
// statements as without them.
TEST(Bibliography, LeavesTheCompiledFilesAsTheyAre) {
  testing::TempDir with, without;
  WriteGameFiles(CompileSource(kFacts + kGame, "T"), with.path());
  WriteGameFiles(CompileSource(kGame, "T"), without.path());
  std::size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(without.path())) {
    ++files;
    EXPECT_EQ(ReadWholeFile(with.path() / entry.path().filename()), ReadWholeFile(entry.path()))
        << entry.path().filename();
  }
  EXPECT_EQ(files, static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(with.path()),
                                                          std::filesystem::directory_iterator())));
}

TEST(Bibliography, ReportsMistakesWhereTheyStand) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"author Ann\n", "t.qln:1:1: error: \"author\" is followed by one quoted string\n"},
      {"genre \"A\" \"B\"\n", "t.qln:1:1: error: \"genre\" is followed by one quoted string\n"},
      {"ifid \"ABC\"\n", "t.qln:1:6: error: an IFID is 8 to 63 characters, each a letter, a digit or a hyphen\n"},
      {"ifid \"ABCD_EFGH\"\n", "t.qln:1:6: error: an IFID is 8 to 63 characters, each a letter, a digit or a hyphen\n"},
      {"first_published \"87\"\n",
       "t.qln:1:17: error: a first publication is a year (\"1987\") or a date (\"1987-06-30\")\n"},
      {"first_published \"1987-13-01\"\n",
       "t.qln:1:17: error: a first publication is a year (\"1987\") or a date (\"1987-06-30\")\n"},
      {"cover \"art.jpg\"\n", "t.qln:1:7: error: a cover is a PNG image: its file name ends in .png\n"},
      {"blurb \"A game.\"\n", "t.qln:1:1: error: \"blurb\" is followed by \"{\" and its lines\n"},
      {"genre \"A\"\ngenre \"B\"\n", "t.qln:2:1: error: a game has one \"genre\" statement\n"},
      {"auther \"Ann\"\n", "t.qln:1:1: error: unknown statement \"auther\" (did you mean author?)\n"},
  };
  for (const auto& [facts, expected] : cases) {
    SCOPED_TRACE(facts);
    EXPECT_EQ(CompileSource(facts + kGame, "T").diagnostics.Format("t.qln"), expected);
  }
  const CompileResult own = CompileSource("ifid \"GAME-0001\"\nblurb {\n}\n" + kGame, "T");
  EXPECT_TRUE(own.Ok());
  EXPECT_EQ(own.diagnostics.FormatWarnings("t.qln"),
            "t.qln:1:6: warning: an IFID of one's own is best a UUID, as uuidgen makes one "
            "(\"XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX\") [-Wifid-not-uuid]\n"
            "t.qln:2:1: warning: the blurb is empty [-Wempty-blurb]\n");
}

}  // namespace
}  // namespace yol::compiler
