// The game reaches the disk only through the platform: a front end that keeps
// games and saves in storage of its own plays, saves and restores with them,
// and a write that its storage refuses is reported as failed.
#include <gtest/gtest.h>

#include <string>

#include "control/turn_loop.h"
#include "support/loaded_test_game.h"
#include "support/memory_disk.h"
#include "support/recording_services.h"
#include "support/scripted_terminal.h"
#include "support/screen_text.h"
#include "world/score.h"

namespace yol::testing {
namespace {

constexpr int kHall = 2;
constexpr int kLamp = 200;

class GameOnMemoryDisk {
 public:
  GameOnMemoryDisk() {
    TestGame source = OneRoomGame();
    source.AddNoun("LAMP", "A brass lamp.", kHall);
    source.title = std::vector<std::string>{"THE HALL GAME"};
    {
      TempDir dir;  // gone before play starts: nothing is read from the file system
      source.WriteTo(dir.path());
      disk.CopyFrom(dir.path(), "/stored");
    }
    terminal.AddKeys("N\r\r\r");  // no instructions; past any pause
    StartUpWithoutDelays(game, "/stored/test", 1);
    terminal.DropKeys();
  }

  std::string Play(const std::string& line, const std::string& keys = {}) {
    terminal.ClearShown();
    terminal.AddKeys(keys);
    PlayCommandLine(game, LineText::Cut(line), TotalScore(game));
    return WithoutCarriageReturns(terminal.screen());
  }

  MemoryDisk disk;
  ScriptedTerminal terminal;
  NotedClock clock;
  NotedSpeaker speaker;
  RecordingPrinter printer;
  Game game{terminal, printer, clock, speaker, disk};
};

TEST(FrontEndDisk, AGameIsPlayedSavedAndRestoredFromStorageThatIsNoFileSystem) {
  GameOnMemoryDisk g;
  EXPECT_NE(g.terminal.screen().find("THE HALL GAME"), std::string::npos);
  EXPECT_NE(g.terminal.screen().find("You are in a hall."), std::string::npos);

  g.Play("SAVE", "MINE\r");
  ASSERT_TRUE(g.disk.files.contains("/stored/MINE.$AV"));
  EXPECT_TRUE(g.disk.files["/stored/MINE.$AV"].starts_with("TEST.DAT\r\n"));

  g.Play("GET LAMP");
  ASSERT_EQ(g.game.world.nouns[kLamp - kFirstNoun].location, kCarried);
  const std::string restored = g.Play("RESTORE", "MINE\r");
  EXPECT_NE(restored.find("Saved files on this disk: MINE"), std::string::npos) << restored;
  EXPECT_EQ(g.game.world.nouns[kLamp - kFirstNoun].location, kHall);
}

TEST(FrontEndDisk, AWriteTheStorageRefusesIsReportedAndCountsNoSave) {
  GameOnMemoryDisk g;
  g.disk.refusal = "the browser's storage is full";
  const std::string shown = g.Play("SAVE", "MINE\r");
  EXPECT_NE(shown.find("Can't write MINE.$AV (the browser's storage is full) - game not saved"), std::string::npos)
      << shown;
  EXPECT_FALSE(g.disk.files.contains("/stored/MINE.$AV"));
  EXPECT_EQ(g.game.world.saveCount, 0);
}

}  // namespace
}  // namespace yol::testing
