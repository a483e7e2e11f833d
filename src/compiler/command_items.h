// The conditions and actions of a compiled command, read back from its
// record's token words, for the checks and the map that reason about what a
// command can do.
#pragma once

#include <vector>

#include "format/records.h"

namespace yol::compiler {

// The tokens the checks and the map reason about, by number.
enum : int {
  kIfRoomEq = 0,
  kIfAtHand = 13,
  kIfWorn = 14,
  kIfCarried = 15,
  kIfLyingHere = 18,
  kIfLocationEq = 19,
  kIfFlagSet = 57,
  kIfFlagClear = 58,
  kIfCounterEq = 70,
  kIfCounterLt = 72,
  kDoGoto = 92,
  kDoGotoRandom = 93,
  kDoGotoVar = 97,
  kDoSendToVar = 98,
  kDoCarryVar = 99,
  kDoMessageVar = 100,
  kDoCarry = 101,
  kDoWear = 102,
  kDoDropHere = 103,
  kDoPlaceHere = 104,
  kDoCarryNoun = 105,
  kDoPlaceNounHere = 108,
  kDoKillPlayer = 111,
  kDoBringHere = 112,
  kDoSend = 113,
  kDoBringNounHere = 114,
  kDoSendNoun = 115,
  kDoMoveContents = 118,
  kDoDestroy = 119,
  kDoDestroyNoun = 120,
  kDoSwap = 121,
  kDoSendToThing = 122,
  kDoSendNounToThing = 123,
  kDoSendFollowers = 126,
  kDoRedirect = 127,
  kDoRandomMessage = 128,
  kDoOpen = 130,
  kDoOpenNoun = 134,
  kDoAddPoints = 139,
  kDoLinkExit = 153,
  kDoFlagSet = 154,
  kDoFlagToggle = 156,
  kDoCounterStart = 157,
  kDoWinHere = 167,
  kDoEndHere = 168,
  kDoNextCommand = 169,
  kDoStopCommands = 170,
  kDoEndTurn = 171,
};

struct CommandItem {
  int token = 0;
  bool negated = false;  // NOT stands before it
  bool afterOr = false;  // an OR stands somewhere before it
  Int16 a = 0, b = 0;    // its values
};

// The items in the order they run, up to the end of the stream: the words
// after it are zeros, which read as IF_ROOM_EQ of no room, or a word that is
// no token.
std::vector<CommandItem> ItemsOf(const CommandRecord& record);

// Whether the record is a redirection's target rather than a command.
inline bool IsRedirectionTarget(const CommandRecord& record) { return record.verbCode >= 2000; }

// The first action of the record is a redirection, and a target follows it.
bool RedirectsFirst(const std::vector<CommandRecord>& records, std::size_t index);

// ANY, the word of a command that fits every word of a sentence.
bool IsAnyWord(const WordText& word);

}  // namespace yol::compiler
