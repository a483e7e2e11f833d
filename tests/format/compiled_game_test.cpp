#include <gtest/gtest.h>

#include "compiler/folder_files.h"
#include "format/compiled_game.h"
#include "format/format_error.h"
#include "support/files.h"
#include "support/test_game.h"

namespace yol::testing {
namespace {

// The small game with something in every file: an exit, a noun in a noun,
// a creature in each room, a metacommand and a message, in two rooms and
// five description records (the empty first one, a line for each room and
// two for the message).
TestGame SmallGameInEveryFile() {
  TestGame game = SmallGame();
  constexpr int kHall = kFirstRoom, kCellar = kFirstRoom + 1;
  game.Room(kHall).exits[static_cast<int>(Direction::kDown)] = static_cast<Int16>(kCellar);
  const int box = game.AddNoun("BOX", "A wooden box.", kHall);
  game.AddNoun("COIN", "A gold coin.", box);
  game.AddCreature("OWL", "An owl hoots.", kCellar);
  CommandRecord command;
  command.verb = "GET";
  command.noun = "COIN";
  command.object = "ANY";
  game.AddCommand(VerbEntry("GET"), command);
  game.SetMessage(3, {"The owl blinks.", "It hoots."});
  return game;
}

TEST(CompiledGame, FilesReadBackAsWrittenAndRewriteByteForByte) {
  const CompiledGame original = SmallGameInEveryFile().Compiled();
  TempDir first, second;
  WriteCompiledGame(original, first.path(), "CASTLE");
  const CompiledGame read = ReadCompiledGame(first.path(), "castle");  // any case of the name
  EXPECT_EQ(read, original);
  WriteCompiledGame(read, second.path(), "CASTLE");
  for (const char* ext : {".DA1", ".DA2", ".DA3", ".DA4", ".DA5", ".D$$"}) {
    EXPECT_EQ(ReadBytes(first.path() / ("CASTLE" + std::string(ext))),
              ReadBytes(second.path() / ("CASTLE" + std::string(ext))))
        << ext;
  }
  EXPECT_EQ(std::filesystem::file_size(first.path() / "CASTLE.DA2"), 2 * RoomRecord::kSize);
  EXPECT_EQ(std::filesystem::file_size(first.path() / "CASTLE.D$$"), 5 * kDescriptionRecordSize);
}

TEST(CompiledGame, GameFilesAreFoundWhateverTheCaseOfTheirNames) {
  TempDir dir;
  WriteCompiledGame(SmallGameInEveryFile().Compiled(), dir.path(), "CASTLE");
  std::filesystem::rename(dir.path() / "CASTLE.DA2", dir.path() / "castle.da2");
  EXPECT_EQ(FindFileIgnoringCase(dir.path(), "CASTLE.DA2"), dir.path() / "castle.da2");
  EXPECT_NO_THROW(ReadCompiledGame(dir.path(), "CASTLE"));
}

TEST(CompiledGame, TheToolsRefuseAGameFileThatIsNotARegularFileByName) {
  TempDir dir;
  WriteCompiledGame(SmallGameInEveryFile().Compiled(), dir.path(), "CASTLE");
  std::filesystem::remove(dir.path() / "CASTLE.DA3");
  std::filesystem::create_directory(dir.path() / "castle.da3");
  try {
    ReadCompiledGame(dir.path(), "CASTLE");
    FAIL() << "read a directory as a game file";
  } catch (const FormatError& error) {
    EXPECT_STREQ(error.what(), "castle.da3: is a directory, not a regular file");
  }
}

}  // namespace
}  // namespace yol::testing
