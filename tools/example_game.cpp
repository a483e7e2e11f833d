// Writes EXAMPLE, a very small game, with the format library: the game the
// README's play command starts until a real sample game is compiled.
#include <filesystem>
#include <iostream>

#include "format/compiled_game.h"
#include "format/cp437.h"

namespace {

// Takes the start index from the current size before it appends, so the range covers exactly the
// lines pushed here, each converted from UTF-8 to CP437. With one line already stored, a call with
// two lines gives {1, 2} and the next call starts at 3.
yol::DescriptionRange AddText(yol::CompiledGame& game, std::initializer_list<const char*> lines) {
  yol::DescriptionRange range{static_cast<yol::Int16>(game.descriptionLines.size()),
                              static_cast<yol::Int16>(lines.size())};
  for (const char* line : lines) game.descriptionLines.push_back(yol::Utf8ToCp437(line));
  return range;
}

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path dir = argc > 1 ? argv[1] : ".";
  std::filesystem::create_directories(dir);
  yol::CompiledGame game;
  // Occupies index 0, so the first text added below, the intro, starts at 1.
  game.descriptionLines.push_back("");
  auto& h = game.header;
  for (auto& q : h.questions) q = "NONE";
  for (auto& a : h.answers) a = "NONE";
  for (auto& s : h.verbSynonyms) s = "none";
  // Room numbers run one ahead of a count from 1: the yard, first in game.rooms, is room 2 and the
  // mill is room 3. The exits, the lantern's location and roomCount all use these numbers.
  h.startRoom = 2;
  h.resurrectionRoom = 2;
  h.roomCount = 3;
  h.lastNoun = 200;
  h.commandStart.fill(0);
  // An end below its start makes each command range empty, as this game defines no commands.
  h.commandEnd.fill(-1);
  h.intro = AddText(game, {"Rain drums on the roof of the old mill. You came here to find the",
                           "miller's lost lantern before nightfall."});

  yol::RoomRecord yard;
  yard.name = "Mill Yard";
  yard.keyVerb = "none";
  yard.keyWords = "none";
  yard.exits[static_cast<int>(yol::Direction::kNorth)] = 3;
  // Copied for the two "none" keys; the exits are then cleared, or the yard's north exit would
  // lead from the mill back into itself.
  yol::RoomRecord mill = yard;
  mill.name = "Inside the Mill";
  mill.exits = {};
  mill.exits[static_cast<int>(yol::Direction::kSouth)] = 2;
  mill.itemCount = 1;
  mill.points = 5;
  game.rooms = {yard, mill};
  // Room texts are pushed in the order of game.rooms, yard before mill, so that both lists line
  // up.
  h.roomTexts.push_back({AddText(game, {"You stand in a muddy yard. The mill's door lies open to the north."}), {}, {}});
  h.roomTexts.push_back({AddText(game, {"Flour dust hangs in the air. Grey light falls through a broken",
                                        "shutter. The yard is south."}),
                         {}, {}});

  yol::NounRecord lantern;
  lantern.name = "LANTERN";
  lantern.adjective = "OLD";
  lantern.shortDescription = "An old lantern hangs from a hook.";
  lantern.position = "none";
  lantern.location = 3;
  lantern.movable = true;
  lantern.lightSource = true;
  lantern.points = 10;
  game.nouns = {lantern};
  h.nounTexts.push_back({AddText(game, {"The lantern's glass is cracked, but it still holds oil."}), {}, {}, {}, {}, {}});

  yol::WriteCompiledGame(game, dir, "EXAMPLE");
  std::cout << "wrote " << (dir / "EXAMPLE").string() << '\n';
  return 0;
}
