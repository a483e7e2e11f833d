// The whole state of one game and one session: the loaded world (rooms,
// nouns, creatures, texts, metacommands), the play state, and the state of
// the console and the parser. Every subsystem works on one Game, passed by
// reference; there is nothing global besides it.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "format/compiled_game.h"
#include "format/fixed_text.h"
#include "format/header.h"
#include "format/records.h"
#include "text/word_index.h"
#include "world/command_table.h"
#include "world/random_sequence.h"
#include "world/record_table.h"
#include "world/zeroed_array.h"

namespace yol {

class Terminal;
class Printer;
class UndoHistory;
class Clock;
class Speaker;
class Disk;
class TranscriptSink;

// Special places of the ObjectNumber scheme.
inline constexpr ObjectNumber kNowhere = 0;
inline constexpr ObjectNumber kCarried = 1;
inline constexpr ObjectNumber kWorn = 1000;
// Index entries of the metacommands for addressed words.
inline constexpr ObjectNumber kAddressAnyone = 106;
inline constexpr ObjectNumber kAddressEveryone = 107;

// The outside services one game is played through, each an interface of
// src/platform/ that the front end implements and owns. The game reaches the
// outside through these alone. None is ever missing: a front end that lacks
// one gives a do-nothing one (platform/null_services.h). They are pointers
// only so that a test may lend the game another for a moment.
struct Platform {
  Terminal* terminal;
  Printer* printer;
  Clock* clock;
  Speaker* speaker;
  Disk* disk;
  TranscriptSink* transcript = nullptr;  // a front end's own sink of the transcript, if any
};

// Options of the command line that are not part of the game's own rules.
struct SessionOptions {
  bool noDelay = false;
  bool noPause = false;  // no pauses for a full screen
  std::optional<std::string> restoreName;  // the saved game to start from
  // Going on with a game left earlier, at once: no title, credits,
  // introduction, instructions or first room; the front end still shows
  // the screen of the game left, and its state is put in place after.
  bool quietStart = false;
  bool seeded = false;
  std::uint32_t seed = 0;
  // The file SCRIPT appends to when the player named one (--printer).
  std::optional<std::filesystem::path> printerFile;
  // The file the transcript is appended to (--transcript).
  std::optional<std::filesystem::path> transcriptFile;
  // The file the command history is kept in between sessions.
  std::optional<std::filesystem::path> historyFile;
  // Gives the folders of installed games, each holding one folder a game; a
  // NAME without a directory that is not in the current directory is looked
  // for in them, in order. Asked only for such a NAME; none when empty.
  std::function<std::vector<std::filesystem::path>()> installedGames;
};

struct GameFiles {
  std::filesystem::path directory;  // the game's directory, as typed
  // Where the player's own files go (saved games, the printer copy): the
  // game's directory, but the current one for an installed game, whose
  // folder is not the player's to write in.
  std::filesystem::path playerDirectory;
  WordText baseName;
  // NAME.DAT, NAME.TTL, NAME.D$$ and NAME.INS: longer than a word when the
  // name is longer than 18 characters, so they are never cut.
  std::string datFileName, titleFileName, descriptionFileName, instructionsFileName;
  bool finalVersion = false;
};

// The single values of the play state that a saved game holds (besides the
// records). The rooms and scores among them start as the header gives them.
struct SavedValues {
  Int16 turnCount = 0;
  Int16 saveCount = 0;
  Int16 restoreCount = 0;
  Int16 bonusScore = 0;
  ObjectNumber treasureRoom = 0;
  Int16 maxScore = 0;
  Int16 lifeNumber = 1;
  Int16 carriedCount = 0;
  Int16 wornCount = 0;
  bool verbose = true;
  ObjectNumber currentRoom = 0;
  std::array<bool, kFlagCount> flags{};
  std::array<Int16, kCounterCount> counters{};
  std::array<Int16, kVariableCount> variables{};
  bool operator==(const SavedValues&) const = default;
};

// The single values of the play state that a saved game leaves out but that
// decide what the next line does (UNDO brings them back).
struct UnsavedValues {
  ObjectNumber lastDescribedRoom = 1000;
  bool firstVisit = false;
  bool newLifePending = true;
  bool newLife = false;
  bool answerCorrect = false;
  Int16 enteredNumber = 0;
  bool operator==(const UnsavedValues&) const = default;
};

// Where the creatures are, worked out from their records by placement.h's
// CreaturesAt and kept until a creature's record is next handed out for
// writing: asked by every creature's turn, room description and move.
struct CreaturePlaces {
  static constexpr std::size_t kSize = kMaxCreature - kFirstCreature + 1;
  bool known = false;
  std::uint64_t writes = 0;  // the creatures' table's count of writes when worked out
  Int16 lastCreature = 0;
  std::size_t count = 0;
  std::array<Int16, kSize> byPlace{};  // creature numbers, by location and then number
  std::array<Int16, kSize> places{};   // the location of each of byPlace
  std::size_t countingCount = 0;
  std::array<Int16, kSize> counting{};  // in order, those whose count of turns with the player is not 0
};

// The loaded world and the play state of the game: its single values, each
// declared once in the parts above, and the rest here.
struct World : SavedValues, UnsavedValues {
  // The game's header as it was loaded: its counts and rooms, the texts of
  // its rooms, things and messages, its questions (tidied when asked), its
  // verbs' synonyms and its metacommands' index.
  GameHeader header;

  // The play state of the turn being played.
  bool playerDead = false;
  bool gameWon = false;
  bool gameEnded = false;
  bool continueTurn = true;

  // Records, indexed by number minus the first number of their kind. The
  // tables note the records reached for writing, for UNDO. The four tables
  // of records (these three and `commands`) share one run of zeroed pages.
  using RoomTable = RecordTable<RoomRecord, kMaxRoom + 1>;
  using NounTable = RecordTable<NounRecord, kMaxNoun - kFirstNoun + 1>;
  using CreatureTable = RecordTable<CreatureRecord, kMaxCreature - kFirstCreature + 1>;
  ZeroedPages tablePages{
      ZeroedPages::Room({RoomTable::kBytes, NounTable::kBytes, CreatureTable::kBytes, CommandTable::kBytes})};
  RoomTable rooms{tablePages};  // indexed by room number; 0 and 1 unused
  NounTable nouns{tablePages};
  CreatureTable creatures{tablePages};
  mutable CreaturePlaces creaturePlaces;  // worked out from `creatures` as asked

  // The words for a creature's gender and a thing's number.
  std::array<std::array<WordText, 5>, 3> genderWords{};
  std::array<std::array<WordText, 2>, 2> numberWords{};

  // Metacommands: records 1 .. header.commandCount (index 0 unused).
  CommandTable commands{tablePages};
};

// The sentence being played, as the parser leaves it.
struct ParsedCommand {
  WordText verb, noun, preposition, object;
  WordText nounAdjective, objectAdjective;
  ObjectNumber nounNum = 0;
  ObjectNumber objectNum = 0;
  bool failed = false;
};

inline constexpr int kMaxCandidates = 5;
struct Candidate {
  ObjectNumber number = 0;
  WordText adjective, name;
};

// What the sentences before left the parser for the next one: its memory
// for pronouns, adjectives and addressed creatures (UNDO brings it back).
struct ParserMemory {
  ParsedCommand command;
  WordText typedVerb;
  WordText previousVerb = " ";
  WordText lastNounWord, lastNounAdjective;
  WordText adjectiveInUse;
  bool ambiguous = false;
  Int16 candidateCount = 0;
  std::array<Candidate, kMaxCandidates> candidates{};
  ObjectNumber addressedCreature = 0;
  ObjectNumber addressedCreatureSaved = 0;
  WordText addressedName;
};

// The parser's vocabulary and its memory between sentences.
struct ParserState : ParserMemory {
  std::array<WordText, kVerbCount> verbVocabulary{};
  // The words of the synonym lines, each under the last verb whose line
  // holds it: filed at the first sentence of play, when the game's lines
  // are in and stay.
  WordIndex synonymVerbs;
  bool synonymsFiled = false;
  // The words the things answer to (their names, or their synonyms where
  // they have them), each with the things it fits in their order, nouns
  // first: filed at the first word looked up in play, for the things the
  // world then has, and filed again when a game is loaded or the world's
  // count of things changes; the names and synonyms stay as the game gives
  // them. Filed from lookups that only read the game, hence mutable.
  mutable WordLists thingWords;
  mutable bool thingWordsFiled = false;
  mutable Int16 thingWordsLastNoun = 0;
  mutable Int16 thingWordsLastCreature = 0;
  bool playStarted = false;
};

// The turn loop's command line.
struct TurnState {
  LineText rememberedLine = " ";
  LineText remainingLine;
  bool severalSentences = false;
  bool moreSentences = false;
};

// Screen colours: the five settings of the COLORS command.
struct ColourSettings {
  Int16 textColour = 0;
  Int16 backgroundColour = 0;
  Int16 inputColour = 0;
  Int16 statusTextColour = 0;
  Int16 statusBackgroundColour = 0;
};

// The transcript as it is being written: the text not yet handed on.
struct TranscriptState {
  bool fileFailed = false;     // the file took no more; a sink, if any, goes on
  std::string pending;         // UTF-8
  bool pendingReturn = false;  // a carriage return waiting for its line feed
  int paused = 0;              // inside a pause for RETURN, which is not transcribed
};

// The console: output channel, paging, printer copy, line input switches.
struct ConsoleState {
  bool scriptingOn = false;
  Int16 linesSincePause = 0;
  bool keyShortcutsOn = false;
  bool echoUpperCase = true;
  ColourSettings colours;
  // SCRIPT's printer has been told its file (on the first SCRIPT).
  bool printerPlaced = false;
  // The game's own line width, the longest line of its texts, for telling
  // the line ends inside a paragraph; 0 until it is first needed.
  int textWidth = 0;
  // The command lines typed this session, oldest first, as typed (before
  // the upper case), for recalling them at the prompt.
  std::deque<std::string> commandHistory;
  // The lines added to it since the history file was last written.
  std::vector<std::string> unsavedHistory;
  TranscriptState transcript;
};

struct Game {
  Platform platform;
  SessionOptions options;
  GameFiles files;
  World world;
  ParserState parser;
  TurnState turn;
  ConsoleState console;
  std::unique_ptr<DescriptionFile> descriptionFile;
  RandomSequence random;
  // The moments UNDO goes back to; made by the turn loop once play starts.
  std::unique_ptr<UndoHistory> undo;
  // What play met and went on past (a file of the game's that could not be
  // read), each a line for standard error, said after the game.
  std::vector<std::string> notices;

  Game(Terminal& terminal, Printer& printer, Clock& clock, Speaker& speaker, Disk& disk);
  ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // Random(n): a whole number from 0 to n - 1; Random(0) (and below) is 0.
  int Random(int n);
  // Starts the generator's sequence from a seed.
  void SeedRandom(std::uint32_t seed) { random.Seed(seed); }
};

// Range tests of the ObjectNumber scheme against the game's counts.
inline bool IsRoom(const Game& game, int n) { return n >= kFirstRoom && n <= game.world.header.roomCount; }
inline bool IsNoun(const Game& game, int n) { return n >= kFirstNoun && n <= game.world.header.lastNoun; }
inline bool IsCreature(const Game& game, int n) { return n >= kFirstCreature && n <= game.world.header.lastCreature; }

// The number of records of each kind the game has.
int RoomRecords(const Game& game);
int NounRecords(const Game& game);
int CreatureRecords(const Game& game);

// Records by number; the caller tests the range first. The const ones are
// for reading: they note nothing for UNDO.
[[noreturn]] void NoRecord(const char* kind, int n);
// Record n of a table whose first record is number `first`, once `exists`
// says that the game has it.
template <typename Table>
auto& RecordAt(Table& table, bool exists, const char* kind, int n, int first) {
  if (!exists) NoRecord(kind, n);
  return table[static_cast<std::size_t>(n - first)];
}
inline const RoomRecord& RoomAt(const Game& game, int n) {
  return RecordAt(game.world.rooms, IsRoom(game, n), "room", n, 0);
}
inline const NounRecord& NounAt(const Game& game, int n) {
  return RecordAt(game.world.nouns, IsNoun(game, n), "noun", n, kFirstNoun);
}
inline const CreatureRecord& CreatureAt(const Game& game, int n) {
  return RecordAt(game.world.creatures, IsCreature(game, n), "creature", n, kFirstCreature);
}
inline RoomRecord& RoomAt(Game& game, int n) { return RecordAt(game.world.rooms, IsRoom(game, n), "room", n, 0); }
inline NounRecord& NounAt(Game& game, int n) {
  return RecordAt(game.world.nouns, IsNoun(game, n), "noun", n, kFirstNoun);
}
inline CreatureRecord& CreatureAt(Game& game, int n) {
  return RecordAt(game.world.creatures, IsCreature(game, n), "creature", n, kFirstCreature);
}

// The description range of the table named by the key word ("ROOM_DESCR",
// "HELP", "MESSAGE", ...) at entry n; (0, 0) for an unknown key or an entry
// outside the table.
DescriptionRange DescriptionFor(const Game& game, std::string_view key, int n);

}  // namespace yol
