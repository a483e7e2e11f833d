#include "world/loader.h"

#include <utility>

#include "format/format_error.h"

namespace yol {
namespace {

void ResetPlayState(World& w) {
  static_cast<SavedValues&>(w) = SavedValues{};
  w.playerDead = false;
  w.gameWon = false;
  w.gameEnded = false;
  w.genderWords = {{
      {"It", "it", "it", "snarls", "screeches"},
      {"She", "she", "her", "scowls", "screams"},
      {"He", "he", "him", "scowls", "screams"},
  }};
  w.numberWords = {{{"is", "it"}, {"are", "them"}}};
}

}  // namespace

void LoadGameFiles(Game& game, const GameFileOpener& open) {
  World& w = game.world;
  ResetPlayState(w);

  // A game is loaded once, into its world as made: the header is read in
  // its place.
  GameFilesRead g = ReadGameFiles(open, w.header);
  const GameHeader& h = w.header;
  w.currentRoom = h.startRoom;
  w.treasureRoom = h.treasureRoom;
  w.maxScore = h.maxScore;
  w.carriedCount = h.carriedCount;
  w.wornCount = h.wornCount;
  for (std::size_t r = 0; r < g.rooms.size(); ++r) w.rooms[r + kFirstRoom] = g.rooms[r];
  for (std::size_t n = 0; n < g.nouns.size(); ++n) w.nouns[n] = g.nouns[n];
  for (std::size_t c = 0; c < g.creatures.size(); ++c) w.creatures[c] = g.creatures[c];
  for (std::size_t k = 0; k < g.commands.size(); ++k) w.commands[k + 1] = g.commands[k];
  game.descriptionFile = std::move(g.descriptions);
  game.parser.thingWordsFiled = false;  // another game's things, or the same anew
}

}  // namespace yol
