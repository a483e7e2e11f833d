// The installed games: a bare game name that is not in the current directory
// is found in ../share/yol/games/NAME/ beside the program's own folder. The
// program is copied into a prefix of its own, as an unpacked install is.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/files.h"
#include "support/player_process.h"
#include "support/test_game.h"

namespace yol::testing {
namespace {

namespace fs = std::filesystem;

// A copy of the player in PREFIX/bin, with CASTLE installed in
// PREFIX/share/yol/games/castle.
class InstalledPlayer {
 public:
  InstalledPlayer() {
    fs::create_directories(prefix_.path() / "bin");
    fs::copy_file(YOL_BINARY, Program());
    fs::create_directories(Installed());
    OneRoomGame({"You are in the installed hall."}, "CASTLE").WriteTo(Installed());
  }
  fs::path Program() const { return prefix_.path() / "bin" / "yol"; }
  fs::path Installed() const { return prefix_.path() / "share" / "yol" / "games" / "castle"; }

  // Plays NAME from the directory with the input on standard input.
  RunResult Play(const std::string& name, const std::string& input, const fs::path& directory) const {
    return RunProgram(Program(), {"--plain", "--no-delay", "--seed", "1", name}, input, directory);
  }

 private:
  TempDir prefix_;
};

const char kNotPresent[] = "Final version data file not present on default drive.\n";

TEST(InstalledGames, ABareNameNotHereIsFoundInTheInstalledGamesFolder) {
  struct Case {
    const char* name;
    bool gameHere;  // a CASTLE of its own in the current directory
    const char* shows;
  };
  const Case cases[] = {
      {"CASTLE", false, "You are in the installed hall."},
      {"castle", false, "You are in the installed hall."},
      {"CASTLE", true, "You are in the hall here."},
      {"./CASTLE", false, kNotPresent},
      {"A:CASTLE", false, kNotPresent},
      {"TOWER", false, kNotPresent},
  };
  const InstalledPlayer player;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + (c.gameHere ? " with a game here" : ""));
    TempDir here;
    if (c.gameHere) OneRoomGame({"You are in the hall here."}, "CASTLE").WriteTo(here.path());
    const RunResult run = player.Play(c.name, "LOOK\n", here.path());
    EXPECT_NE(run.output.find(c.shows), std::string::npos) << run.output;
  }
}

// The installed folder is not the player's to write in: saved games and the
// printer copy of an installed game go to the current directory.
TEST(InstalledGames, SavedGamesAndThePrinterCopyStayInTheCurrentDirectory) {
  const InstalledPlayer player;
  TempDir here;
  const RunResult saved = player.Play("CASTLE", "SCRIPT\nSAVE\nSLOT\nQUIT\nY\n", here.path());
  EXPECT_EQ(saved.exitCode, 0) << saved.output;
  EXPECT_TRUE(fs::is_regular_file(here.path() / "SLOT.$AV")) << saved.output;
  EXPECT_NE(ReadBytes(here.path() / "CASTLE.PRN").find("SAVE"), std::string::npos);
  for (const auto& entry : fs::directory_iterator(player.Installed())) {
    const std::string file = entry.path().filename().string();
    EXPECT_TRUE(file != "SLOT.$AV" && file != "CASTLE.PRN") << file;
  }
  const RunResult restored = player.Play("CASTLE", "RESTORE\nSLOT\n", here.path());
  EXPECT_NE(restored.output.find("(This game was saved 1 times and restored 1 times.)"), std::string::npos)
      << restored.output;
}

}  // namespace
}  // namespace yol::testing
