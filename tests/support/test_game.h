// A tiny compiled game declared in a few lines and written to a directory
// with the format library; the small games the tests start from.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "format/compiled_game.h"

namespace yol::testing {

// A directory of its own, removed with everything in it at the end.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

class TestGame {
 public:
  explicit TestGame(std::string name = "TEST");

  // Texts are given in UTF-8 and stored in code page 437, one line a record.
  DescriptionRange AddText(const std::vector<std::string>& lines);

  // Each Add gives the new thing's number; the first room is 2 and the start.
  int AddRoom(const std::string& name, const std::vector<std::string>& description = {});
  int AddNoun(const std::string& name, const std::string& short_description, int location);
  int AddCreature(const std::string& name, const std::string& short_description, int location);
  // Files a metacommand under an index entry (a verb number, 106, 107 or a
  // creature number).
  int AddCommand(int entry, const CommandRecord& command);
  void SetMessage(int number, const std::vector<std::string>& lines);

  RoomRecord& Room(int n) { return game_.rooms.at(n - 2); }
  NounRecord& Noun(int n) { return game_.nouns.at(n - 200); }
  CreatureRecord& Creature(int n) { return game_.creatures.at(n - 300); }
  RoomTexts& RoomText(int n) { return game_.header.roomTexts.at(n - 2); }
  NounTexts& NounText(int n) { return game_.header.nounTexts.at(n - 200); }
  GameHeader& Header() { return game_.header; }

  // Optional title (NAME.TTL) and instructions (NAME.INS) files, as lines.
  std::optional<std::vector<std::string>> title;
  std::optional<std::vector<std::string>> instructions;

  const std::string& name() const { return name_; }
  // The compiled game as it will be written (counts and index filled in).
  CompiledGame Compiled() const;
  // Writes NAME.DA1 .. NAME.D$$ (and the title and instructions files).
  void WriteTo(const std::filesystem::path& directory) const;

 private:
  std::string name_;
  CompiledGame game_;
  std::map<int, std::vector<CommandRecord>> commands_;
};

// A command record: its words, its token stream (token numbers and their
// parameters; what does not fit is left off) and its verb code.
CommandRecord Command(const std::string& verb, const std::string& noun, const std::string& object,
                      const std::vector<int>& tokens, int verb_code = 0);

// The verb number of a standard verb word ("GET" gives 33).
int VerbEntry(const std::string& verb);

// What a death with a life to give back shows: the question, and after a
// yes the new life's smoke (the room follows).
inline constexpr char kResurrectQuestion[] =
    "\nOh dear, you seem to have gotten yourself killed.\n\n"
    "Would you like me to try to get you resurrected?.... ";
inline constexpr char kPoof[] =
    "I'll try...but don't blame me if something goes wr@#%&&\n\n"
    "                 ---- POOF----\n\n"
    "You are engulfed in a cloud of thick orange smoke, and\n"
    "you emerge coughing and gasping, and find that\n"
    "you must start all over ...\n\n";

// The small game the loader, saved-game and file tests start from, adding
// what they need: a hall (room 2, "You are in a hall.") and a cellar (room
// 3, "It is damp."), with a brass lamp (noun 200) and a grey cat (creature
// 300) in the hall.
TestGame SmallGame();

// The game most tests start from, adding what they need: one room, a hall
// (room 2, "You are in a hall." unless another description is given), and
// nothing else.
TestGame OneRoomGame(const std::vector<std::string>& description = {"You are in a hall."},
                     const std::string& name = "TEST");

// The transcript cut at each "What Now? " prompt: entry 0 is everything
// before the first prompt, entry k the typed line and answer of turn k.
std::vector<std::string> SplitTurns(const std::string& output);

}  // namespace yol::testing
