#include "control/ending.h"

#include <string>

#include "console/input.h"
#include "console/output.h"
#include "engine/descriptions.h"
#include "world/placement.h"

namespace yol {
namespace {

std::string Number(int value) { return std::to_string(value); }

// Whether a thing that resolves to `place` is here: in the current room,
// carried or worn.
bool IsHere(const World& w, ObjectNumber place) {
  return place == w.currentRoom || place == kCarried || place == kWorn;
}

// A noun scores in the treasure room only when the game has one: a
// TreasureRoom of 0 would otherwise count every noun that is nowhere,
// destroyed ones included.
bool InTreasureRoom(const World& w, ObjectNumber place) {
  return w.treasureRoom != kNowhere && place == w.treasureRoom;
}

}  // namespace

Int16 TotalScore(const Game& game) {
  const World& w = game.world;
  int score = w.bonusScore;
  // Shown on every turn: the tables are read straight, and where a thing is
  // is only worked out for things that score.
  for (int r = kFirstRoom; r <= w.roomCount; ++r) {
    const RoomRecord& room = w.rooms[static_cast<std::size_t>(r)];
    if (room.seen) score += room.points;
  }
  for (int n = kFirstNoun; n <= w.lastNoun; ++n) {
    const int points = w.nouns[static_cast<std::size_t>(n - kFirstNoun)].points;
    if (points == 0) continue;
    const ObjectNumber place = ResolvedLocation(game, n);
    if (IsHere(w, place) || InTreasureRoom(w, place)) score += points;
  }
  for (int c = kFirstCreature; c <= w.lastCreature; ++c) {
    const int points = w.creatures[static_cast<std::size_t>(c - kFirstCreature)].points;
    if (points != 0 && IsHere(w, ResolvedLocation(game, c))) score += points;
  }
  return Wrap16(score);
}

Int16 PossibleScore(const Game& game) {
  const World& w = game.world;
  if (w.maxScore > 0) return w.maxScore;
  int possible = 0;
  for (int r = kFirstRoom; r <= w.roomCount; ++r) {
    if (RoomAt(game, r).name != "none") possible += RoomAt(game, r).points;
  }
  for (int n = kFirstNoun; n <= w.lastNoun; ++n) {
    if (NounAt(game, n).name != "none") possible += NounAt(game, n).points;
  }
  for (int c = kFirstCreature; c <= w.lastCreature; ++c) {
    if (CreatureAt(game, c).name != "none") possible += CreatureAt(game, c).points;
  }
  return Wrap16(possible);
}

void ScoreReport(Game& game) {
  const World& w = game.world;
  if (w.playerDead) {
    WriteEmptyLine(game);
    WriteLine(game, "*** You are dead. ***");
    WriteEmptyLine(game);
  }
  if (w.gameWon) {
    WriteEmptyLine(game);
    WriteLine(game, "*** Congratulations. You have won the game. ***");
    WriteEmptyLine(game);
  }
  int seen = 0;
  int locations = 0;
  for (int r = kFirstRoom; r <= w.roomCount; ++r) {
    if (RoomAt(game, r).seen) ++seen;
    if (RoomAt(game, r).name != "none") ++locations;
  }
  WriteLine(game, "You have seen " + Number(seen) + " locations (out of " + Number(locations) + "), in " +
                      Number(w.turnCount) + " turns.");
  WriteLine(game, "Your score is " + Number(TotalScore(game)) + " out of a possible " + Number(PossibleScore(game)) +
                      " points.");
  WriteLine(game, "(This game was saved " + Number(w.saveCount) + " times and restored " + Number(w.restoreCount) +
                      " times.)");
}

void ConfirmQuit(Game& game) {
  Write(game, "Are you sure you want to quit now? (y/n) ");
  const LineText answer = ReadInputLine(game, InputKind::kYesNo);
  if (answer == "Y" || answer == "YES") {
    WriteLine(game, "OK - quitting game.");
  } else {
    game.parser.command.verb = "qwerty";  // no longer QUIT: the turn loop goes on
  }
}

void Resurrect(Game& game) {
  World& w = game.world;
  w.newLifePending = false;
  WriteEmptyLine(game);
  game.turn.moreSentences = false;  // the rest of the typed line is dropped
  // The player stays dead until the answer is yes, so that input ending at
  // the question still reports a dead player.
  if (w.lifeNumber > w.maxLives) {
    WriteLine(game, "I'm all out of orange smoke, and you've used all of");
    WriteLine(game, "your available lives. Better luck next time!");
    return;
  }
  if (w.lifeNumber == 1) {
    WriteLine(game, "Oh dear, you seem to have gotten yourself killed.");
    WriteEmptyLine(game);
    Write(game, "Would you like me to try to get you resurrected?.... ");
  } else if (w.lifeNumber > 1) {
    WriteLine(game, "Oh you clumsy oaf, you've gone and done it again!");
    WriteLine(game, "I don't know how long I can keep patching you up....");
    Write(game, "Would you like me to try to get you resurrected again?.... ");
  }
  const LineText answer = ReadInputLine(game, InputKind::kYesNo);
  WriteEmptyLine(game);
  if (answer.empty() || (answer[0] != 'Y' && answer[0] != 'y')) {
    WriteLine(game, "OKay. If you're so smart, do it yourself! I'm leaving!");
    return;
  }
  w.playerDead = false;
  w.newLifePending = true;
  w.lifeNumber = Wrap16(w.lifeNumber + 1);
  if (IsRoom(game, w.resurrectionRoom)) w.currentRoom = w.resurrectionRoom;
  WriteLine(game, "I'll try...but don't blame me if something goes wr@#%&&");
  WriteEmptyLine(game);
  WriteLine(game, "                 ---- POOF----");
  WriteEmptyLine(game);
  WriteLine(game, "You are engulfed in a cloud of thick orange smoke, and");
  WriteLine(game, "you emerge coughing and gasping, and find that");
  WriteLine(game, "you must start all over ...");
  WriteEmptyLine(game);
  game.console.linesSincePause = 9;
  ShowDescription(game, "ROOM_DESCR", w.currentRoom);
}

}  // namespace yol
