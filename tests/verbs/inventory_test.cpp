/*
 * Checks listing, reading, examining and lighting in one small game of three rooms. Study builds
 * that game and keeps the numbers its rooms and things were given, so the tests need no constants.
 * Most tests hand ExpectTranscript a list of typed lines with their answers, played in order on
 * one game, so an earlier move or light decides what later lines show. Two tests use LoadedGame
 * instead, to set the parsed words themselves and call an operation directly.
 */
#include "verbs/inventory.h"

#include <gtest/gtest.h>

#include <string>

#include "verbs/sentences.h"
#include "verbs/transcript.h"

namespace yol::testing {
namespace {

// A study with a readable letter, a described and an undescribed thing, an
// open bag, a creature with and without a text, and two dark rooms: the
// cellar wants any lit light, the crypt wants the candle.
struct Study {
  TestGame game;
  int study, cellar, crypt;
  int lamp, letter, bag, candle;
  Study() {
    study = game.AddRoom("Study", {"A study."});
    cellar = game.AddRoom("Cellar", {"A cellar."});
    crypt = game.AddRoom("Crypt", {"A crypt."});
    // Each way is entered twice, once from either side, since an exit leads in one direction.
    game.Room(study).exits[9] = static_cast<Int16>(cellar);  // down
    game.Room(cellar).exits[8] = static_cast<Int16>(study);  // up
    game.Room(study).exits[8] = static_cast<Int16>(crypt);   // up
    game.Room(crypt).exits[9] = static_cast<Int16>(study);   // down
    // The value 1 asks for any lit light; a larger value, as in the crypt below, is the number of
    // the thing wanted.
    game.Room(cellar).light = 1;
    // Location 1 means carried, which is why INVENTORY lists the lamp and the bag.
    lamp = game.AddNoun("LAMP", "A lamp.", 1);
    game.Noun(lamp).lightSource = true;
    letter = game.AddNoun("LETTER", "A letter.", study);
    game.Noun(letter).readable = true;
    // READ shows this text and EXAMINE shows nounDescr. The letter has both, so a mix-up of the
    // two would be noticed.
    game.NounText(letter).text = game.AddText({"Dear player,", "  the key is under the mat."});
    game.NounText(letter).nounDescr = game.AddText({"A folded letter."});
    // Not readable but described, so READ falls back on the description after an apology.
    const int stone = game.AddNoun("STONE", "A stone.", study);
    game.NounText(stone).nounDescr = game.AddText({"A smooth grey stone."});
    // Readable but without a text, so READ has just the short line "A menu." to show.
    game.Noun(game.AddNoun("MENU", "A menu.", study)).readable = true;
    bag = game.AddNoun("BAG", "A bag.", 1);
    game.Noun(bag).adjective = "LEATHER";
    game.Noun(bag).closable = game.Noun(bag).open = true;
    // A thing lies in another when its location is that thing's number. The bag is open, so the
    // coin shows up in lists.
    game.AddNoun("COIN", "A coin.", bag);
    candle = game.AddNoun("CANDLE", "A candle.", study);
    game.Room(crypt).light = static_cast<Int16>(candle);
    const int owl = game.AddCreature("OWL", "An owl.", study);
    // Creature numbers start at 300 and this table at 0, so the owl, number 300, has entry 0. The
    // mouse gets no text and EXAMINE shows its short line.
    game.Header().creatureTexts.at(owl - 300) = game.AddText({"A wise old owl."});
    game.AddCreature("MOUSE", "A mouse.", study);
  }
};

TEST(Inventory, ListsCarriedThingsAndWhatIsInTheOpenOnes) {
  Study s;
  ExpectTranscript(
      s.game,
      {
          // The lamp has no adjective: it stands at the margin, not indented as if
          // it lay in something.
          {"INVENTORY", {"You are carrying the following:", "  lamp", "  leather bag", "    A coin. (in the bag) "}},
      });
}

TEST(Reading, TextsDescriptionsAndTheirFallbacks) {
  Study s;
  // None of these sentences changes the game, so their order does not matter. DOOR gets an answer
  // of its own although no such noun exists, but DOORS is treated as an ordinary missing thing.
  ExpectTranscript(
      s.game, {
                  {"READ LETTER", {"Dear player,", "  the key is under the mat."}},
                  {"READ MENU", {"A menu."}},
                  {"READ STONE",
                   {"It is somewhat difficult to read the stone...let me try to describe it.", "A smooth grey stone."}},
                  {"READ DOOR", {"The door is not here -- which makes it difficult to read!"}},
                  {"READ ALL", {"Not everything at once - one at a time!"}},
                  {"EXAMINE LETTER", {"A folded letter."}},
                  {"EXAMINE CANDLE", {"A candle."}},
                  {"EXAMINE BAG", {"A bag.", "    A coin. (in the bag) "}},
                  {"EXAMINE OWL", {"A wise old owl."}},
                  {"EXAMINE MOUSE", {"A mouse."}},
                  {"EXAMINE ALL", {"Not everything at once! Pick one thing at a time!"}},
                  {"EXAMINE DOOR", {"The doors here all look pretty much like doors."}},
                  {"EXAMINE DOORS", {"The doors isn't here."}},
              });
}

TEST(Reading, TheDoorOfARoomWithALockedDoor) {
  Study s;
  // The locked door is a flag of the room and not a noun, so EXAMINE must ask the room about it.
  s.game.Room(s.study).lockedDoor = true;
  ExpectTranscript(s.game, {{"EXAMINE DOOR", {"It looks like a solid, locked door."}}});
}

TEST(Lighting, ADarkRoomLitAndUnlit) {
  Study s;
  // While the cellar is dark, the notice of darkness follows each answer, and it is gone once the
  // lamp burns. The carried lamp can be lit in the dark. In the crypt the candle merely has to be
  // brought along: it is no light source and is not lit here.
  ExpectTranscript(
      s.game,
      {
          {"DOWN", {"It is pitch black. You can see nothing, not even your hands."}},
          {"EXAMINE LAMP",
           {"It is pitch black.  You can examine nothing, not even your hands.",
            "It is pitch black. You can see nothing, not even your hands."}},
          {"READ LETTER",
           {"What letter?  There is no letter here.", "It is pitch black. You can see nothing, not even your hands."}},
          {"EXTINGUISH LAMP",
           {"The lamp is not even lit!", "It is pitch black. You can see nothing, not even your hands."}},
          {"LIGHT LAMP", {"The lamp is now lit!"}},
          {"LIGHT LAMP", {"The lamp is already lit!"}},
          {"LOOK", {"A cellar."}},
          {"EXTINGUISH LAMP",
           {"The lamp is now extinguished!", "It is pitch black. You can see nothing, not even your hands."}},
          {"LIGHT BAG",
           {"Sorry, I don't know how to do that with the bag",
            "It is pitch black. You can see nothing, not even your hands."}},
          {"UP", {"A study.", "  A letter. ", "  A stone. ", "  A menu. ", "  A candle. ", "  An owl.", "  A mouse."}},
          {"LIGHT OWL", {"Sorry, I don't know how to do that with the owl"}},
          {"UP", {"For some reason, you can't see anything here."}},
          {"EXAMINE LAMP",
           {"For some reason, you can't see or examine anything here.",
            "For some reason, you can't see anything here."}},
          {"DOWN",
           {"A study.", "  A letter. ", "  A stone. ", "  A menu. ", "  A candle. ", "  An owl.", "  A mouse."}},
          {"GET CANDLE", {"You are now carrying the  candle."}},
          {"UP", {"A crypt."}},
      });
}

// TURN switches lights through the same operations, in its own words.
TEST(Lighting, AnotherVerbSaysOnAndOff) {
  Study s;
  LoadedGame loaded(s.game);
  Game& game = loaded.game;
  // The operations receive the noun alone and take their wording from the verb set here: TURN
  // gives "on" and "off" where LIGHT and EXTINGUISH give "lit" and "extinguished".
  game.parser.command.verb = "TURN";
  game.parser.command.noun = "LAMP";
  // The steps run on one lamp, so each finds the state the last one left: switched on, already on,
  // switched off, already off.
  for (const auto& [light, expected] : std::vector<std::pair<bool, std::string>>{
           {true, "The lamp is now on!"},
           {true, "The lamp is already on!"},
           {false, "The lamp is now off!"},
           {false, "The lamp is not even on!"},
       }) {
    light ? LightObject(game, WordText::Cut("LAMP")) : ExtinguishObject(game, WordText::Cut("LAMP"));
    // Shown() gives what appeared since the last call, so each step is compared with its own
    // answer alone.
    EXPECT_EQ(loaded.Shown(), expected + "\r\n");
  }
}

// A metacommand may examine a thing that is not here.
TEST(Reading, ExaminingAThingThatIsNotHere) {
  Study s;
  s.game.AddNoun("MAP", "A map.", s.crypt);
  LoadedGame loaded(s.game);
  Game& game = loaded.game;
  game.parser.command.noun = "MAP";
  // The map was added last, so lastNoun is its number. Word and number are set by hand because no
  // parser runs here.
  game.parser.command.nounNum = static_cast<ObjectNumber>(s.game.Header().lastNoun);
  // Called directly, without the presence check that Play() makes first, so the operation itself
  // has to notice that the map is in the crypt.
  ExamineObject(game, WordText::Cut("MAP"));
  EXPECT_EQ(loaded.Shown(), "I see no map here.\r\n");
  EXPECT_EQ(loaded.Play("EXAMINE", "FOO"), (std::vector<std::string>{"The foo isn't here."}));
}

}  // namespace
}  // namespace yol::testing
