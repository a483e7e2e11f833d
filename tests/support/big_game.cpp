/*
 * Builds a large game out of loop counters alone, so that each call gives the same rooms, nouns,
 * creatures, messages and rules. Places, names and properties come from remainders of the
 * counters, which spreads them over the game and keeps room numbers within 2 to 199. The variant
 * with its own UNDO starts from the same game and changes one header entry.
 */
#include "support/big_game.h"

#include "format/tokens.h"

namespace yol::testing {
namespace {

Int16 Token(const char* name) { return static_cast<Int16>(TokenNumber(name)); }

// The verbs the rules beyond the every-turn ones answer, in turn.
std::string RuleVerb(int k) {
  static const char* verbs[] = {"LOOK", "GET", "DROP", "EXAMINE", "NORTH", "SOUTH", "WAIT", "INVENTORY"};
  // The first rule under a verb is k = 150, and 150 % 8 = 6 gives WAIT; the 250 such rules then go
  // round the eight verbs.
  return verbs[k % 8];
}

}  // namespace

TestGame MaximalGame() {
  TestGame game("MAXIMAL");
  const std::vector<std::string> room_text = {
      "You stand in one of many similar chambers carved from pale stone. Passages",
      "lead off in several directions, and the air smells faintly of old smoke.",
      "Scratched into the wall: variable one reads #VAR1#, counter two #CTR2#.",
  };
  // Rooms are numbered from 2, and the links below count on AddRoom giving them numbers in step
  // with r.
  for (int r = 2; r <= 199; ++r) {
    const int room = game.AddRoom("Chamber " + std::to_string(r), room_text);
    RoomRecord& rec = game.Room(room);
    const auto link = [&](Direction d, int to) {
      // A target outside the rooms is dropped and the exit keeps its default. Room 2 thus gets
      // north 3, east 12 and up 52, but no south, west or down. Opposite directions use the same
      // distance, so each link leads back.
      if (to >= 2 && to <= 199) rec.exits[static_cast<int>(d)] = static_cast<Int16>(to);
    };
    link(Direction::kNorth, r + 1);
    link(Direction::kSouth, r - 1);
    link(Direction::kEast, r + 10);
    link(Direction::kWest, r - 10);
    link(Direction::kUp, r + 50);
    link(Direction::kDown, r - 50);
    rec.points = static_cast<Int16>(r % 3);
    game.RoomText(room).help = game.AddText({"Try going north or south."});
  }
  const char* names[] = {"LAMP", "BOX", "COIN", "KEY", "BOOK", "ROPE", "SWORD", "CUP", "BELL", "GEM"};
  const char* adjectives[] = {"RED", "BLUE", "GREEN", "OLD", "NEW", "SMALL", "LARGE", "BRASS", "IRON", "GOLD"};
  for (int n = 0; n < 100; ++n) {
    // The first ten nouns, one of each name and all RED, lie in room 2. The others are spread out:
    // n = 30 gives 2 + 210 % 198 = 14.
    const int location = n < 10 ? 2 : 2 + (n * 7) % 198;
    // The units pick the name and the tens the adjective, so no two nouns share both: n = 37 is
    // the OLD CUP.
    const int noun = game.AddNoun(names[n % 10], std::string("A ") + adjectives[n / 10] + " thing lies here.", location);
    NounRecord& rec = game.Noun(noun);
    rec.adjective.CutFrom(adjectives[n / 10]);
    rec.weight = static_cast<Int16>(n % 7);
    rec.size = static_cast<Int16>(n % 5);
    rec.points = static_cast<Int16>(n % 4);
    // These remainders follow the names: each BOX can be closed and starts open, each BOOK can be
    // read and each LAMP gives light.
    rec.closable = n % 10 == 1;
    rec.open = n % 10 == 1;
    rec.readable = n % 10 == 4;
    rec.lightSource = n % 10 == 0;
    game.NounText(noun).nounDescr = game.AddText({"It looks ordinary enough.", "You see nothing special."});
    game.NounText(noun).text = game.AddText({"The words are faded."});
  }
  for (int c = 0; c < 100; ++c) {
    // 13 and 198 have no common factor, so the hundred creatures stand in a hundred different
    // rooms. Their names and adjectives do repeat: 0 and 10 are both a RED BAT.
    const int creature = game.AddCreature(c % 2 ? "GOBLIN" : "BAT", "A creature watches you.", 2 + (c * 13) % 198);
    game.Creature(creature).adjective.CutFrom(adjectives[c % 10]);
    game.Creature(creature).gender = static_cast<std::uint8_t>(c % 3);
  }
  for (int m = 1; m <= 250; ++m) game.SetMessage(m, {"Message number " + std::to_string(m) + " for $VERB$ $NOUN$."});
  // 400 metacommands: 150 every-turn rules under ANY, the rest under verbs.
  for (int k = 0; k < 400; ++k) {
    CommandRecord c;
    c.verb.CutFrom(k < 150 ? "ANY" : RuleVerb(k));
    c.noun = "ANY";
    c.object = "ANY";
    c.tokens = {};
    // Each token is followed by its arguments. For k = 200 the rule names room 4, flag 200 and
    // message 201.
    c.tokens[0] = Token("IF_ROOM_EQ");
    c.tokens[1] = static_cast<Int16>(2 + k % 198);
    c.tokens[2] = Token("IF_FLAG_CLEAR");
    c.tokens[3] = static_cast<Int16>(k % 256);
    c.tokens[4] = Token("DO_VAR_ADD");
    c.tokens[5] = 1;
    c.tokens[6] = 1;
    c.tokens[7] = Token("DO_MESSAGE");
    c.tokens[8] = static_cast<Int16>(1 + k % 250);
    // The entry must agree with the verb set above: 0 for the ANY rules, otherwise the one
    // VerbEntry finds for that verb.
    game.AddCommand(k < 150 ? 0 : VerbEntry(c.verb.str()), c);
  }
  return game;
}

TestGame MaximalGameWithItsOwnUndo() {
  TestGame maximal = MaximalGame();
  maximal.Header().verbSynonyms[27] = " UNDO ";
  return maximal;
}

std::vector<std::string> MaximalGameLines() {
  return {"LOOK", "NORTH", "GET LAMP", "EXAMINE RED BOX", "N AND E THEN S", "INVENTORY", "DROP ALL",
          "OPEN BOX", "READ BOOK", "WAIT", "SOUTH", "UP", "DOWN", "GET ALL", "SCORE"};
}

}  // namespace yol::testing
