// The session, as a front end holds it: a game played to its end, its state
// taken while it waits for input, a new session going on from that state at
// the command prompt, and a saved game's text checked as RESTORE checks it.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "control/session.h"
#include "support/files.h"
#include "support/scripted_terminal.h"
#include "support/test_game.h"
#include "support/test_services.h"

namespace yol::testing {
namespace {

// A console that takes the game's state at the start of a chosen read, as
// the web page's autosave does.
class StateTakingTerminal : public ScriptedTerminal {
 public:
  using ScriptedTerminal::ScriptedTerminal;
  void BeginInput(InputKind kind) override {
    if (kind == InputKind::kCommand && ++commandReads_ == takeAt && session != nullptr) {
      state = session->SavedState();
    }
  }
  const Session* session = nullptr;
  int takeAt = 0;
  std::optional<std::string> state;

 private:
  int commandReads_ = 0;
};

TestGame TwoRooms() {
  TestGame game = OneRoomGame();
  const int hall = kFirstRoom;
  const int yard = game.AddRoom("Yard", {"You are in a yard."});
  game.Room(hall).exits[0] = static_cast<Int16>(yard);  // north
  game.Room(yard).exits[1] = static_cast<Int16>(hall);  // south
  return game;
}

// The options of `yol --no-delay --seed 1 DIR/TEST`, the game written there.
GameOptions TwoRoomsIn(const TempDir& dir) {
  TwoRooms().WriteTo(dir.path());
  GameOptions options;
  options.words = {(dir.path() / "TEST").string()};
  options.noDelay = true;
  options.seed = 1;
  return options;
}

TEST(Session, AStateTakenAtAPromptIsPlayedOnFromThere) {
  TempDir dir;
  const GameOptions options = TwoRoomsIn(dir);

  // Nothing can be taken before the game is loaded; at the second command
  // prompt the player stands in the yard.
  StateTakingTerminal first("NORTH\rLOOK\r");
  TestServices services;
  Session session(services.With(first), options);
  EXPECT_EQ(session.SavedState(), std::nullopt);
  first.session = &session;
  first.takeAt = 2;
  const Ending played = session.Play();
  EXPECT_EQ(played.exitCode, 0);
  EXPECT_EQ(played.reason, "");
  ASSERT_TRUE(first.state.has_value());

  ScriptedTerminal second("LOOK\r");
  Session resumed(services.With(second), options);
  EXPECT_EQ(resumed.Resume(*first.state).exitCode, 0);
  const std::string after = second.screen().substr(second.screen().rfind("What Now? LOOK"));
  EXPECT_NE(after.find("You are in a yard."), std::string::npos) << second.screen();
  EXPECT_NE(second.screen().find("You have seen 2 locations (out of 2), in 2 turns."), std::string::npos)
      << second.screen();

  // A front end that keeps its screen goes on at the prompt at once: no
  // title, no question, no room described again.
  GameOptions at_prompt = options;
  at_prompt.resumeAtPrompt = true;
  ScriptedTerminal third("SCORE\r");
  Session kept(services.With(third), at_prompt);
  EXPECT_EQ(kept.Resume(*first.state).exitCode, 0);
  EXPECT_TRUE(third.screen().starts_with("\r\nWhat Now? SCORE")) << third.screen();
  EXPECT_EQ(third.screen().find("You are in a"), std::string::npos) << third.screen();
}

TEST(Session, AStateOfAnotherGameIsDroppedAndAGameThatCannotBePlayedSaysWhy) {
  TempDir dir;
  const GameOptions options = TwoRoomsIn(dir);
  ScriptedTerminal terminal("LOOK\r");
  TestServices services;
  Session session(services.With(terminal), options);
  EXPECT_EQ(session.Resume("not a saved game").exitCode, 0);
  EXPECT_NE(terminal.screen().rfind("You are in a hall."), std::string::npos);

  // At the prompt too: the game starts at its first room, described.
  GameOptions at_prompt = options;
  at_prompt.resumeAtPrompt = true;
  ScriptedTerminal anew("SCORE\r");
  Session fresh(services.With(anew), at_prompt);
  EXPECT_EQ(fresh.Resume("not a saved game").exitCode, 0);
  EXPECT_LT(anew.screen().find("You are in a hall."), anew.screen().find("What Now? SCORE")) << anew.screen();

  WriteBytes(dir.path() / "TEST.DA1", "not a game\r\n");
  ScriptedTerminal broken;
  Session unplayable(services.With(broken), options);
  const Ending ending = unplayable.Play();
  EXPECT_EQ(ending.exitCode, 1);
  EXPECT_TRUE(ending.reason.starts_with("yol: ")) << ending.reason;
}

// A terminal that asks, at the first command prompt, what the session says
// of the saved-game texts given.
class RefusalAskingTerminal : public ScriptedTerminal {
 public:
  using ScriptedTerminal::ScriptedTerminal;
  void BeginInput(InputKind kind) override {
    if (kind != InputKind::kCommand || session == nullptr || !refusals.empty()) return;
    state = *session->SavedState();
    for (const std::string& text : texts) refusals.push_back(session->SavedGameRefusal(text, "UP.$AV"));
    refusals.push_back(session->SavedGameRefusal(state, "UP.$AV"));
  }
  const Session* session = nullptr;
  std::vector<std::string> texts;
  std::vector<std::string> refusals;
  std::string state;
};

TEST(Session, AnUploadedSavedGameIsCheckedAsRestoreChecksIt) {
  TempDir dir;
  const GameOptions options = TwoRoomsIn(dir);
  RefusalAskingTerminal terminal("LOOK\r");
  TestServices services;
  Session session(services.With(terminal), options);
  EXPECT_EQ(session.SavedGameRefusal("", "UP.$AV"), "Saved game UP.$AV has no game to go with yet - can't restore");
  terminal.session = &session;
  terminal.texts = {std::string("\x89PNG\r\n\x1a\n\0\0", 10), "", "OTHER.DAT\r\n12\r\n"};
  session.Play();
  ASSERT_EQ(terminal.refusals.size(), 4U);
  EXPECT_EQ(terminal.refusals[0], "File UP.$AV is not a saved game - can't restore");
  EXPECT_TRUE(terminal.refusals[1].starts_with("Saved game UP.$AV is incomplete")) << terminal.refusals[1];
  EXPECT_EQ(terminal.refusals[2], "Saved from game \"OTHER.DAT\" - can't restore");
  EXPECT_EQ(terminal.refusals[3], "");
}

}  // namespace
}  // namespace yol::testing
