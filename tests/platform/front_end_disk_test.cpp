// The game reaches the disk only through the platform: a front end that keeps
// games and saves in storage of its own plays, saves and restores with them,
// and a write that its storage refuses is reported as failed.
#include <gtest/gtest.h>

#include <string>

#include "support/in_process.h"
#include "support/memory_disk.h"
#include "support/screen_text.h"

namespace yol::testing {
namespace {

constexpr int kHall = 2;
constexpr int kLamp = 200;

// The one-room game with a lamp and a title, kept in the disk's storage as
// "/stored" and played from there.
class GameOnMemoryDisk {
 public:
  GameOnMemoryDisk() : disk(StoredGame()), play("/stored/test", 1, InProcessGame::Watch::kWatched, &disk) {}

  std::string Play(const std::string& line, const std::string& keys = {}) {
    terminal.ClearShown();
    play.PlayLine(line, keys);
    return WithoutCarriageReturns(terminal.screen());
  }

  MemoryDisk disk;
  InProcessGame play;
  ScriptedTerminal& terminal = play.terminal();
  Game& game = play.game();

 private:
  static MemoryDisk StoredGame() {
    TestGame source = OneRoomGame();
    source.AddNoun("LAMP", "A brass lamp.", kHall);
    source.title = std::vector<std::string>{"THE HALL GAME"};
    MemoryDisk stored;
    TempDir dir;  // gone before play starts: nothing is read from the file system
    source.WriteTo(dir.path());
    stored.CopyFrom(dir.path(), "/stored");
    return stored;
  }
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
