/*
 * Maps five action numbers to handlers that do little more than return a Flow value, which tells
 * the caller how to proceed.
 */
#include "engine/actions_flow.h"

#include <array>

namespace yol {
namespace {

// Only marks the death; PlaySentences checks playerDead after the sentence and calls Resurrect
// when maxLives is above 0.
Flow KillPlayer(const TokenCall& c) {
  c.game.world.playerDead = true;
  return Flow::kEndTurn;
}
Flow Redirect(const TokenCall&) { return Flow::kRedirect; }
Flow NextCommand(const TokenCall&) { return Flow::kNextCommand; }
Flow StopCommands(const TokenCall&) { return Flow::kStopCommands; }
Flow EndTurn(const TokenCall&) { return Flow::kEndTurn; }

constexpr std::array<ActionEntry, 5> kEntries = {{
    {111, "DO_KILL_PLAYER", KillPlayer},
    {127, "DO_REDIRECT", Redirect},
    {169, "DO_NEXT_COMMAND", NextCommand},
    {170, "DO_STOP_COMMANDS", StopCommands},
    {171, "DO_END_TURN", EndTurn},
}};

}  // namespace

std::span<const ActionEntry> FlowActions() { return kEntries; }

}  // namespace yol
