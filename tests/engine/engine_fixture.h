// A game declared with TestGame and loaded in process without the start-up,
// on a scripted console with a clock and a speaker that only take notes, for
// tests of the metacommand engine that look at the game state directly.
#pragma once

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/interpreter.h"
#include "format/cp437.h"
#include "format/tokens.h"
#include "support/loaded_test_game.h"
#include "support/screen_text.h"

namespace yol::testing::metacommands {

class LoadedGame {
 public:
  // Keys are what the player will type ("\r" ends a line).
  explicit LoadedGame(const TestGame& declared, std::string keys = {}, unsigned seed = 1)
      : loaded_(declared, std::move(keys), seed) {}

  Game& game() { return loaded_.game(); }
  World& world() { return loaded_.world(); }
  ParsedCommand& command() { return game().parser.command; }

  // What was shown, in UTF-8 with line ends as "\n".
  std::string Shown() const { return WithoutCarriageReturns(Cp437ToUtf8(terminal.screen())); }

  // Files commands under an index entry after the ones already there, as
  // the compiler files them.
  void File(int entry, const std::vector<CommandRecord>& records) {
    World& w = world();
    w.header.hasCommands = true;
    w.header.commandStart[entry] = static_cast<Int16>(w.header.commandCount + 1);
    for (const CommandRecord& r : records) w.commands[++w.header.commandCount] = r;
    w.header.commandEnd[entry] = w.header.commandCount;
  }

  // Runs the interpreter on the sentence's words, as the main pass does.
  void Run() {
    ParsedCommand& c = command();
    RunMetacommands(game(), c.verb, c.noun, c.object);
  }

 private:
  LoadedTestGame loaded_;  // before the references into it

 public:
  ScriptedTerminal& terminal = loaded_.terminal();
  NotedClock& clock = loaded_.clock();
  NotedSpeaker& speaker = loaded_.speaker();
};

}  // namespace yol::testing::metacommands

namespace yol::testing::metacommands {

// The number of a token by its name in the game language.
inline int T(std::string_view name) {
  const int token = TokenNumber(name);
  if (token < 0) throw std::invalid_argument("no token " + std::string(name));
  return token;
}

}  // namespace yol::testing::metacommands

namespace yol::testing::metacommands {

// The small world most engine tests play in:
//   rooms 2 HALL, 3 CELLAR (dark: Light 1), 4 ATTIC, 5 GARDEN;
//   nouns 200 LAMP (carried, 5 points, weight 3, a light source, off),
//         201 BOX (in the hall, closed, weight 10), 202 KEY (in the box),
//         203 HAT (worn, weight 2), 204 ROCK (nowhere);
//   creatures 300 CAT (in the hall), 301 DOG (in the cellar);
//   messages 1 to 4, "Message one." to "Message four.".
inline TestGame StandardWorld() {
  TestGame g = OneRoomGame({"A bare hall."});
  const int hall = kFirstRoom;
  const int cellar = g.AddRoom("Cellar", {"A damp cellar."});
  g.AddRoom("Attic", {"A dusty attic."});
  g.AddRoom("Garden", {"A green garden."});
  g.Room(cellar).light = 1;
  const int lamp = g.AddNoun("LAMP", "A brass lamp.", kCarried);
  g.Noun(lamp).points = 5;
  g.Noun(lamp).weight = 3;
  g.Noun(lamp).lightSource = true;
  g.Noun(lamp).adjective = "BRASS";
  const int box = g.AddNoun("BOX", "A wooden box.", hall);
  g.Noun(box).weight = 10;
  g.Noun(box).closable = true;
  g.Noun(box).movable = false;
  const int key = g.AddNoun("KEY", "A small key.", box);
  g.Noun(key).weight = 1;
  const int hat = g.AddNoun("HAT", "A felt hat.", kWorn);
  g.Noun(hat).weight = 2;
  g.AddNoun("ROCK", "A rock.", kNowhere);
  g.AddCreature("CAT", "A cat.", hall);
  g.AddCreature("DOG", "A dog.", cellar);
  g.SetMessage(1, {"Message one."});
  g.SetMessage(2, {"Message two."});
  g.SetMessage(3, {"Message three."});
  g.SetMessage(4, {"Message four."});
  return g;
}

inline constexpr int kHall = 2, kCellar = 3, kAttic = 4, kGarden = 5;
inline constexpr int kLamp = 200, kBox = 201, kKey = 202, kHat = 203, kRock = 204;
inline constexpr int kCat = 300, kDog = 301;

}  // namespace yol::testing::metacommands
