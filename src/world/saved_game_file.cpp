#include "world/saved_game_file.h"

#include <algorithm>
#include <charconv>

namespace yol {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

// The order of the lines after the two that identify the game, walked by the
// writer, the reader and the line counter alike so that they cannot
// disagree. `Fields` is SavedFields, const for those that only look.
template <typename Codec, typename Fields>
void WalkFields(Codec& c, Fields& f) {
  c.Number(f.turnCount);
  c.Number(f.saveCount);
  c.Number(f.restoreCount);
  c.Number(f.bonusScore);
  c.TreasureRoom(f.treasureRoom);
  c.Number(f.maxScore);
  c.Number(f.lifeNumber);
  c.Number(f.carriedCount);
  c.Number(f.wornCount);
  c.Word(f.verbose, "verbose", "brief");
  c.Room(f.currentRoom);
  for (auto& flag : f.flags) c.Word(flag, "TRUE", "FALSE");
  for (auto& counter : f.counters) c.Number(counter);
  for (auto& variable : f.variables) c.Number(variable);
  for (auto& room : f.rooms) {
    c.Word(room.seen, "has", "has not");
    c.Number(room.itemCount);
    for (auto& exit : room.exits) c.Number(exit);
  }
  for (auto& noun : f.nouns) {
    c.Word(noun.open, "open", "closed");
    c.Word(noun.on, "on", "off");
    c.Word(noun.locked, "locked", "unlocked");
    c.Word(noun.canShoot, "can_shoot", "cant_shoot");
    c.Number(noun.shots);
    c.Place(noun.location);
    c.Number(noun.itemCount);
    c.Text(noun.position);
  }
  for (auto& creature : f.creatures) {
    c.Place(creature.location);
    c.Number(creature.itemCount);
    c.Number(creature.attackCount);
    c.Number(creature.timeCounter);
    c.Word(creature.follows, "TRUE", "FALSE");
  }
}

SavedFields EmptyFieldsFor(const Game& game) {
  SavedFields f;
  f.rooms.resize(static_cast<std::size_t>(RoomRecords(game)));
  f.nouns.resize(static_cast<std::size_t>(NounRecords(game)));
  f.creatures.resize(static_cast<std::size_t>(CreatureRecords(game)));
  return f;
}

// Counts the lines the walk goes through.
class LineCounter {
 public:
  void Number(const Int16&) { ++lines_; }
  void Place(const Int16&) { ++lines_; }
  void Room(const Int16&) { ++lines_; }
  void TreasureRoom(const Int16&) { ++lines_; }
  void Word(const bool&, std::string_view, std::string_view) { ++lines_; }
  void Text(const WordText&) { ++lines_; }
  int lines() const { return lines_; }

 private:
  int lines_ = 0;
};

// The lines of a whole saved game: the two that identify the game and the
// fields'.
int LineCount(const SavedFields& f) {
  LineCounter counter;
  WalkFields(counter, f);
  return 2 + counter.lines();
}

class Writer {
 public:
  explicit Writer(std::string& out) : out_(out) {}
  void Line(std::string_view text) {
    out_.append(text);
    out_.append(kLineEnd);
  }
  void Number(const Int16& n) { Line(std::to_string(n)); }
  void Number(long n) { Line(std::to_string(n)); }
  void Place(const Int16& n) { Number(n); }
  void Room(const Int16& n) { Number(n); }
  void TreasureRoom(const Int16& n) { Number(n); }
  void Word(const bool& value, std::string_view yes, std::string_view no) { Line(value ? yes : no); }
  void Text(const WordText& text) {
    // A line end inside the text would split it into two lines of the file.
    std::string line = text.str();
    for (char& ch : line) {
      if (ch == '\r' || ch == '\n') ch = ' ';
    }
    Line(line);
  }

 private:
  std::string& out_;
};

// Why a file cannot be restored; the reader stops at the first fault.
struct Refused {
  std::string line;
};

// The lines of the file, each without its line end. A last line without a
// line end counts when it holds the game's last value (a file written by
// hand or by another program may lack the final line end, as game files
// may); anywhere else it was cut off. Where it holds a word, it must be one
// of its pair's two words, or it too was cut off ("TRU").
struct Lines {
  std::vector<std::string_view> complete;
  bool lastUnended = false;  // the last of `complete` has no line end

  std::size_t ended() const { return complete.size() - (lastUnended ? 1 : 0); }
};

// A line that holds nothing: blanks, tabs and the end-of-file mark of old
// DOS editors at most.
bool IsBlankLine(std::string_view line) { return line.find_first_not_of(" \t\x1a") == std::string_view::npos; }

Lines SplitLines(std::string_view text) {
  Lines lines;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    const bool unended = end == std::string_view::npos;
    if (unended) end = text.size();
    std::string_view line = text.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (unended && IsBlankLine(line)) break;  // blank: not counted
    lines.complete.push_back(line);
    lines.lastUnended = unended;
    at = end + 1;
  }
  return lines;
}

// A signed decimal number with optional blanks around it, or nothing.
std::optional<long> ParseNumber(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

bool IsPlace(const Game& game, long n) {
  return n == kNowhere || n == kCarried || n == kWorn || IsRoom(game, static_cast<int>(n)) ||
         IsNoun(game, static_cast<int>(n)) || IsCreature(game, static_cast<int>(n));
}

class Reader {
 public:
  Reader(const Game& game, const Lines& lines, std::string_view file_name, int needed,
         const std::vector<Int16>& game_file_places)
      : game_(game), lines_(lines), file_(file_name), needed_(needed), gameFilePlaces_(game_file_places) {}

  // The next line as it is.
  std::string_view NextLine() {
    if (at_ >= lines_.complete.size()) Incomplete();
    // Only the last value may lack its line end; before it, a line without
    // one was cut off.
    if (at_ + 1 == lines_.complete.size() && lines_.lastUnended && static_cast<int>(at_ + 1) < needed_) Incomplete();
    ++at_;
    return lines_.complete[at_ - 1];
  }
  // The next line, cut to a word's length as the format reads its values.
  WordText Next() { return WordText::Cut(NextLine()); }
  [[noreturn]] void Incomplete() {
    Refuse("Saved game " + file_ + " is incomplete (it holds " + std::to_string(lines_.ended()) + " of " +
           std::to_string(needed_) + " lines) - can't restore");
  }
  long AnyNumber() {
    const WordText line = Next();
    const auto n = ParseNumber(line);
    if (!n) Damaged("is not a number");
    return *n;
  }
  void Number(Int16& n) { n = Checked(AnyNumber(), [](long) { return true; }, "a number from -32768 to 32767"); }
  void Place(Int16& n) {
    // A location from the game's own files can name no place, and play can
    // swap it onto another thing, so any of those is a location too.
    const auto fits = [this](long v) {
      return IsPlace(game_, v) || std::find(gameFilePlaces_.begin(), gameFilePlaces_.end(), v) != gameFilePlaces_.end();
    };
    n = Checked(AnyNumber(), fits, "a place in this game");
  }
  void Room(Int16& n) {
    n = Checked(AnyNumber(), [this](long v) { return IsRoom(game_, static_cast<int>(v)); }, "a room of this game");
  }
  void TreasureRoom(Int16& n) {
    // No treasure room, a room, or the game's own value, whatever it is.
    n = Checked(AnyNumber(),
                [this](long v) { return v == 0 || v == game_.world.treasureRoom || IsRoom(game_, static_cast<int>(v)); },
                "a room of this game");
  }
  // True exactly when the line is the first word of the pair.
  void Word(bool& value, std::string_view yes, std::string_view no) {
    const WordText line = Next();
    // A word cut off at the end of the file ("TRU") is no word of the pair.
    if (at_ == lines_.complete.size() && lines_.lastUnended && line != yes && line != no) Incomplete();
    value = line == yes;
  }
  void Text(WordText& text) { text = Next(); }

  // Only empty lines may follow the last value (and the end-of-file mark of
  // old DOS editors).
  void CheckNothingMore() {
    for (std::size_t k = at_; k < lines_.complete.size(); ++k) {
      if (!IsBlankLine(lines_.complete[k])) {
        at_ = k + 1;
        Damaged("follows the last value of this game");
      }
    }
  }

  [[noreturn]] void Damaged(const std::string& what) {
    Refuse("Saved game " + file_ + " is damaged (line " + std::to_string(at_) + " " + what + ") - can't restore");
  }
  [[noreturn]] static void Refuse(std::string line) { throw Refused{std::move(line)}; }

 private:
  template <typename Test>
  Int16 Checked(long value, Test fits, const std::string& what) {
    if (value < -32768 || value > 32767 || !fits(value)) Damaged("is not " + what);
    return static_cast<Int16>(value);
  }

  const Game& game_;
  const Lines& lines_;
  std::string file_;
  int needed_;
  const std::vector<Int16>& gameFilePlaces_;
  std::size_t at_ = 0;
};

// Text of the file shown in a message: control characters become "?".
std::string Shown(std::string_view text) {
  std::string shown(text);
  for (char& ch : shown) {
    if (static_cast<unsigned char>(ch) < 32 || ch == 127) ch = '?';
  }
  return shown;
}

}  // namespace

// The world holds its saved values as a part of its own.
void CaptureSavedValues(const Game& game, SavedValues& values) { values = static_cast<const SavedValues&>(game.world); }
void ApplySavedValues(Game& game, const SavedValues& values) { static_cast<SavedValues&>(game.world) = values; }

SavedFields SavedFieldsOf(const Game& game) {
  const World& w = game.world;
  SavedFields f = EmptyFieldsFor(game);
  CaptureSavedValues(game, f);
  for (std::size_t k = 0; k < f.rooms.size(); ++k) f.rooms[k] = SavedRoomOf(w.rooms[k + kFirstRoom]);
  for (std::size_t k = 0; k < f.nouns.size(); ++k) f.nouns[k] = SavedNounOf(w.nouns[k]);
  for (std::size_t k = 0; k < f.creatures.size(); ++k) f.creatures[k] = SavedCreatureOf(w.creatures[k]);
  return f;
}

void ApplySavedFields(Game& game, const SavedFields& f) {
  World& w = game.world;
  ApplySavedValues(game, f);
  // Only the records of the fields are reached, so that UNDO notes no more
  // than a restore can change.
  const std::size_t rooms = std::min(f.rooms.size(), static_cast<std::size_t>(RoomRecords(game)));
  const std::size_t nouns = std::min(f.nouns.size(), static_cast<std::size_t>(NounRecords(game)));
  const std::size_t creatures = std::min(f.creatures.size(), static_cast<std::size_t>(CreatureRecords(game)));
  for (std::size_t k = 0; k < rooms; ++k) ApplySavedRoom(w.rooms[k + kFirstRoom], f.rooms[k]);
  for (std::size_t k = 0; k < nouns; ++k) ApplySavedNoun(w.nouns[k], f.nouns[k]);
  for (std::size_t k = 0; k < creatures; ++k) ApplySavedCreature(w.creatures[k], f.creatures[k]);
}

std::string FormatSavedGame(const Game& game, const SavedFields& fields) {
  std::string text;
  Writer writer(text);
  writer.Line(game.files.datFileName);
  writer.Number(static_cast<long>(game.descriptionFile ? game.descriptionFile->RecordCount() : 0));
  WalkFields(writer, fields);
  return text;
}

SavedGameReading ReadSavedGame(const Game& game, std::string_view text, std::string_view file_name,
                               const std::vector<Int16>& game_file_places) {
  const Lines lines = SplitLines(text);
  SavedFields fields = EmptyFieldsFor(game);
  Reader reader(game, lines, file_name, LineCount(fields), game_file_places);
  try {
    // The game's file name, whole: a long game name makes it longer than a word.
    const std::string_view saved_from = reader.NextLine();
    if (saved_from != game.files.datFileName) {
      // Shown no longer than a line, however long the line in the file is.
      return {std::nullopt, "Saved from game \"" + Shown(LineText::Cut(saved_from)) + "\" - can't restore"};
    }
    const long records = reader.AnyNumber();
    const long ours = game.descriptionFile ? game.descriptionFile->RecordCount() : 0;
    if (records != ours) return {std::nullopt, "File changed since this game was saved - can't restore"};
    WalkFields(reader, fields);
    reader.CheckNothingMore();
  } catch (const Refused& refused) {
    return {std::nullopt, refused.line};
  }
  return {std::move(fields), {}};
}

}  // namespace yol
