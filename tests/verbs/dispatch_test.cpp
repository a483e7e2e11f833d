#include "verbs/dispatch.h"

#include <gtest/gtest.h>

#include "verbs/loaded_game.h"
#include "verbs/transcript.h"

namespace yol::testing {
namespace {

TEST(Dispatch, VerbsWithoutNounsAndTheFallbacks) {
  TestGame game = OneRoomGame({"A hall."});
  const int hall = kFirstRoom;
  const int cellar = game.AddRoom("Cellar", {"A cellar."});
  game.Room(hall).exits[9] = static_cast<Int16>(cellar);
  game.Room(cellar).exits[8] = static_cast<Int16>(hall);
  game.AddNoun("LAMP", "A lamp.", hall);
  ExpectTranscript(
      game, {
                {"SCORE",
                 {"You have seen 1 locations (out of 2), in 1 turns.", "Your score is 0 out of a possible 0 points.",
                  "(This game was saved 0 times and restored 0 times.)"}},
                {"LIST_EXITS", {"Obvious directions: down  "}},
                // The verbs that need a noun are all refused alike without one.
                {"GET", {"You need to specify a noun!"}},
                {"OPEN", {"You need to specify a noun!"}},
                {"DUMMY_VERB1", {"You need to specify a noun!"}},
                {"DUMMY_VERB1 LAMP", {"Sorry, you can't do that...."}},
                {"SHOW LAMP", {"Sorry, you can't do that...."}},
                {"LIST LAMP", {"Sorry, you can't do that...."}},
                // BRIEF and VERBOSE say nothing; the next description follows them.
                {"BRIEF", {}},
                {"DOWN", {"A cellar."}},
                {"UP", {"<< Hall >>", "  A lamp. "}},
                {"VERBOSE", {}},
                {"DOWN", {"A cellar."}},
                {"LOOK", {"A cellar."}},
            });
}

TEST(Dispatch, ShowScoreIsTheScoreAndAnEmptyVerbWritesNothing) {
  TestGame source = OneRoomGame({"A hall."});
  LoadedGame loaded(source);
  const std::vector<std::string> score = loaded.Play("SCORE");
  EXPECT_EQ(score.size(), 3u);
  EXPECT_EQ(loaded.Play("SHOW", "SCORE"), score);
  DispatchVerb(loaded.game, WordText(), WordText::Cut("LAMP"), WordText(), WordText());
  EXPECT_EQ(loaded.Shown(), "");
}

}  // namespace
}  // namespace yol::testing
