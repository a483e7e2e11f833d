#include "support/test_game.h"

#include <unistd.h>

#include <fstream>
#include <random>

#include "compiler/folder_files.h"
#include "format/cp437.h"
#include "parser/vocabulary.h"
#include "support/files.h"

namespace yol::testing {

TempDir::TempDir() {
  std::random_device rd;
  const auto base = std::filesystem::temp_directory_path();
  for (int attempt = 0;; ++attempt) {
    auto candidate = base / ("yol-test-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
    // A false result means the name is already taken, so another random number is tried; a real
    // failure throws and so ends the loop.
    if (std::filesystem::create_directory(candidate)) {
      path_ = candidate;
      return;
    }
  }
}

TempDir::~TempDir() {
  // The error code overloads keep the destructor from throwing. The owner's rights come back
  // first, because entries of a directory without write permission cannot be removed.
  std::error_code ec;
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(path_, ec);
}

TestGame::TestGame(std::string name) : name_(std::move(name)) {
  game_.descriptionLines.push_back(LineText());  // record 0 holds no text
  // These are the values for an empty game: rooms are numbered from 2 and nouns from 200, so 1 and
  // 199 are the numbers just before the first.
  game_.header.roomCount = 1;
  game_.header.lastNoun = 199;
  game_.header.lastCreature = 0;
  for (int k = 1; k <= kMaxQuestions; ++k) {
    game_.header.questions[k] = "NONE";
    game_.header.answers[k] = "NONE";
  }
  for (auto& s : game_.header.verbSynonyms) s = "none";
}

DescriptionRange TestGame::AddText(const std::vector<std::string>& lines) {
  DescriptionRange range;
  if (lines.empty()) return range;
  // Taken before the lines go in, so it is the index of the first new record: two lines added to a
  // new game give start 1 and count 2.
  range.start = static_cast<Int16>(game_.descriptionLines.size());
  range.count = static_cast<Int16>(lines.size());
  for (const auto& line : lines) game_.descriptionLines.push_back(LineText::Cut(Utf8ToCp437(line)));
  return range;
}

int TestGame::AddRoom(const std::string& name, const std::vector<std::string>& description) {
  RoomRecord room;
  room.name.CutFrom(Utf8ToCp437(name));
  room.keyVerb = "none";
  room.keyWords = "none";
  game_.rooms.push_back(room);
  RoomTexts texts;
  texts.roomDescr = AddText(description);
  game_.header.roomTexts.push_back(texts);
  // The room is already in the list, so the first one gets 1 + 1 = 2.
  const int number = static_cast<int>(game_.rooms.size()) + 1;
  game_.header.roomCount = static_cast<Int16>(number);
  if (number == 2) {
    game_.header.startRoom = 2;
    game_.header.resurrectionRoom = 2;
  }
  return number;
}

int TestGame::AddNoun(const std::string& name, const std::string& short_description, int location) {
  NounRecord noun;
  noun.name.CutFrom(name);
  noun.shortDescription.CutFrom(Utf8ToCp437(short_description));
  noun.adjective = " ";
  noun.position = "none";
  noun.location = static_cast<Int16>(location);
  noun.movable = true;
  game_.nouns.push_back(noun);
  game_.header.nounTexts.emplace_back();
  const int number = static_cast<int>(game_.nouns.size()) + 199;
  game_.header.lastNoun = static_cast<Int16>(number);
  return number;
}

int TestGame::AddCreature(const std::string& name, const std::string& short_description, int location) {
  CreatureRecord creature;
  creature.name.CutFrom(name);
  creature.shortDescription.CutFrom(Utf8ToCp437(short_description));
  creature.adjective = " ";
  creature.location = static_cast<Int16>(location);
  game_.creatures.push_back(creature);
  game_.header.creatureTexts.emplace_back();
  const int number = static_cast<int>(game_.creatures.size()) + 299;
  game_.header.lastCreature = static_cast<Int16>(number);
  return number;
}

int TestGame::AddCommand(int entry, const CommandRecord& command) {
  auto& filed = commands_[entry];
  filed.push_back(command);
  int count = 0;
  for (const auto& [e, records] : commands_) count += static_cast<int>(records.size());
  return count;
}

void TestGame::SetMessage(int number, const std::vector<std::string>& lines) {
  game_.header.messages.at(number) = AddText(lines);
}

CompiledGame TestGame::Compiled() const {
  CompiledGame game = game_;
  GameHeader& h = game.header;
  // Count the nouns placed at each place, as a compiler would.
  const auto count_at = [&](int place) { return PlacedNounCount(game, place); };
  // Counts are worked out afresh from the nouns' locations, so a test may move a noun through
  // Noun() without keeping any count itself.
  for (std::size_t r = 0; r < game.rooms.size(); ++r) game.rooms[r].itemCount = count_at(static_cast<int>(r) + 2);
  for (std::size_t n = 0; n < game.nouns.size(); ++n) game.nouns[n].itemCount = count_at(static_cast<int>(n) + 200);
  for (std::size_t c = 0; c < game.creatures.size(); ++c) {
    game.creatures[c].itemCount = count_at(static_cast<int>(c) + 300);
  }
  h.carriedCount = count_at(1);
  h.wornCount = count_at(1000);
  // Start 0 with end -1 is an empty range, which entries without commands keep.
  h.commandStart.fill(0);
  h.commandEnd.fill(-1);
  for (const auto& [entry, records] : commands_) {
    // Record numbers start at 1 and the end is inclusive. With two commands under entry 10 and one
    // under 33, entry 10 gets 1 to 2 and entry 33 gets 3 to 3.
    h.commandStart.at(entry) = static_cast<Int16>(game.commands.size() + 1);
    for (const auto& record : records) game.commands.push_back(record);
    h.commandEnd.at(entry) = static_cast<Int16>(game.commands.size());
  }
  h.commandCount = static_cast<Int16>(game.commands.size());
  h.hasCommands = !game.commands.empty();
  return game;
}

namespace {
void WriteLines(const std::filesystem::path& path, const std::vector<std::string>& lines) {
  // Binary mode keeps the "\r\n" written below exactly as it is.
  std::ofstream out(path, std::ios::binary);
  for (const auto& line : lines) out << Utf8ToCp437(line) << "\r\n";
}
}  // namespace

void TestGame::WriteTo(const std::filesystem::path& directory) const {
  WriteCompiledGame(Compiled(), directory, name_);
  if (title) WriteLines(directory / (name_ + ".TTL"), *title);
  if (instructions) WriteLines(directory / (name_ + ".INS"), *instructions);
}

CommandRecord Command(const std::string& verb, const std::string& noun, const std::string& object,
                      const std::vector<int>& tokens, int verb_code) {
  CommandRecord r;
  r.verbCode = static_cast<Int16>(verb_code);
  r.verb.CutFrom(verb);
  r.noun.CutFrom(noun);
  r.object.CutFrom(object);
  for (std::size_t k = 0; k < tokens.size() && k < r.tokens.size(); ++k) r.tokens[k] = static_cast<Int16>(tokens[k]);
  return r;
}

int VerbEntry(const std::string& verb) {
  // Compares the exact spelling and gives the lowest matching number, or -1 for a word that is not
  // a standard verb.
  for (int v = 0; v <= kLastVerb; ++v) {
    if (StandardVerbName(v) == verb) return v;
  }
  return -1;
}

std::vector<std::string> SplitTurns(const std::string& output) {
  std::vector<std::string> turns;
  const std::string prompt = "What Now? ";
  std::size_t at = 0;
  while (true) {
    const auto next = output.find(prompt, at);
    // The prompts themselves are dropped, and the text after the last one is kept even if empty: n
    // prompts give n + 1 entries.
    if (next == std::string::npos) {
      turns.push_back(output.substr(at));
      return turns;
    }
    turns.push_back(output.substr(at, next - at));
    at = next + prompt.size();
  }
}

TestGame SmallGame() {
  TestGame game = OneRoomGame();
  game.AddRoom("Cellar", {"It is damp."});
  game.AddNoun("LAMP", "A brass lamp.", kFirstRoom);
  game.AddCreature("CAT", "A grey cat.", kFirstRoom);
  return game;
}

TestGame OneRoomGame(const std::vector<std::string>& description, const std::string& name) {
  TestGame game(name);
  game.AddRoom("Hall", description);
  return game;
}

}  // namespace yol::testing
