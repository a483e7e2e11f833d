#include "verbs/saved_games.h"

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <utility>

#include "console/input.h"
#include "console/output.h"
#include "format/compiled_game.h"
#include "format/format_error.h"
#include "narration/room_description.h"
#include "platform/disk.h"
#include "platform/game_files.h"
#include "platform/terminal.h"
#include "text/file_names.h"
#include "text/words.h"
#include "world/saved_game_file.h"

namespace yol {
namespace {

constexpr std::string_view kExtension = ".$AV";
constexpr std::size_t kNameLength = 8;
constexpr std::size_t kMaxListed = 31;
constexpr double kNewFileK = 20;
constexpr double kRewriteK = 0.1;
constexpr double kSafetyFactor = 1.05;

// The characters a saved game's name may hold: those of a DOS file name, so
// a save always stays in the game's directory and under a name other
// players of the format can open too, but for "-", which is the key for UP
// at every prompt and so can never be typed into a name. SAVE, RESTORE, its
// listing and --restore keep this one rule.
bool IsNameChar(char c) {
  if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  return std::string_view("!#$%&'()@^_`{}~").find(c) != std::string_view::npos;
}

// What a name that breaks the rule is told, at the prompt and by --restore.
constexpr std::string_view kNameRule = "a saved game's name holds only letters, digits and ! # $ % & ' ( ) @ ^ _ ` { } ~";

bool IsSafeName(std::string_view name) {
  for (char c : name) {
    if (!IsNameChar(c)) return false;
  }
  return true;
}

// The typed name cut before its first "." and to 8 characters. Blanks
// around it are dropped, as a DOS file name drops them.
std::string SaveName(std::string_view typed) {
  while (!typed.empty() && typed.front() == ' ') typed.remove_prefix(1);
  std::string name(typed.substr(0, typed.find('.')));
  if (name.size() > kNameLength) name.resize(kNameLength);
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return name;
}

// Asks for a saved game's name; empty when the player gave none or one that
// cannot name a file in the game's directory (which is then refused).
std::string AskForName(Game& game, std::string_view prompt, bool empty_line_after) {
  Write(game, prompt);
  const LineText typed = ReadInputLine(game, InputKind::kFileName);
  if (empty_line_after) WriteEmptyLine(game);
  const std::string name = SaveName(typed);
  if (name.empty()) return {};
  if (!IsSafeName(name)) {
    // Mended: a name with a path separator or a character that no file name
    // may hold would have written outside the game's directory or failed.
    WriteLine(game, "A" + std::string(kNameRule.substr(1)));
    return {};
  }
  return name + std::string(kExtension);
}

bool AnswersYes(Game& game) {
  const LineText answer = ReadInputLine(game, InputKind::kYesNo);
  return !answer.empty() && (answer[0] == 'y' || answer[0] == 'Y');
}

void WaitForReturn(Game& game) {
  Write(game, "Hit RETURN when ready to proceed ");
  ReadReturn(game);
}

// Where saved games are written, listed and found.
std::filesystem::path Directory(const Game& game) { return DirectoryOrCurrent(game.files.playerDirectory); }

// The entry of that name in the player's directory, whatever the case of its
// name there and whatever it is: one that is no saved game is refused by
// name when it is read.
std::optional<std::filesystem::path> FindSave(const Game& game, Disk& disk, const std::string& file) {
  return FindIgnoringCase(disk, Directory(game), file);
}

double FreeK(const Game& game, Disk& disk) {
  return (disk.FreeBytes(Directory(game)).value_or(std::numeric_limits<double>::infinity()) + 500) / 1000;
}

// A number of K right-aligned in 5 positions, without decimals.
std::string KText(double k) {
  std::string text = std::isfinite(k) ? std::to_string(std::llround(k)) : "99999";
  if (text.size() < 5) text.insert(0, 5 - text.size(), ' ');
  return text;
}

// After a change of disks the game's own disk must be back: here, its
// description file must be in the game's directory.
void CheckGameDisk(Game& game, Disk& disk) {
  do {
    WriteEmptyLine(game);
    WriteLine(game, "Please re-insert the Adventure Game Disk now.");
    WriteEmptyLine(game);
    WaitForReturn(game);
    WriteEmptyLine(game);
  } while (!FindIgnoringCase(disk, GameDirectory(game), game.files.descriptionFileName));
}

enum class Room {
  kThere,          // the disk had room from the start
  kAfterChange,    // the player was asked for a fresh disk, which has room
  kNone,           // and still there is none
};

// When the disk lacks room for the estimate, asks once for a fresh one.
// Mended: it asked again and again while nothing changed, so that a disk
// that stays full (or a program answering every RETURN) never got back to
// play.
Room MakeRoom(Game& game, Disk& disk, double estimate) {
  const double free = FreeK(game, disk);
  if (!(kSafetyFactor * estimate > free)) return Room::kThere;
  WriteEmptyLine(game);
  WriteLine(game, "Save files require approximately " + KText(estimate) + " K bytes of disk space.");
  WriteLine(game, "There are currently " + KText(free) + " K bytes free on your disk.");
  WriteEmptyLine(game);
  WriteLine(game, "Please insert a fresh disk (already FORMATed).");
  WriteEmptyLine(game);
  WaitForReturn(game);
  return kSafetyFactor * estimate < FreeK(game, disk) ? Room::kAfterChange : Room::kNone;
}

// The name a player types to restore this file, or nothing when no typed
// name can reach it.
std::optional<std::string> ListedName(std::string file) {
  for (char& c : file) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  if (file.size() <= kExtension.size() || !file.ends_with(kExtension)) return std::nullopt;
  file.resize(file.size() - kExtension.size());
  if (file.size() > kNameLength || !IsSafeName(file)) return std::nullopt;
  return file;
}

// Reads, checks and takes over a saved game; the game is left exactly as it
// was when any of that fails.
void RestoreFrom(Game& game, Disk& disk, const std::filesystem::path& path, const std::string& file) {
  std::string text;
  std::string reason;
  if (!disk.ReadFile(path, kMaxSavedGameBytes, text, reason)) {
    WriteLine(game, "Can't read " + file + " (" + reason + ") - can't restore");
    return;
  }
  SavedGameReading reading = ReadSavedGame(game, text, file, GameFilePlaces(game));
  if (!reading.fields) {
    WriteLine(game, reading.refusal);
    return;
  }
  TakeOver(game, std::move(*reading.fields));
}

}  // namespace

void TakeOver(Game& game, SavedFields fields) {
  fields.restoreCount = Wrap16(fields.restoreCount + 1);
  PutInPlace(game, fields);
}

void PutInPlace(Game& game, const SavedFields& fields) {
  ApplySavedFields(game, fields);
  game.platform.terminal->ClearScreen();
  // Mended: the restored room is described as on arrival, also when it is
  // the room the player was in, so the cleared screen does not stay empty.
  game.world.lastDescribedRoom = 1000;
  DescribeRoom(game);
}

StartingSave ReadStartingSave(const Game& game, std::string_view typed) {
  Disk& disk = *game.platform.disk;
  // The name as RESTORE would take it from the keyboard: in upper case.
  const std::string name = SaveName(UpperCase(typed));
  if (name.empty() || !IsSafeName(name)) {
    throw FormatError("--restore " + std::string(typed), std::string(kNameRule));
  }
  StartingSave save;
  save.file = name + std::string(kExtension);
  const auto path = FindSave(game, disk, save.file);
  if (!path) throw FormatError(save.file, "no such saved game in the game's directory");
  std::string reason;
  if (!disk.ReadFile(*path, kMaxSavedGameBytes, save.text, reason)) throw FormatError(save.file, reason);
  return save;
}

SavedFields CheckStartingSave(const Game& game, const StartingSave& save) {
  SavedGameReading reading = ReadSavedGame(game, save.text, save.file, GameFilePlaces(game));
  if (!reading.fields) throw FormatError(save.file, reading.refusal);
  return std::move(*reading.fields);
}

// The locations the game's noun and creature files give their things. A
// game may keep a thing out of play at a number that names no place; a save
// must restore with it. Nothing when the files cannot be read again.
std::vector<Int16> GameFilePlaces(const Game& game) {
  std::vector<Int16> places;
  const GameFileOpener open = GameFilesOnDisk(game);
  try {
    for (const NounRecord& noun : ReadRecordFile<NounRecord>(open, "DA3", NounRecords(game), DecodeNounFile)) {
      places.push_back(noun.location);
    }
    for (const CreatureRecord& creature :
         ReadRecordFile<CreatureRecord>(open, "DA4", CreatureRecords(game), DecodeCreatureFile)) {
      places.push_back(creature.location);
    }
  } catch (const FormatError&) {
    places.clear();
  }
  return places;
}

bool ListSavedGames(Game& game) {
  std::set<std::string> names;  // sorted: the directory's own order is arbitrary
  for (const std::string& file : game.platform.disk->FileNames(Directory(game))) {
    if (auto name = ListedName(file)) names.insert(*name);
  }
  if (names.empty()) {
    WriteLine(game, "No saved files on this disk.  Please insert another disk and try again.");
    return false;
  }
  Write(game, "Saved files on this disk:");
  std::size_t shown = 0;
  for (const std::string& name : names) {
    if (shown++ == kMaxListed) break;
    Write(game, " " + name);
  }
  WriteLine(game, "");
  WriteEmptyLine(game);
  return true;
}

void SaveGame(Game& game) {
  Disk& disk = *game.platform.disk;
  const std::string file = AskForName(game, "Name to save under (1-8 characters, CR to abort): ", false);
  if (file.empty()) return;
  double estimate = kNewFileK;
  if (FindSave(game, disk, file)) {
    Write(game, "File exists. Overwrite (y/n)?");
    if (!AnswersYes(game)) return;
    estimate = kRewriteK;
  }
  const Room room = MakeRoom(game, disk, estimate);
  if (room == Room::kNone) {
    WriteLine(game, "Can't write " + file + " (not enough free space on the disk) - game not saved");
    return;
  }

  // Mended: the save goes through a new file renamed over the old one, a
  // failed write is reported, and only a save that is on the disk counts.
  SavedFields fields = SavedFieldsOf(game);
  fields.saveCount = Wrap16(game.world.saveCount + 1);
  const std::filesystem::path target = FindSave(game, disk, file).value_or(Directory(game) / file);
  std::string reason;
  if (disk.ReplaceFile(target, FormatSavedGame(game, fields), reason)) {
    game.world.saveCount = fields.saveCount;
  } else {
    WriteLine(game, "Can't write " + target.filename().string() + " (" + reason + ") - game not saved");
  }
  if (room == Room::kAfterChange) CheckGameDisk(game, disk);
}

void RestoreGame(Game& game) {
  Disk& disk = *game.platform.disk;
  if (!ListSavedGames(game)) {
    PauseForReturn(game);
    game.console.linesSincePause = 0;
    if (!ListSavedGames(game)) {
      CheckGameDisk(game, disk);
      return;
    }
  }
  const std::string file = AskForName(game, "Name saved under (1-8 characters, CR to abort): ", true);
  if (file.empty()) return;
  bool disk_changed = false;
  auto path = FindSave(game, disk, file);
  if (!path) {
    WriteLine(game, "File not found, can't restore " + file);
    Write(game, "Does File exists on another disk (y/n)? ");
    if (!AnswersYes(game)) return;
    WriteEmptyLine(game);
    WriteLine(game, "Please insert the disk with the saved game on it now.");
    WriteEmptyLine(game);
    WaitForReturn(game);
    disk_changed = true;
    path = FindSave(game, disk, file);
    if (!path) WriteLine(game, "File not found, can't restore " + file);
  }
  if (path) RestoreFrom(game, disk, *path, file);
  if (disk_changed) CheckGameDisk(game, disk);
}

}  // namespace yol
