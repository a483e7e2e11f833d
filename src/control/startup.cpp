#include "control/startup.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "console/colours.h"
#include "console/input.h"
#include "console/output.h"
#include "control/text_file.h"
#include "format/cp437.h"
#include "narration/descriptions.h"
#include "narration/room_description.h"
#include "parser/vocabulary.h"
#include "platform/disk.h"
#include "platform/game_files.h"
#include "platform/services.h"
#include "platform/terminal.h"
#include "text/file_names.h"
#include "text/words.h"
#include "verbs/saved_games.h"
#include "world/loader.h"

namespace yol {
namespace {

// True when the game's compiled files (FinalVersion then becomes true), or
// else its .DAT file, are in its directory.
bool GameLiesInItsDirectory(Game& game) {
  GameFiles& f = game.files;
  if (GameFileExists(game, f.descriptionFileName) && GameFileExists(game, f.baseName + ".DA1") &&
      GameFileExists(game, f.baseName + ".DA2")) {
    f.finalVersion = true;
    return true;
  }
  return GameFileExists(game, f.datFileName);
}

// The folder in `parent` whose name is `name` in any case, chosen among
// the folders as a file is among files.
std::optional<std::filesystem::path> FindFolderIgnoringCase(Disk& disk, const std::filesystem::path& parent,
                                                           std::string_view name) {
  std::vector<std::string> folders;
  for (const std::string& entry : disk.EntryNames(parent)) {
    if (SameIgnoringCase(entry, name) && disk.IsDirectory(parent / entry)) folders.push_back(entry);
  }
  const std::optional<std::string> found = MatchNameIgnoringCase(folders, name);
  if (!found) return std::nullopt;
  return parent / *found;
}

void WriteUsage(Game& game) {
  WriteEmptyLine(game);
  WriteLine(game, "Command format: YOL filename");
  WriteLine(game, " (where \"filename\" is 1..8 characters; do not specify any file extension.)");
  WriteEmptyLine(game);
}

}  // namespace

void StartUp(Game& game, const std::vector<std::string>& words) {
  game.SeedRandom(game.options.seeded ? game.options.seed : game.platform.clock->Seed());
  game.console.scriptingOn = false;
  ReadCommandLine(game, words);
  // A saved game to start from that is not there stops the program at once.
  std::optional<StartingSave> starting_save;
  if (game.options.restoreName) starting_save = ReadStartingSave(game, *game.options.restoreName);
  HideCursor(game);
  game.world.newLifePending = true;
  game.world.lastDescribedRoom = 1000;
  game.turn.rememberedLine = " ";
  if (!game.options.quietStart) ShowTitle(game);
  BuildVerbVocabulary(game);
  game.world.bonusScore = 0;
  LoadGameFiles(game, GameFilesOnDisk(game));
  // One that is another game's or damaged stops it before the introduction.
  std::optional<SavedFields> saved_fields;
  if (starting_save) saved_fields = CheckStartingSave(game, *starting_save);
  if (game.options.quietStart) {
    game.console.linesSincePause = 0;
    game.parser.playStarted = true;
    return;
  }
  if (game.world.header.intro.start >= 1) {
    game.platform.terminal->ClearScreen();
    ShowDescription(game, "INTRO", 0);
    PauseForReturn(game);
  }
  game.platform.terminal->ClearScreen();
  OfferInstructions(game);
  game.console.linesSincePause = 0;
  game.parser.playStarted = true;
  WriteEmptyLine(game);
  WriteEmptyLine(game);
  if (saved_fields) {
    TakeOver(game, std::move(*saved_fields));
  } else {
    DescribeRoom(game);
  }
}

void ReadCommandLine(Game& game, const std::vector<std::string>& words) {
  game.files.finalVersion = false;
  game.console.echoUpperCase = true;
  int n = static_cast<int>(words.size());
  const auto word = [&](int k) { return k < n ? TrimUpper(WordText::Cut(words[k])) : LineText(); };
  // The name keeps its directory part as typed; only its blanks go.
  std::string name = n >= 1 ? words[0] : std::string();
  while (!name.empty() && name.front() == ' ') name.erase(name.begin());
  while (!name.empty() && name.back() == ' ') name.pop_back();
  LineText second = word(1);
  const LineText third = word(2);
  const auto take_switch = [&](const LineText& w) {
    if (w == "/L" || w == "L") {
      game.console.echoUpperCase = false;
      return true;
    }
    // The PC's screen written through its BIOS: nothing to change on a
    // terminal, so the switch is taken and means nothing.
    if (w == "/B" || w == "B") return true;
    return false;
  };
  if (take_switch(second)) {
    second = third;
    --n;
  }
  if (take_switch(third)) --n;
  const LineText upper_name = TrimUpper(WordText::Cut(name));
  const bool asked = upper_name == "?" || upper_name == "HELP";
  if (n == 1 && !asked) {
    FindGameFiles(game, name);
    return;
  }
  // Mended: a command line that is wrong (no name, a word that is not a
  // switch) was reported as success; only the usage text asked for is.
  WriteUsage(game);
  throw ProgramExit{n == 1 ? 0 : 2};
}

void FindGameFiles(Game& game, std::string_view name) {
  // The directory part ends at the last "/" or "\"; a leading drive ("A:")
  // is accepted and ignored. The directory is used exactly as typed.
  std::string rest(name);
  bool drive = false;
  if (rest.size() >= 2 && rest[1] == ':' &&
      ((rest[0] >= 'A' && rest[0] <= 'Z') || (rest[0] >= 'a' && rest[0] <= 'z'))) {
    rest.erase(0, 2);
    drive = true;
  }
  const auto cut = rest.find_last_of("/\\");
  std::string directory;
  if (cut != std::string::npos) {
    directory = rest.substr(0, cut + 1);
    rest.erase(0, cut + 1);
    for (char& c : directory) {
      if (c == '\\') c = '/';
    }
    // The final separator goes; a lone one is the root, or after a drive
    // ("A:\\CASTLE") the current directory of that drive, which is ours.
    if (directory.size() > 1) {
      directory.pop_back();
    } else if (drive) {
      directory.clear();
    }
  }
  if (!directory.empty()) {
    if (!game.platform.disk->IsDirectory(directory)) {
      // The console shows code page 437; the name was typed in UTF-8.
      ConsoleWriteLine(game, "Cannot find directory: " + Utf8ToCp437(directory));
      throw ProgramExit{1};  // mended: the game cannot be played, which is no success
    }
  }
  GameFiles& f = game.files;
  f.directory = directory;
  f.playerDirectory = directory;
  f.baseName = WordText::Cut(TrimUpper(WordText::Cut(rest)));
  f.datFileName = f.baseName.str() + ".DAT";
  f.titleFileName = f.baseName.str() + ".TTL";
  f.descriptionFileName = f.baseName.str() + ".D$$";
  f.instructionsFileName = f.baseName.str() + ".INS";
  if (GameLiesInItsDirectory(game)) return;
  // A bare name that is not here may be an installed game, in a folder of
  // its own name (in any case) in one of the installed games folders; the
  // player's saved games and printer copy then stay in the current directory.
  if (cut == std::string::npos && !drive && !f.baseName.empty() && game.options.installedGames) {
    for (const std::filesystem::path& folder : game.options.installedGames()) {
      const auto installed = FindFolderIgnoringCase(*game.platform.disk, folder, f.baseName.str());
      if (!installed) continue;
      f.directory = *installed;
      if (GameLiesInItsDirectory(game)) return;
    }
    f.directory.clear();
    f.finalVersion = false;
  }
  WriteEmptyLine(game);
  WriteLine(game, "Final version data file not present on default drive.");
  WriteLine(game, "You need to compile your adventure, before playing it.");
  WriteLine(game, "(i.e., First \"QLNMAKE MIRETON\")");
  WriteLine(game, "YOL program terminated.");
  throw ProgramExit{1};  // mended: the game cannot be played, which is no success
}

void CentreLine(Game& game, std::string_view text) {
  if (game.console.linesSincePause > PageLimit(game) + 2) {
    PauseForPage(game);
    game.console.linesSincePause = 0;
  }
  std::size_t first = 0;
  while (first < text.size() && text[first] == ' ') ++first;
  const std::string_view shown = text.substr(first);
  const int blanks = (80 - static_cast<int>(shown.size())) / 2;
  Write(game, std::string(static_cast<std::size_t>(std::max(blanks, 0)), ' '));
  WriteLine(game, shown);
  ++game.console.linesSincePause;
}

void ShowTitle(Game& game) {
  ApplyColours(game, "DEFAULT");
  game.console.scriptingOn = false;
  WriteEmptyLine(game);
  game.console.linesSincePause = 1;
  if (std::optional<TextFileReader> title = TextFileReader::ReadIfThere(game, game.files.titleFileName)) {
    LineText line;
    bool have = title->Next(line);
    if (have && TrimUpper(line).view().starts_with("COLOR")) {
      ApplyColours(game, TrimUpper(line));
      have = title->Next(line);
    }
    UseInputColours(game);
    game.platform.terminal->ClearScreen();
    for (; have && line != "END OF FILE"; have = title->Next(line)) {
      if (line.empty()) {
        ConsoleWrite(game, kLineEnd);
      } else {
        CentreLine(game, line);
      }
    }
  }
  UseTextColours(game);
  WriteEmptyLine(game);
  ++game.console.linesSincePause;
  CentreLine(game, "YOL " YOL_VERSION ", a player for the Quillorn adventure construction kit");
  CentreLine(game, "Quillorn and its games are the property of their authors; all rights reserved.");
  CentreLine(game, "Written by the YOL developers for the players of Quillorn games.");
  Write(game, " ");
  CentreLine(game, "Quillorn is distributed by");
  CentreLine(game, "Marrowvale");
  CentreLine(game, "14 Lantern Row");
  CentreLine(game, "Mireton MV3 8QL");
  Write(game, " ");
  game.console.linesSincePause = Wrap16(game.console.linesSincePause + 2);
  game.platform.terminal->Flush();  // the credits are read during the wait
  game.platform.clock->Sleep(5000);
  WriteEmptyLine(game);
  if (game.files.finalVersion) CentreLine(game, "Reading data, please wait (should take 10 to 15 seconds)");
  game.console.linesSincePause = 1;
  Write(game, " ");
}

void OfferInstructions(Game& game) {
  Terminal& terminal = *game.platform.terminal;
  if (!GameFileExists(game, game.files.instructionsFileName)) {
    terminal.ClearScreen();
    return;
  }
  Write(game, "Would you like to read the instructions ? ");
  const LineText answer = ReadInputLine(game, InputKind::kYesNo);
  if (!answer.empty() && UpperChar(answer[0]) == 'N') {
    terminal.ClearScreen();
    return;
  }
  terminal.ClearScreen();
  TextFileReader instructions(game, GameFile(game, game.files.instructionsFileName));
  int counter = 0;
  while (true) {
    if (++counter >= PageLimit(game) + 2) {
      PauseForPage(game);
      counter = 0;
    }
    LineText line;
    instructions.Next(line);
    WriteLine(game, line);
    if (line.view().find("END OF FILE") != std::string_view::npos || instructions.AtEnd()) break;
  }
  // The pause before the clear: without it the end of the instructions is
  // wiped away unread.
  PauseForReturn(game);
  terminal.ClearScreen();
}

}  // namespace yol
