// qlnmake --release through the binary, as an author meets it, with a web
// player installed beside it (a stand-in for the wasm build, which the
// browser tests play): the folder it writes, the page and the single file,
// the record read by an XML parser, the IFID worked out the same each time,
// and the errors, after which nothing is written.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "support/files.h"
#include "support/shell.h"
#include "support/test_game.h"

namespace yol::compiler {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::RunShell;
using testing::ShellRun;
using testing::TempDir;
using testing::WriteBytes;

const std::string kGame =
    "game LANTERN\ntreasure yard\n"
    "room yard \"Mill Yard\"\n  north mill\n  description \"A muddy yard.\"\nend\n"
    "room mill \"Inside the Mill\"\n  south yard\n  description \"Flour dust.\"\nend\n"
    "noun lantern\n  in mill\n  points 10\nend\n"
    "command DROP lantern\n  IF_ROOM_EQ yard\n  DO_WIN_HERE\nend\n";

const std::string kFacts =
    "author \"Ann <Example> & Bo\"\n"
    "ifid \"6f1b3c0e-2d4a-4b8e-9c11-0a5d2e7f4b21\"\n"
    "first_published \"1987\"\n"
    "genre \"Fantasy\"\n"
    "cover \"art/the cover.png\"\n"
    "blurb {\n  Find the lantern\n  in the mill.\n\n  Then go.\n}\n";

// The first bytes of a PNG image 40 wide and 60 high: what the record
// needs of it.
std::string Png(std::uint32_t width, std::uint32_t height) {
  std::string bytes = "\x89PNG\r\n\x1a\n";
  bytes += std::string("\0\0\0\x0d", 4) + "IHDR";
  for (const std::uint32_t v : {width, height}) {
    for (int k = 3; k >= 0; --k) bytes.push_back(static_cast<char>((v >> (8 * k)) & 0xff));
  }
  return bytes + std::string("\x08\x06\0\0\0", 5);
}

// An install: qlnmake in bin/, the web player in share/yol/web/ (the page,
// its style and script from web/, the player a stand-in); or qlnmake in
// another folder, with web players in the others given.
class Install {
 public:
  explicit Install(std::vector<std::string> web_players = {"share/yol/web"}, std::string bin = "bin")
      : bin_(std::move(bin)), webPlayers_(std::move(web_players)) {
    fs::create_directories(dir_.path() / bin_);
    fs::copy_file(fs::path(YOL_BINARY).parent_path() / "qlnmake", dir_.path() / bin_ / "qlnmake");
    for (const std::string& place : webPlayers_) {
      const fs::path web = dir_.path() / place;
      fs::create_directories(web);
      for (const char* file : {"index.html", "yol.css", "yol.js", "sw.js"}) {
        fs::copy_file(fs::path(YOL_SOURCE_DIR) / "web" / file, web / file);
      }
      WriteBytes(web / "yol-player.js", "var createYolPlayer = 'the player </script>';\n");
      WriteBytes(web / "yol-player.wasm", std::string("\0asm the player", 15));
    }
  }
  const fs::path& path() const { return dir_.path(); }
  fs::path Web() const { return dir_.path() / webPlayers_.front(); }

  // qlnmake with the arguments, in the directory given.
  ShellRun Qlnmake(const std::string& args, const fs::path& where) const {
    return RunShell("cd '" + where.string() + "' && '" + (dir_.path() / bin_ / "qlnmake").string() + "' " + args);
  }

 private:
  TempDir dir_;
  std::string bin_;
  std::vector<std::string> webPlayers_;
};

std::set<std::string> Names(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename().string());
  return names;
}

std::string Record(const fs::path& file) {
  const ShellRun run = RunShell("python3 '" + std::string(YOL_SOURCE_DIR) + "/tests/compiler/check_ifiction.py' '" +
                                file.string() + "'");
  EXPECT_EQ(run.status, 0) << run.text;
  return run.text;
}

TEST(Release, WritesThePageTheSingleFileAndTheRecord) {
  const Install install;
  TempDir work;
  WriteBytes(work.path() / "lantern.qln", kFacts + kGame);
  fs::create_directories(work.path() / "art");
  WriteBytes(work.path() / "art" / "the cover.png", Png(40, 60));
  const ShellRun run = install.Qlnmake("lantern.qln --release out", work.path());
  ASSERT_EQ(run.status, 0) << run.text;
  EXPECT_EQ(run.text,
            "LANTERN: released into out (index.html, LANTERN.html, LANTERN.iFiction; IFID "
            "6F1B3C0E-2D4A-4B8E-9C11-0A5D2E7F4B21)\n");
  const fs::path out = work.path() / "out";
  EXPECT_EQ(Names(out),
            (std::set<std::string>{"LANTERN.D$$", "LANTERN.DA1", "LANTERN.DA2", "LANTERN.DA3", "LANTERN.DA5",
                                   "LANTERN.html", "LANTERN.iFiction", "index.html", "sw.js", "the cover.png",
                                   "yol-player.js", "yol-player.wasm", "yol.css", "yol.js"}));
  EXPECT_EQ(ReadBytes(out / "yol-player.wasm"), ReadBytes(install.Web() / "yol-player.wasm"));

  EXPECT_EQ(Record(out / "LANTERN.iFiction"),
            "identification/ifid=6F1B3C0E-2D4A-4B8E-9C11-0A5D2E7F4B21\n"
            "identification/format=quillorn\n"
            "bibliographic/title=LANTERN\n"
            "bibliographic/author=Ann <Example> & Bo\n"
            "bibliographic/language=en\n"
            "bibliographic/firstpublished=1987\n"
            "bibliographic/genre=Fantasy\n"
            "bibliographic/description=Find the lantern in the mill.<br/>Then go.\n"
            "cover/format=png\n"
            "cover/height=60\n"
            "cover/width=40\n");

  // The page names the game, its author and blurb, escaped, and loads the
  // player and the game from beside it.
  const std::string page = ReadBytes(out / "index.html");
  for (const char* part :
       {"<title>LANTERN</title>", "<h1>LANTERN</h1>", "<p class=\"byline\">by Ann &lt;Example&gt; &amp; Bo</p>",
        "<p>Find the lantern in the mill.</p>", "<p>Then go.</p>", "<img id=\"cover\" src=\"the cover.png\"",
        "window.yolRelease = {\"game\":\"LANTERN\"", "<script src=\"yol-player.js\"></script>",
        "<script src=\"yol.js\"></script>", "<link rel=\"stylesheet\" href=\"yol.css\">"}) {
    EXPECT_NE(page.find(part), std::string::npos) << part << " is not in\n" << page;
  }
  // The single file holds all of it and refers to no other file.
  const std::string single = ReadBytes(out / "LANTERN.html");
  for (const std::string& part :
       std::vector<std::string>{"\"wasm\":\"AGFzbSB0aGUgcGxheWVy\"", "var createYolPlayer = 'the player <\\/script>';",
                                "<img id=\"cover\" src=\"data:image/png;base64,", "\"LANTERN.DA1\":\"",
                                ReadBytes(install.Web() / "yol.css").substr(0, 200)}) {
    EXPECT_NE(single.find(part), std::string::npos) << part;
  }
  for (const char* reference : {" src=\"yol", " href=\"", "the cover.png"}) {
    EXPECT_EQ(single.find(reference), std::string::npos) << reference;
  }
}

// A game without an IFID of its own gets the digest of its compiled files:
// the same for the same game, whatever the folder, and named in a warning.
TEST(Release, WorksOutTheSameIfidForTheSameGame) {
  const Install install;
  TempDir work;
  WriteBytes(work.path() / "lantern.qln", kGame);
  ASSERT_EQ(install.Qlnmake("lantern.qln --release first", work.path()).status, 0);
  const ShellRun second = install.Qlnmake("lantern.qln --release second/", work.path());
  ASSERT_EQ(second.status, 0) << second.text;
  const ShellRun digest = RunShell("cd '" + (work.path() / "first").string() +
                                   "' && cat LANTERN.DA1 LANTERN.DA2 LANTERN.DA3 LANTERN.DA5 'LANTERN.D$$' | md5sum");
  std::string ifid = digest.text.substr(0, 32);
  for (char& ch : ifid) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  EXPECT_NE(second.text.find("lantern.qln: warning: the game has no ifid; this release's, " + ifid +
                             ", is worked out from the compiled files and changes with them: add ifid \"" + ifid +
                             "\" to keep it\n"),
            std::string::npos)
      << second.text;
  for (const char* dir : {"first", "second"}) {
    EXPECT_NE(Record(work.path() / dir / "LANTERN.iFiction").find("identification/ifid=" + ifid + "\n"),
              std::string::npos);
  }
}

// A release goes in whole or not at all: an earlier release of the game is
// replaced, anything else is left alone.
TEST(Release, ReplacesOnlyAnEarlierReleaseAndNeverWritesHalfOfOne) {
  const Install install;
  TempDir work;
  WriteBytes(work.path() / "lantern.qln", kGame);
  ASSERT_EQ(install.Qlnmake("lantern.qln --release out", work.path()).status, 0);
  WriteBytes(work.path() / "out" / "stale.txt", "from before");
  ASSERT_EQ(install.Qlnmake("lantern.qln --release out", work.path()).status, 0);
  EXPECT_FALSE(fs::exists(work.path() / "out" / "stale.txt"));
  EXPECT_TRUE(fs::exists(work.path() / "out" / "LANTERN.iFiction"));

  fs::create_directories(work.path() / "mine");
  WriteBytes(work.path() / "mine" / "notes.txt", "mine");
  WriteBytes(work.path() / "covered.qln", "cover missing.png\n" + kGame);
  // The web player's page spoilt halfway through writing the release.
  const Install spoilt;
  WriteBytes(spoilt.Web() / "index.html", "<html><body>\n</body></html>\n");
  const std::vector<std::tuple<const Install*, std::string, std::string>> cases = {
      {&install, "lantern.qln --release mine",
       "qlnmake: mine: is not empty and holds no release of LANTERN: nothing was written\n"},
      {&install, "covered.qln --release covered", "covered.qln:1:7: error: the cover missing.png is not there\n"},
      {&spoilt, "lantern.qln --release spoilt",
       "qlnmake: index.html: is not the web player's page: it lacks <title>YOL</title>\n"},
      {&install, "lantern.qln --release .",
       "qlnmake: .: holds the game's source, and a release takes the folder's place: nothing was written\n"},
      {&install, "lantern.qln --release ..",
       "qlnmake: ..: holds the game's source, and a release takes the folder's place: nothing was written\n"},
      {&install, "lantern.qln --release x -o y",
       "qlnmake: --release writes a folder of its own; it takes no -o or --test\n"},
  };
  for (const auto& [with, args, expected] : cases) {
    SCOPED_TRACE(args);
    const ShellRun run = with->Qlnmake(args, work.path());
    EXPECT_NE(run.status, 0);
    EXPECT_EQ(run.text.substr(0, run.text.find('\n') + 1), expected);
  }
  EXPECT_EQ(Names(work.path()), (std::set<std::string>{"covered.qln", "lantern.qln", "mine", "out"}));
  EXPECT_EQ(Names(work.path() / "mine"), std::set<std::string>{"notes.txt"});
}

TEST(Release, SaysInOneLineThatTheWebPlayerIsMissing) {
  const Install bare(std::vector<std::string>{});
  TempDir work;
  WriteBytes(work.path() / "lantern.qln", kGame);
  const ShellRun run = bare.Qlnmake("lantern.qln --release out", work.path());
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.text, "qlnmake: --release needs the web player, which is not beside qlnmake (in " +
                          (bare.path() / "share" / "yol" / "web").string() +
                          "): build it with ./web.sh in YOL's source, or install YOL's package\n");
  EXPECT_FALSE(fs::exists(work.path() / "out"));
}

// In a source tree the web player is the one ./web.sh built beside the build
// folder, never an older one a build once put inside it.
TEST(Release, TakesTheWebPlayerThatWebShBuiltBesideTheBuildFolder) {
  const Install tree({"build-web/site", "build/web"}, "build");
  WriteBytes(tree.path() / "build/web/yol-player.wasm", std::string("\0asm an older player", 20));
  TempDir work;
  WriteBytes(work.path() / "lantern.qln", kGame);
  const ShellRun run = tree.Qlnmake("lantern.qln --release out", work.path());
  ASSERT_EQ(run.status, 0) << run.text;
  EXPECT_EQ(ReadBytes(work.path() / "out" / "yol-player.wasm"), ReadBytes(tree.Web() / "yol-player.wasm"));
}

}  // namespace
}  // namespace yol::compiler
