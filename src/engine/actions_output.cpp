#include "engine/actions_output.h"

#include <array>

#include "console/output.h"
#include "narration/descriptions.h"
#include "narration/listings.h"
#include "narration/room_description.h"
#include "narration/score_report.h"
#include "platform/services.h"
#include "platform/terminal.h"

namespace yol {
namespace {

// A message number that names no message shows nothing.
Flow ShowMessage(Game& game, int number) {
  if (IsMessage(number)) ShowDescription(game, "MESSAGE", number);
  return Flow::kGoOn;
}

Flow MessageVar(const TokenCall& c) {
  if (!IsVariable(c.p1)) return Flow::kGoOn;
  return ShowMessage(c.game, c.game.world.variables[c.p1]);
}
Flow RandomMessage(const TokenCall& c) { return ShowMessage(c.game, c.p1 + c.game.Random(c.p2 - c.p1 + 1)); }
Flow Message(const TokenCall& c) { return ShowMessage(c.game, c.p1); }

Flow ListPlaceContents(const TokenCall& c) {
  if (IsPlace(c.game, c.p1)) ListContents(c.game, c.p1, 1);
  return Flow::kGoOn;
}

// The report of the end of a game, in the middle of it; play goes on.
Flow FinalReport(const TokenCall& c) {
  ScoreReport(c.game);
  return Flow::kGoOn;
}
Flow Inventory(const TokenCall& c) {
  ShowInventory(c.game);
  return Flow::kGoOn;
}
Flow Pause(const TokenCall& c) {
  PauseForReturn(c.game);
  return Flow::kGoOn;
}
Flow TimePasses(const TokenCall& c) {
  SayTimePasses(c.game);
  return Flow::kGoOn;
}

// The wait is a 16-bit count of milliseconds: 0 to 65 give whole seconds.
Flow WaitSeconds(const TokenCall& c) {
  const auto milliseconds = static_cast<std::uint16_t>(c.p1 * 1000);
  c.game.platform.terminal->Flush();  // what was written is shown during the wait
  c.game.platform.clock->Sleep(milliseconds);
  return Flow::kGoOn;
}

// The play window is cleared; the paging count goes on as it was.
Flow ClearScreen(const TokenCall& c) {
  c.game.platform.terminal->ClearWindow();
  return Flow::kGoOn;
}

Flow Describe(const TokenCall& c) {
  Game& game = c.game;
  if (IsRoom(game, c.p1)) ShowDescription(game, "ROOM_DESCR", c.p1);
  if (IsNoun(game, c.p1)) ShowDescription(game, "NOUN_DESCR", c.p1);
  if (IsCreature(game, c.p1)) ShowDescription(game, "CREATURE_DESCR", c.p1);
  return Flow::kGoOn;
}

Flow BlankLine(const TokenCall& c) {
  WriteEmptyLine(c.game);
  c.game.console.linesSincePause = Wrap16(c.game.console.linesSincePause + 1);
  return Flow::kGoOn;
}

// The speaker sounds for the duration and is silent again when it returns
// (16-bit counts, as the PC speaker takes them).
Flow Tone(const TokenCall& c) {
  const auto frequency = static_cast<std::uint16_t>(c.p1);
  const auto milliseconds = static_cast<std::uint16_t>(c.p2);
  c.game.platform.terminal->Flush();
  c.game.platform.speaker->Tone(frequency, milliseconds);
  return Flow::kGoOn;
}

constexpr std::array<ActionEntry, 13> kEntries = {{
    {100, "DO_MESSAGE_VAR", MessageVar},
    {128, "DO_RANDOM_MESSAGE", RandomMessage},
    {129, "DO_LIST_CONTENTS", ListPlaceContents},
    {138, "DO_FINAL_REPORT", FinalReport},
    {141, "DO_INVENTORY", Inventory},
    {142, "DO_PAUSE", Pause},
    {143, "DO_TIME_PASSES", TimePasses},
    {144, "DO_WAIT_SECONDS", WaitSeconds},
    {145, "DO_CLEAR_SCREEN", ClearScreen},
    {146, "DO_DESCRIBE", Describe},
    {148, "DO_MESSAGE", Message},
    {149, "DO_BLANK_LINE", BlankLine},
    {150, "DO_TONE", Tone},
}};

}  // namespace

std::span<const ActionEntry> OutputActions() { return kEntries; }

}  // namespace yol
