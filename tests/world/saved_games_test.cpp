#include "verbs/saved_games.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <memory>
#include <set>

#include "console/input.h"
#include "support/files.h"
#include "support/loaded_test_game.h"
#include "support/player_process.h"
#include "support/screen_text.h"
#include "world/saved_game_file.h"

namespace yol::testing {
namespace {

// These numbers follow from the order in which SmallGame() adds things: rooms count from 2, nouns
// from 200 and creatures from 300. A thing added in front of another one there would shift them.
constexpr int kHall = 2;
constexpr int kCellar = 3;
constexpr int kLamp = 200;
constexpr int kBox = 201;
constexpr int kCat = 300;

// The small game with a wooden box in the cellar.
TestGame SmallGameWithABox() {
  TestGame game = SmallGame();
  game.AddNoun("BOX", "A wooden box.", kCellar);
  return game;
}

// A disk whose free space a test sets, and whose writes can fail.
class TestDisk : public PosixDisk {
 public:
  std::vector<double> freeBytes;  // answered in turn, the last one again and again
  long failAtByte = -1;           // the write fails once this many bytes are written
  // The errno reported once failAtByte is reached. It has no effect while failAtByte is -1.
  int writeError = 0;
  // Any value but 0 makes the flush fail with this errno, after the writes themselves have
  // succeeded.
  int syncError = 0;

  // With {1000, 1000, 5000000} the first two questions get 1000 and all later ones 5000000. An
  // empty list asks the real disk, and that has to be tested first, because size() - 1 would wrap
  // around for it.
  std::optional<double> FreeBytes(const std::filesystem::path& directory) override {
    if (freeBytes.empty()) return PosixDisk::FreeBytes(directory);
    const double answer = freeBytes[std::min(asked_, freeBytes.size() - 1)];
    ++asked_;
    return answer;
  }

 protected:
  // Lets exactly failAtByte bytes through and then fails. With a limit of 1000 and two writes of
  // 600, the first goes through, the second is cut to 400, and the next call returns -1 with errno
  // set.
  ssize_t WriteSome(int fd, const char* data, std::size_t size) override {
    if (failAtByte >= 0) {
      if (written_ >= failAtByte) {
        errno = writeError;
        return -1;
      }
      // The cut gives the caller a short write, which it has to continue like any other; the error
      // comes with the call after it.
      size = std::min(size, static_cast<std::size_t>(failAtByte - written_));
    }
    const ssize_t n = PosixDisk::WriteSome(fd, data, size);
    // A failed write returns -1, which must not be added to the total.
    if (n > 0) written_ += n;
    return n;
  }
  int SyncFile(int fd) override {
    if (syncError != 0) {
      errno = syncError;
      return -1;
    }
    return PosixDisk::SyncFile(fd);
  }

 private:
  std::size_t asked_ = 0;
  // Counts over the whole life of the disk and over all files written to it, so a test that wants
  // a limit for one save needs a new TestDisk.
  long written_ = 0;
};

// A game loaded in this process, with a temporary directory as the game's
// directory and a scripted console for the player's answers.
class LoadedGame : public LoadedTestGame {
 public:
  explicit LoadedGame(const TestGame& test_game = SmallGameWithABox()) : LoadedTestGame(test_game) {}

  std::filesystem::path File(const std::string& name) const { return directory() / name; }

  // Plays SAVE or RESTORE with these keys; gives what was shown, line ends as "\n".
  std::string Save(const std::string& keys) { return Run(keys, SaveGame); }
  std::string Save(const std::string& keys, Disk& disk) { return Run(keys, SaveGame, &disk); }
  std::string Restore(const std::string& keys) { return Run(keys, RestoreGame); }

  // Lists everything in the directory, including names that begin with a dot, so a temporary file
  // left behind by a save would be noticed.
  std::set<std::string> FilesInDirectory() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory())) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }

 private:
  // The screen is cleared before and kept after, for tests that look at it.
  // The operation plays on the disk given, in place of the game's own.
  std::string Run(const std::string& keys, void (*operation)(Game&), Disk* disk = nullptr) {
    terminal().ClearShown();
    terminal().AddKeys(keys);
    // Puts the game's own disk back when the function ends, also when the operation throws because
    // the keys ran out. The lent disk may be gone after the call, and the game must not keep
    // pointing to it.
    struct Lent {
      Disk*& at;
      Disk* own;
      ~Lent() { at = own; }
    } lent{game().platform.disk, game().platform.disk};
    if (disk != nullptr) game().platform.disk = disk;
    operation(game());
    return WithoutCarriageReturns(terminal().screen());
  }
};

// Sets every field a save holds to values that depend on k, each a legal
// value for the small game.
void ChangeEverySavedField(Game& game, int k) {
  // The tests call this with 1, save, and call it again with 2, so a value that depends on k shows
  // whether it was really restored. Odd and even k choose opposite values for the yes/no fields
  // and the two rooms.
  World& w = game.world;
  w.turnCount = Wrap16(10 + k);
  w.saveCount = Wrap16(3 * k);
  w.restoreCount = Wrap16(2 * k);
  w.bonusScore = Wrap16(-5 * k);
  w.treasureRoom = k % 2 == 1 ? kCellar : kHall;
  w.maxScore = Wrap16(50 + k);
  w.lifeNumber = Wrap16(1 + k);
  w.carriedCount = Wrap16(k);
  w.wornCount = Wrap16(k + 1);
  w.verbose = k % 2 == 0;
  w.currentRoom = k % 2 == 1 ? kCellar : kHall;
  // The pattern shifts with k: flag 2 is set for k = 1 (14 + 1 = 15), flag 1 for k = 2 (7 + 2 =
  // 9).
  for (int i = 0; i < kFlagCount; ++i) w.flags[i] = (i * 7 + k) % 3 == 0;
  for (int i = 0; i < kCounterCount; ++i) w.counters[i] = Wrap16((i - 13) * (k + 1));
  for (int i = 0; i < kVariableCount; ++i) w.variables[i] = Wrap16(-(i * 100 + k));
  for (int r = kHall; r <= kCellar; ++r) {
    RoomRecord& room = RoomAt(game, r);
    room.seen = (r + k) % 2 == 0;
    room.itemCount = Wrap16(r + k);
    // Exits get values from 0 to 3, except that the last one becomes negative: for d = 11 and k =
    // 1 it is 12 % 4 - 9 = -9.
    for (int d = 0; d < kExitCount; ++d) room.exits[d] = Wrap16((d + k) % 4 - (d == 11 ? 9 : 0));
  }
  // Picked by k % 4 as a pair, so the two nouns are not inside each other. For k = 1 the lamp is
  // in the box and the box is carried; for k = 2 the lamp is worn and the cat holds the box.
  const ObjectNumber lamp_places[] = {kCarried, kBox, kWorn, kCat};
  const ObjectNumber box_places[] = {kHall, kCarried, kCat, kNowhere};
  for (int n = kLamp; n <= kBox; ++n) {
    NounRecord& noun = NounAt(game, n);
    noun.open = (n + k) % 2 == 0;
    // The opposite of open for the same noun, so a mix-up of the two fields in the file would be
    // found. The same goes for locked and canShoot.
    noun.on = (n + k) % 2 == 1;
    noun.locked = k % 2 == 0;
    noun.canShoot = k % 2 == 1;
    // Gives negative numbers as well: the lamp with k = 1 has 200 - 205 - 1 = -6.
    noun.shots = Wrap16(n - 205 - k);
    noun.location = (n == kLamp ? lamp_places : box_places)[k % 4];
    noun.itemCount = Wrap16(k + n - kLamp);
    noun.position.CutFrom(k % 2 == 1 ? "in" : "behind the sofa");
  }
  CreatureRecord& cat = CreatureAt(game, kCat);
  cat.location = k % 2 == 1 ? kCellar : kHall;
  cat.itemCount = Wrap16(k);
  cat.attackCount = Wrap16(k * 2);
  cat.timeCounter = Wrap16(-k);
  cat.follows = k % 2 == 1;
}

// Compares, one by one, the fields a save holds.
void ExpectSavedFieldsEqual(const World& got, const World& want) {
  // The counts of saves and restores are left out on purpose, since saving and restoring change
  // them; the tests check those two by themselves. The fields are compared singly so that a
  // failure shows which one differs.
  EXPECT_EQ(got.turnCount, want.turnCount);
  EXPECT_EQ(got.bonusScore, want.bonusScore);
  EXPECT_EQ(got.treasureRoom, want.treasureRoom);
  EXPECT_EQ(got.maxScore, want.maxScore);
  EXPECT_EQ(got.lifeNumber, want.lifeNumber);
  EXPECT_EQ(got.carriedCount, want.carriedCount);
  EXPECT_EQ(got.wornCount, want.wornCount);
  EXPECT_EQ(got.verbose, want.verbose);
  EXPECT_EQ(got.currentRoom, want.currentRoom);
  EXPECT_EQ(got.flags, want.flags);
  EXPECT_EQ(got.counters, want.counters);
  EXPECT_EQ(got.variables, want.variables);
  for (int r = kHall; r <= kCellar; ++r) {
    EXPECT_EQ(got.rooms[r].seen, want.rooms[r].seen) << "room " << r;
    EXPECT_EQ(got.rooms[r].itemCount, want.rooms[r].itemCount) << "room " << r;
    EXPECT_EQ(got.rooms[r].exits, want.rooms[r].exits) << "room " << r;
  }
  // The noun array starts with number 200, so 0 is the lamp and 1 the box. Rooms, in contrast, are
  // indexed by their own number.
  for (int n = 0; n <= kBox - kLamp; ++n) {
    const NounRecord& a = got.nouns[n];
    const NounRecord& b = want.nouns[n];
    EXPECT_EQ(a.open, b.open) << "noun " << n;
    EXPECT_EQ(a.on, b.on) << "noun " << n;
    EXPECT_EQ(a.locked, b.locked) << "noun " << n;
    EXPECT_EQ(a.canShoot, b.canShoot) << "noun " << n;
    EXPECT_EQ(a.shots, b.shots) << "noun " << n;
    EXPECT_EQ(a.location, b.location) << "noun " << n;
    EXPECT_EQ(a.itemCount, b.itemCount) << "noun " << n;
    EXPECT_EQ(a.position, b.position) << "noun " << n;
  }
  const CreatureRecord& a = got.creatures[0];
  const CreatureRecord& b = want.creatures[0];
  EXPECT_EQ(a.location, b.location);
  EXPECT_EQ(a.itemCount, b.itemCount);
  EXPECT_EQ(a.attackCount, b.attackCount);
  EXPECT_EQ(a.timeCounter, b.timeCounter);
  EXPECT_EQ(a.follows, b.follows);
}

TEST(SavedGames, RestoreBringsBackEverySavedFieldAndNothingElse) {
  LoadedGame loaded;
  ChangeEverySavedField(loaded.game(), 1);
  EXPECT_EQ(loaded.Save("GAME1\r"), "Name to save under (1-8 characters, CR to abort): GAME1\n");
  // A full copy, made after the save so that it contains the raised save count. The running game
  // is changed next and can no longer serve for comparison.
  const auto saved = std::make_unique<World>(loaded.world());
  EXPECT_EQ(saved->saveCount, 4);  // 3 before, and this save

  ChangeEverySavedField(loaded.game(), 2);
  // Fields outside the save keep their values in the running game.
  NounAt(loaded.game(), kLamp).weight = 42;
  CreatureAt(loaded.game(), kCat).hostile = true;
  RoomAt(loaded.game(), kHall).points = 9;
  loaded.world().playerDead = true;

  const std::string shown = loaded.Restore("GAME1\r");
  // After the restore the current room is described, which is the cellar for k = 1. The rest of
  // the description is not compared.
  EXPECT_TRUE(shown.starts_with(
      "Saved files on this disk: GAME1\n\nName saved under (1-8 characters, CR to abort): GAME1\n\n<< Cellar >>\n"))
      << shown;
  // A successful restore clears the screen once. Other tests expect 0 here to show that a file was
  // refused before anything happened.
  EXPECT_EQ(loaded.terminal().screenClears(), 1);
  // Describing the cellar marks it as seen. That does not disturb the comparison, since for k = 1
  // the cellar was saved as seen: (3 + 1) % 2 is 0.
  ExpectSavedFieldsEqual(loaded.world(), *saved);
  // The second change had set this to 6; the 4 comes back from the file.
  EXPECT_EQ(loaded.world().saveCount, 4);
  // The restore itself is counted on top of the saved number: 2 was saved, so 3 is expected.
  EXPECT_EQ(loaded.world().restoreCount, saved->restoreCount + 1);
  EXPECT_EQ(NounAt(loaded.game(), kLamp).weight, 42);
  EXPECT_TRUE(CreatureAt(loaded.game(), kCat).hostile);
  EXPECT_EQ(RoomAt(loaded.game(), kHall).points, 9);
  EXPECT_TRUE(loaded.world().playerDead);
}

// The state that the golden file holds.
void SetGoldenState(Game& game) {
  // This state and data/TEST.$AV belong together, so a changed value here needs the matching
  // change in that file. Fields not set here keep what SmallGame() gives them, and those values
  // are in the file as well.
  World& w = game.world;
  w.turnCount = 12;
  w.restoreCount = 2;
  w.bonusScore = -3;
  w.treasureRoom = kCellar;
  w.carriedCount = 1;
  w.wornCount = 0;
  w.verbose = false;
  w.currentRoom = kCellar;
  // Values at both ends of the flags, counters and variables show that the first and the last of
  // them land on the right line.
  w.flags[7] = true;
  w.flags[255] = true;
  w.counters[0] = 4;
  w.counters[25] = -1;
  w.variables[0] = -7;
  w.variables[25] = 32767;
  RoomAt(game, kHall).seen = true;
  RoomAt(game, kHall).itemCount = 1;  // the cat; the lamp is carried
  RoomAt(game, kHall).exits[0] = kCellar;
  RoomAt(game, kCellar).exits[1] = kHall;
  RoomAt(game, kCellar).exits[11] = -1;
  NounAt(game, kLamp).location = kCarried;
  NounAt(game, kLamp).on = true;
  NounRecord& box = NounAt(game, kBox);
  box.open = true;
  box.locked = true;
  box.canShoot = true;
  box.shots = 6;
  box.position = "under";
  CreatureAt(game, kCat).attackCount = 2;
  CreatureAt(game, kCat).timeCounter = 3;
  CreatureAt(game, kCat).follows = true;
}

// Built from the path of this source file, so the test does not depend on the directory it is
// started from.
const std::filesystem::path kGoldenFile = std::filesystem::path(__FILE__).parent_path() / "data" / "TEST.$AV";

TEST(SavedGames, TheSavedFileHoldsOneValueALineInTheFormatsOrder) {
  LoadedGame loaded;
  SetGoldenState(loaded.game());
  loaded.Save("golden.sav\r");  // the typed name is cut before its "." and upper-cased
  // A comparison byte for byte, which also fixes the order of the values, the words for true and
  // false, and the line ends.
  EXPECT_EQ(ReadBytes(loaded.File("GOLDEN.$AV")), ReadBytes(kGoldenFile));
  EXPECT_EQ(loaded.world().saveCount, 1);

  // And the same file restores that state into a fresh game.
  LoadedGame fresh;
  std::filesystem::copy_file(kGoldenFile, fresh.File("GOLDEN.$AV"));
  fresh.Restore("GOLDEN\r");
  RoomAt(loaded.game(), kCellar).seen = true;  // described after the restore
  ExpectSavedFieldsEqual(fresh.world(), loaded.world());
  // The file already holds 1, which means that a save is counted before its values are written.
  EXPECT_EQ(fresh.world().saveCount, 1);
  // The golden state has 2 restores, and this one makes 3.
  EXPECT_EQ(fresh.world().restoreCount, 3);
}

TEST(SavedGames, TypedNamesAreCutToEightCharactersBeforeTheirDot) {
  LoadedGame loaded;
  // Longer than eight characters, so it is saved as VERYLONG. The next name loses its blanks and
  // its ending and becomes CASTLE.
  loaded.Save("VERYLONGNAME\r");
  loaded.Save("  castle.sav  \r");
  loaded.Save(".HIDDEN\r");  // nothing before the "." ends SAVE
  loaded.Save("\r");
  const std::set<std::string> saves = {"CASTLE.$AV", "VERYLONG.$AV"};
  std::set<std::string> found;
  // The directory also holds the game's own files, so just the names with the ending of a save are
  // collected.
  for (const auto& name : loaded.FilesInDirectory()) {
    if (name.ends_with(".$AV")) found.insert(name);
  }
  EXPECT_EQ(found, saves);
  EXPECT_EQ(loaded.world().saveCount, 2);
}

// The text of the golden file with line n (from 1) replaced.
std::string GoldenWithLine(int n, const std::string& text) {
  return WithLineReplaced(ReadBytes(kGoldenFile), n, text);
}

TEST(SavedGames, DamagedOrForeignFilesAreRefusedAndChangeNothing) {
  struct Case {
    const char* name;
    std::string file;
    std::string refusal;
  };
  const std::string damaged = "Saved game GAME1.$AV is damaged (line ";
  const Case cases[] = {
      {"another game", GoldenWithLine(1, "OTHER.DAT"), "Saved from game \"OTHER.DAT\" - can't restore"},
      {"another game, named with control characters", GoldenWithLine(1, "OTHER\x1b[2J"),
       "Saved from game \"OTHER?[2J\" - can't restore"},
      {"another compilation", GoldenWithLine(2, "4"), "File changed since this game was saved - can't restore"},
      {"a count that is not a number", GoldenWithLine(3, "twelve"), damaged + "3 is not a number) - can't restore"},
      {"an empty number line", GoldenWithLine(296, ""), damaged + "296 is not a number) - can't restore"},
      {"a number with a tail", GoldenWithLine(296, "-7x"), damaged + "296 is not a number) - can't restore"},
      {"a number beyond 16 bits", GoldenWithLine(296, "40000"),
       damaged + "296 is not a number from -32768 to 32767) - can't restore"},
      {"the player in no room", GoldenWithLine(13, "1"), damaged + "13 is not a room of this game) - can't restore"},
      {"a treasure room past the rooms", GoldenWithLine(7, "250"),
       damaged + "7 is not a room of this game) - can't restore"},
      {"a noun in no real place", GoldenWithLine(355, "450"),
       damaged + "355 is not a place in this game) - can't restore"},
      {"a creature in a room the game lacks", GoldenWithLine(366, "4"),
       damaged + "366 is not a place in this game) - can't restore"},
      {"more lines than the game saves", ReadBytes(kGoldenFile) + "EXTRA\r\n",
       damaged + "371 follows the last value of this game) - can't restore"},
      {"an empty file", "", "Saved game GAME1.$AV is incomplete (it holds 0 of 370 lines) - can't restore"},
  };
  LoadedGame loaded;
  ChangeEverySavedField(loaded.game(), 1);
  const SavedFields before = SavedFieldsOf(loaded.game());
  for (const Case& c : cases) {
    WriteBytes(loaded.File("GAME1.$AV"), c.file);
    const std::string shown = loaded.Restore("GAME1\r");
    // Cuts out the last line shown. The search starts at size - 2 to step over the final line end,
    // finds the one before it, and takes what follows.
    EXPECT_EQ(shown.substr(shown.rfind('\n', shown.size() - 2) + 1), c.refusal + "\n") << c.name;
    EXPECT_TRUE(SavedFieldsOf(loaded.game()) == before) << c.name;
  }
  EXPECT_EQ(loaded.terminal().screenClears(), 0);
}

// A game file may put a thing somewhere that names no room, noun or
// creature (the game keeps it out of play there). Its saves restore, also
// after the thing has left that place or another thing has been swapped
// into it; a value that neither the game file nor play can give is refused.
TEST(SavedGames, ThePlacesTheGameFileGivesRestore) {
  TestGame odd = SmallGameWithABox();
  odd.Noun(kBox).location = 150;
  odd.Creature(kCat).location = -5;
  LoadedGame loaded(odd);
  loaded.Save("START\r");
  NounAt(loaded.game(), kBox).location = -5;  // swapped with the cat
  CreatureAt(loaded.game(), kCat).location = 150;
  loaded.Save("SWAPPED\r");
  NounAt(loaded.game(), kBox).location = kHall;
  CreatureAt(loaded.game(), kCat).location = kHall;
  const std::string start = loaded.Restore("START\r");
  EXPECT_EQ(start.find("can't restore"), std::string::npos) << start;
  EXPECT_EQ(NounAt(loaded.game(), kBox).location, 150);
  EXPECT_EQ(CreatureAt(loaded.game(), kCat).location, -5);
  const std::string swapped = loaded.Restore("SWAPPED\r");
  EXPECT_EQ(swapped.find("can't restore"), std::string::npos) << swapped;
  EXPECT_EQ(NounAt(loaded.game(), kBox).location, -5);
  EXPECT_EQ(CreatureAt(loaded.game(), kCat).location, 150);

  std::string text = ReadBytes(loaded.File("START.$AV"));
  text.replace(text.find("\r\n150\r\n"), 9, "\r\n151\r\n");
  WriteBytes(loaded.File("START.$AV"), text);
  const std::string refused = loaded.Restore("START\r");
  EXPECT_NE(refused.find("is not a place in this game) - can't restore"), std::string::npos) << refused;
  EXPECT_EQ(NounAt(loaded.game(), kBox).location, -5);
}

TEST(SavedGames, AFileCutShortAnywhereIsRefused) {
  // Anywhere but in the final line end: a file that holds every value and
  // lacks only that ("TRUE" or "TRUE\r" at its end) is whole.
  const std::string whole = ReadBytes(kGoldenFile);
  // The sizes below count back from this ending: without its last two bytes the file still holds
  // the whole word TRUE, and without three it ends in "TRU".
  ASSERT_TRUE(whole.ends_with("TRUE\r\n"));
  LoadedGame loaded;
  const SavedFields before = SavedFieldsOf(loaded.game());
  for (std::size_t size = 0; size < whole.size() - 2; ++size) {
    WriteBytes(loaded.File("GAME1.$AV"), whole.substr(0, size));
    const std::string shown = loaded.Restore("GAME1\r");
    // ASSERT stops at the first size that fails. EXPECT could print a message for each of the many
    // lengths tried.
    ASSERT_NE(shown.find("Saved game GAME1.$AV is incomplete (it holds "), std::string::npos) << size;
    ASSERT_TRUE(SavedFieldsOf(loaded.game()) == before) << size;
  }
  EXPECT_EQ(loaded.terminal().screenClears(), 0);
  WriteBytes(loaded.File("GAME1.$AV"), whole);
  loaded.Restore("GAME1\r");
  const SavedFields restored = SavedFieldsOf(loaded.game());
  // Makes sure that the full file does change this game, as the comparisons below would prove
  // nothing otherwise.
  ASSERT_FALSE(restored == before);
  for (std::size_t size = whole.size() - 2; size < whole.size(); ++size) {
    // A new game each time, so the restored values cannot be left over from an earlier round.
    LoadedGame fresh;
    WriteBytes(fresh.File("GAME1.$AV"), whole.substr(0, size));
    const std::string shown = fresh.Restore("GAME1\r");
    EXPECT_EQ(shown.find("can't restore"), std::string::npos) << size << ": " << shown;
    EXPECT_TRUE(SavedFieldsOf(fresh.game()) == restored) << size;
  }
}

TEST(SavedGames, TheCountOfAnIncompleteFileIsTheLinesItHolds) {
  const std::string whole = ReadBytes(kGoldenFile);
  LoadedGame loaded;
  // All but the last line, with and without a cut-off start of it.
  for (const std::string& text : {whole.substr(0, whole.size() - 6), whole.substr(0, whole.size() - 4)}) {
    WriteBytes(loaded.File("GAME1.$AV"), text);
    const std::string shown = loaded.Restore("GAME1\r");
    EXPECT_NE(shown.find("Saved game GAME1.$AV is incomplete (it holds 369 of 370 lines)"), std::string::npos)
        << shown;
  }
}

TEST(SavedGames, WordsOtherThanTheFirstOfTheirPairReadAsFalse) {
  LoadedGame loaded;
  WriteBytes(loaded.File("GAME1.$AV"), GoldenWithLine(14 + 7, "true"));
  loaded.Restore("GAME1\r");
  EXPECT_FALSE(loaded.world().flags[7]);
  EXPECT_TRUE(loaded.world().flags[255]);
  EXPECT_EQ(loaded.world().variables[0], -7);
}

TEST(SavedGames, ALineEndInAPositionCannotSplitItsLine) {
  LoadedGame loaded;
  NounAt(loaded.game(), kBox).position = "in\r\nTRUE";
  loaded.Save("GAME1\r");
  // Overwritten so that the text checked below must have come from the file.
  NounAt(loaded.game(), kBox).position = "none";
  loaded.Restore("GAME1\r");
  EXPECT_EQ(loaded.terminal().screenClears(), 1);
  // The carriage return and the line feed have each become a blank, hence the two spaces. Written
  // as they were, they would have put an extra line into the file and shifted all the values
  // behind it.
  EXPECT_EQ(NounAt(loaded.game(), kBox).position, "in  TRUE");
}

TEST(SavedGames, AMissingFileIsReportedAndChangesNothing) {
  LoadedGame loaded;
  loaded.Save("OTHER\r");
  const SavedFields before = SavedFieldsOf(loaded.game());
  EXPECT_EQ(loaded.Restore("NOPE\rN\r"),
            "Saved files on this disk: OTHER\n\nName saved under (1-8 characters, CR to abort): NOPE\n\n"
            "File not found, can't restore NOPE.$AV\nDoes File exists on another disk (y/n)? N\n");
  EXPECT_EQ(loaded.Restore("NOPE\rY\r\r\r"),
            "Saved files on this disk: OTHER\n\nName saved under (1-8 characters, CR to abort): NOPE\n\n"
            "File not found, can't restore NOPE.$AV\nDoes File exists on another disk (y/n)? Y\n\n"
            "Please insert the disk with the saved game on it now.\n\nHit RETURN when ready to proceed \n"
            "File not found, can't restore NOPE.$AV\n\nPlease re-insert the Adventure Game Disk now.\n\n"
            "Hit RETURN when ready to proceed \n\n");
  EXPECT_TRUE(SavedFieldsOf(loaded.game()) == before);
}

TEST(SavedGames, NamesThatCouldLeaveTheGamesDirectoryAreRefused) {
  const std::string refusal = "A saved game's name holds only letters, digits and ! # $ % & ' ( ) @ ^ _ ` { } ~\n";
  struct Case {
    const char* typed;
    bool refused;  // or ended quietly, having nothing before its "."
  };
  const Case cases[] = {
      {"../EVIL\r", false}, {"..\r", false}, {"A/B\r", true}, {"A\\B\r", true}, {"/TMP/X\r", true},
      {"A\x01" "B\r", true}, {"A*B\r", true}, {"A B\r", true},  {"A:B\r", true},
  };
  LoadedGame loaded;
  loaded.Save("KEEP\r");
  const auto files = loaded.FilesInDirectory();
  const SavedFields before = SavedFieldsOf(loaded.game());
  for (const Case& c : cases) {
    EXPECT_EQ(loaded.Save(c.typed).ends_with(refusal), c.refused) << c.typed;
    EXPECT_EQ(loaded.FilesInDirectory(), files) << c.typed;
    EXPECT_EQ(loaded.Restore(c.typed).ends_with(refusal), c.refused) << c.typed;
    EXPECT_TRUE(SavedFieldsOf(loaded.game()) == before) << c.typed;
  }
  EXPECT_FALSE(std::filesystem::exists(loaded.File("../EVIL.$AV")));
  EXPECT_EQ(loaded.world().saveCount, 1);
}

TEST(SavedGames, AFailedSaveIsReportedAndLeavesTheOldSaveWhole) {
  struct Case {
    const char* name;
    long failAtByte;
    int writeError;
    int syncError;
    const char* reason;
  };
  // The first row fails after part of the file is written, the rows with 0 fail before the first
  // byte, and the row with -1 writes everything and fails at the flush. The reasons are the
  // system's own texts for the error numbers.
  const Case cases[] = {
      {"disk full half way", 1000, ENOSPC, 0, "No space left on device"},
      {"disk full at once", 0, ENOSPC, 0, "No space left on device"},
      {"flush to the disk fails", -1, 0, EIO, "Input/output error"},
      {"read-only file system", 0, EROFS, 0, "Read-only file system"},
  };
  for (const Case& c : cases) {
    LoadedGame loaded;
    loaded.Save("GAME1\r");
    const std::string old_save = ReadBytes(loaded.File("GAME1.$AV"));
    const auto files = loaded.FilesInDirectory();
    // Makes the state differ from the saved one, so that a file overwritten in part or in full
    // would not equal old_save.
    ChangeEverySavedField(loaded.game(), 1);
    const Int16 saves = loaded.world().saveCount;
    TestDisk disk;
    disk.failAtByte = c.failAtByte;
    disk.writeError = c.writeError;
    disk.syncError = c.syncError;
    EXPECT_EQ(loaded.Save("GAME1\rY\r", disk),
              "Name to save under (1-8 characters, CR to abort): GAME1\nFile exists. Overwrite (y/n)?Y\n"
              "Can't write GAME1.$AV (" + std::string(c.reason) + ") - game not saved\n")
        << c.name;
    EXPECT_EQ(ReadBytes(loaded.File("GAME1.$AV")), old_save) << c.name;
    EXPECT_EQ(loaded.FilesInDirectory(), files) << c.name;  // nothing of the attempt is left
    // The count is back at its value from before the attempt, so a failed save does not count.
    EXPECT_EQ(loaded.world().saveCount, saves) << c.name;
  }
}

TEST(SavedGames, SavingIntoAReadOnlyDirectoryFailsCleanly) {
  LoadedGame loaded;
  loaded.Save("GAME1\r");
  const std::string old_save = ReadBytes(loaded.File("GAME1.$AV"));
  std::string shown;
  // The two branches must lead to the same message. Root could write into the directory in spite
  // of its permissions, so for root the test disk reports the error that others get from the
  // system.
  if (::geteuid() == 0) {
    // Permissions do not stop root: the disk refuses the write instead.
    TestDisk refusing;
    refusing.failAtByte = 0;
    refusing.writeError = EACCES;
    shown = loaded.Save("GAME1\rY\r", refusing);
  } else {
    std::filesystem::permissions(loaded.File(""),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    shown = loaded.Save("GAME1\rY\r");
    // Given back right after the attempt, so that the temporary directory can be emptied and
    // removed at the end.
    std::filesystem::permissions(loaded.File(""), std::filesystem::perms::owner_all);
  }
  EXPECT_TRUE(shown.ends_with("Can't write GAME1.$AV (Permission denied) - game not saved\n")) << shown;
  EXPECT_EQ(ReadBytes(loaded.File("GAME1.$AV")), old_save);
  EXPECT_EQ(loaded.world().saveCount, 1);
}

TEST(SavedGames, AnExistingSaveIsOverwrittenOnlyOnYes) {
  LoadedGame loaded;
  loaded.Save("GAME1\r");
  const std::string first = ReadBytes(loaded.File("GAME1.$AV"));
  ChangeEverySavedField(loaded.game(), 2);
  EXPECT_EQ(loaded.Save("GAME1\rN\r"),
            "Name to save under (1-8 characters, CR to abort): GAME1\nFile exists. Overwrite (y/n)?N\n");
  EXPECT_EQ(ReadBytes(loaded.File("GAME1.$AV")), first);
  EXPECT_EQ(loaded.world().saveCount, 6);  // 3 * 2, unchanged
  // A save found whatever the case of its name is replaced, not doubled.
  std::filesystem::rename(loaded.File("GAME1.$AV"), loaded.File("game1.$av"));
  loaded.Save("GAME1\ry\r");
  // The new save went into the file with the lower-case name, and no second one was made beside
  // it. The lower-case y at the question counts as yes.
  EXPECT_FALSE(std::filesystem::exists(loaded.File("GAME1.$AV")));
  EXPECT_NE(ReadBytes(loaded.File("game1.$av")), first);
  // The change above set the count to 6. The declined save left it there, and the accepted one
  // makes it 7.
  EXPECT_EQ(loaded.world().saveCount, 7);
}

TEST(SavedGames, AShortDiskAsksOnceForAFreshOneAndThenRefuses) {
  const std::string asked =
      "Name to save under (1-8 characters, CR to abort): GAME1\n"
      "\nSave files require approximately    20 K bytes of disk space.\n"
      "There are currently     2 K bytes free on your disk.\n"
      "\nPlease insert a fresh disk (already FORMATed).\n\nHit RETURN when ready to proceed ";
  LoadedGame loaded;
  TestDisk full;
  full.freeBytes = {1000, 1000};  // 1.5 K, and no more after the change
  EXPECT_EQ(loaded.Save("GAME1\r\r", full),
            asked + "\nCan't write GAME1.$AV (not enough free space on the disk) - game not saved\n");
  EXPECT_FALSE(std::filesystem::exists(loaded.File("GAME1.$AV")));
  EXPECT_EQ(loaded.world().saveCount, 0);

  TestDisk fresh;
  fresh.freeBytes = {1000, 5'000'000};  // 1.5 K, then plenty
  EXPECT_EQ(loaded.Save("GAME1\r\r\r", fresh),
            asked + "\n\nPlease re-insert the Adventure Game Disk now.\n\nHit RETURN when ready to proceed \n\n");
  EXPECT_TRUE(std::filesystem::exists(loaded.File("GAME1.$AV")));

  // Rewriting a save needs 0.105 K: 1.5 K free is enough.
  TestDisk small;
  small.freeBytes = {1000};
  EXPECT_EQ(loaded.Save("GAME1\rY\r", small),
            "Name to save under (1-8 characters, CR to abort): GAME1\nFile exists. Overwrite (y/n)?Y\n");
  EXPECT_EQ(loaded.world().saveCount, 2);
}

TEST(SavedGames, InputEndingAtAnyQuestionEndsTheGameWithNothingWritten) {
  const char* keys[] = {"", "GAME1", "GAME1\r"};
  // The keys run out at three different points: before the name, in the middle of it, and after
  // it.
  for (const char* k : keys) {
    LoadedGame loaded;
    TestDisk short_disk;
    // Too little space for a new save, so that the third case reaches the request for a fresh disk
    // and the keys end there.
    short_disk.freeBytes = {1000};
    EXPECT_THROW(loaded.Save(k, short_disk), InputEnded) << k;
    EXPECT_FALSE(std::filesystem::exists(loaded.File("GAME1.$AV"))) << k;
    EXPECT_EQ(loaded.world().saveCount, 0) << k;
  }
  LoadedGame loaded;
  EXPECT_THROW(loaded.Restore("\r"), InputEnded);  // no saves: the pause, then the game disk prompt
}

TEST(SavedGames, TheListingIsSortedAndShowsAtMost31Names) {
  LoadedGame loaded;
  EXPECT_FALSE(ListSavedGames(loaded.game()));
  EXPECT_EQ(loaded.terminal().screen(), "No saved files on this disk.  Please insert another disk and try again.\r\n");

  // The numbers 0 to 39 in mixed order, so that a listing in the order of creation would not
  // happen to be sorted.
  for (int i : {39, 3, 17, 0, 25, 8, 31, 12, 36, 21, 5, 28, 14, 33, 1, 19, 38, 10, 23, 6,
                30, 15, 35, 2, 27, 11, 20, 37, 4, 16, 32, 9, 24, 13, 34, 7, 29, 18, 26, 22}) {
    WriteBytes(loaded.File("S" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".$AV"), "");
  }
  // Names no typed name can reach are not listed.
  for (const char* other : {"NOTES.TXT", "TOOLONGNAME.$AV", ".$AV", "A.B.$AV", "lower.$av"}) {
    WriteBytes(loaded.File(other), "");
  }
  // The name would be that of a proper save, but it belongs to a directory and so must not be
  // listed.
  std::filesystem::create_directory(loaded.File("DIR.$AV"));
  loaded.terminal().ClearShown();
  EXPECT_TRUE(ListSavedGames(loaded.game()));
  // LOWER and the names S00 to S29 make up the 31 that are shown. S30 to S39 come later in the
  // order and are left out.
  std::string expected = "Saved files on this disk: LOWER";
  for (int i = 0; i < 30; ++i) expected += " S" + std::string(i < 10 ? "0" : "") + std::to_string(i);
  EXPECT_EQ(loaded.terminal().screen(), expected + "\r\n\r\n");
}

TEST(SavedGames, RestoringWithNoSavesPausesLooksAgainAndAsksForTheGameDisk) {
  LoadedGame loaded;
  EXPECT_EQ(loaded.Restore("\r\r"),
            "No saved files on this disk.  Please insert another disk and try again.\n"
            "\n                    -- Hit <RETURN> to continue --\n\n"
            "No saved files on this disk.  Please insert another disk and try again.\n"
            "\nPlease re-insert the Adventure Game Disk now.\n\nHit RETURN when ready to proceed \n\n");
}

TEST(SavedGamesTranscript, SaveAndRestoreInThePlainConsole) {
  TestGame game = SmallGameWithABox();
  GameSession session(game);
  const RunResult run = session.Play("SAVE\nMINE\nRESTORE\nmine\nSAVE\nMINE\ny\n");
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  const auto turns = SplitTurns(run.output);
  ASSERT_EQ(turns.size(), 5u) << run.output;
  EXPECT_EQ(turns[1], "SAVE\n\nName to save under (1-8 characters, CR to abort): MINE\n\n");
  EXPECT_EQ(turns[2],
            "RESTORE\n\nSaved files on this disk: MINE\n\n"
            "Name saved under (1-8 characters, CR to abort): MINE\n\n"
            "You are in a hall.\n  A brass lamp. \n  A grey cat.\n\n");
  EXPECT_EQ(turns[3], "SAVE\n\nName to save under (1-8 characters, CR to abort): MINE\n"
                      "File exists. Overwrite (y/n)?Y\n\n");
  EXPECT_NE(turns[4].find("(This game was saved 2 times and restored 1 times.)\n"), std::string::npos) << turns[4];
  const std::string saved = ReadBytes(session.directory() / "MINE.$AV");
  EXPECT_TRUE(saved.starts_with("TEST.DAT\r\n3\r\n")) << saved.substr(0, 40);
}

TEST(SavedGamesTranscript, InputEndingAtTheOverwriteQuestionEndsTheGame) {
  GameSession session(SmallGameWithABox());
  session.Play("SAVE\nMINE\n");
  const std::string first = ReadBytes(session.directory() / "MINE.$AV");
  const RunResult run = session.Play("GET LAMP\nSAVE\nMINE\n");
  EXPECT_EQ(run.exitCode, 0);
  const auto turns = SplitTurns(run.output);
  ASSERT_EQ(turns.size(), 3u) << run.output;
  EXPECT_TRUE(turns[2].starts_with("SAVE\n\nName to save under (1-8 characters, CR to abort): MINE\n"
                                   "File exists. Overwrite (y/n)?\n"))
      << turns[2];
  EXPECT_EQ(ReadBytes(session.directory() / "MINE.$AV"), first);
}

struct NotASaveCase {
  const char* kind;
  // Creates the odd entry under the name of a save. The second path is the file outside the game's
  // directory, which just the symbolic link makes use of.
  std::function<void(const std::filesystem::path& entry, const std::filesystem::path& outside)> make;
};

TEST(SavedGamesTranscript, OnlyRegularFilesAreListedAndRestored) {
  const NotASaveCase cases[] = {
      {"a symbolic link", [](auto& entry, auto& outside) { std::filesystem::create_symlink(outside, entry); }},
      {"a FIFO", [](auto& entry, auto&) { ASSERT_EQ(::mkfifo(entry.c_str(), 0600), 0); }},
      {"a directory", [](auto& entry, auto&) { std::filesystem::create_directory(entry); }},
  };
  for (const auto& c : cases) {
    GameSession session(SmallGameWithABox());
    session.Play("SAVE\nKEEP\nGET LAMP\nSAVE\nTAKEN\n");
    // Behind the link lies a saved game of this very game: still never read.
    TempDir elsewhere;
    const auto outside = elsewhere.path() / "TAKEN.$AV";
    std::filesystem::rename(session.directory() / "TAKEN.$AV", outside);
    c.make(session.directory() / "MINE.$AV", outside);
    const RunResult run = session.Play("RESTORE\nMINE\nINVENTORY\n");
    EXPECT_FALSE(run.timedOut) << c.kind;
    const auto turns = SplitTurns(run.output);
    ASSERT_EQ(turns.size(), 4u) << c.kind << ": " << run.output;
    EXPECT_EQ(turns[1],
              "RESTORE\n\nSaved files on this disk: KEEP\n\n"
              "Name saved under (1-8 characters, CR to abort): MINE\n\n"
              "Can't read MINE.$AV (it is " + std::string(c.kind) + ", not a regular file) - can't restore\n\n")
        << c.kind;
    EXPECT_EQ(turns[2].find("brass lamp"), std::string::npos) << c.kind << ": " << turns[2];
  }
}

TEST(SavedGamesTranscript, SaveReplacesALinkAndLeavesItsTargetAlone) {
  GameSession session(SmallGameWithABox());
  TempDir elsewhere;
  const auto outside = elsewhere.path() / "profile";
  WriteBytes(outside, "mine\n");
  std::filesystem::create_symlink(outside, session.directory() / "MINE.$AV");
  session.Play("SAVE\nMINE\nY\n");
  EXPECT_EQ(ReadBytes(outside), "mine\n");
  EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(session.directory() / "MINE.$AV")));
  EXPECT_TRUE(ReadBytes(session.directory() / "MINE.$AV").starts_with("TEST.DAT\r\n"));
}

TEST(SavedGamesTranscript, ASaveRemovesTheNewFilesOfSavesThatWereKilled) {
  GameSession session(SmallGameWithABox());
  const pid_t gone = ::fork();
  if (gone == 0) ::_exit(0);
  ASSERT_GT(gone, 0);
  ::waitpid(gone, nullptr, 0);
  const auto leftover = [&](const std::string& name, pid_t pid) {
    const auto path = session.directory() / ("." + name + "." + std::to_string(pid) + "-0.new");
    WriteBytes(path, "TEST.DAT\r\n");
    return path;
  };
  const auto killed = leftover("MINE.$AV", gone);
  const auto other_killed = leftover("OTHER.$AV", gone);
  const auto running = leftover("MINE.$AV", ::getpid());
  const auto not_ours = session.directory() / ".notes.new";
  WriteBytes(not_ours, "x");
  session.Play("SAVE\nMINE\n");
  EXPECT_FALSE(std::filesystem::exists(killed));
  EXPECT_FALSE(std::filesystem::exists(other_killed));
  EXPECT_TRUE(std::filesystem::exists(running));
  EXPECT_TRUE(std::filesystem::exists(not_ours));
  EXPECT_TRUE(std::filesystem::exists(session.directory() / "MINE.$AV"));
}

}  // namespace
}  // namespace yol::testing
