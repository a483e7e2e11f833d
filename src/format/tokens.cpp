#include "format/tokens.h"

namespace yol {

// The index is the token number, so the order is part of the format. NOT and OR must land on 90
// and 91, and DO_GOTO on 92, to agree with the constants in the header.
const std::array<std::string_view, kTokenCount> kTokenNames = {
    // Conditions 0 - 31.
    "IF_ROOM_EQ", "IF_ROOM_GT", "IF_ROOM_LT", "IF_FIRST_VISIT", "IF_NEW_LIFE", "IF_CARRYING", "IF_EMPTY_HANDED",
    "IF_WEARING", "IF_CARRYING_POINTS", "IF_NOT_WEARING", "IF_LOAD_EQ", "IF_LOAD_GT", "IF_LOAD_LT", "IF_AT_HAND",
    "IF_WORN", "IF_CARRIED", "IF_NOWHERE", "IF_IN_GAME", "IF_LYING_HERE", "IF_LOCATION_EQ", "IF_SAME_PLACE", "IF_ON",
    "IF_OFF", "IF_FOLLOWING", "IF_OPEN", "IF_CLOSED", "IF_LOCKED", "IF_UNLOCKED", "IF_EDIBLE", "IF_DRINKABLE",
    "IF_POISONOUS", "IF_MOVABLE",
    // Conditions 32 - 54, on the sentence's noun.
    "IF_NOUN_AT_HAND", "IF_NOUN_WORN", "IF_NOUN_CARRIED", "IF_NOUN_NOWHERE", "IF_NOUN_IN_GAME", "IF_NOUN_LYING_HERE",
    "IF_NOUN_LOCATION_EQ", "IF_NOUN_ON", "IF_NOUN_OFF", "IF_NOUN_OPEN", "IF_NOUN_CLOSED", "IF_NOUN_LOCKED",
    "IF_NOUN_UNLOCKED", "IF_NOUN_EDIBLE", "IF_NOUN_DRINKABLE", "IF_NOUN_POISONOUS", "IF_NOUN_MOVABLE",
    "IF_NOUN_POINTS_EQ", "IF_NOUN_POINTS_GT", "IF_NOUN_POINTS_LT", "IF_NOUN_WEIGHT_EQ", "IF_NOUN_WEIGHT_GT",
    "IF_NOUN_WEIGHT_LT",
    // Conditions 55 - 89.
    "IF_LIT", "IF_ROOM_NEEDS_LIGHT", "IF_FLAG_SET", "IF_FLAG_CLEAR", "IF_SCORE_EQ", "IF_SCORE_GT", "IF_SCORE_LT",
    "IF_NUMBER_EQ", "IF_NUMBER_GT", "IF_NUMBER_LT", "IF_ANSWER_RIGHT", "IF_ANSWER_WRONG", "IF_TURNS_EQ",
    "IF_TURNS_GT", "IF_TURNS_LT", "IF_COUNTER_EQ", "IF_COUNTER_GT", "IF_COUNTER_LT", "IF_VAR_EQ", "IF_VAR_GT",
    "IF_VAR_LT", "IF_VAR_LT_VAR", "IF_VAR_LT_RANDOM", "IF_ADDRESSEE_AT_HAND", "IF_ADDRESSEE_EQ", "IF_NOUN_EQ",
    "IF_OBJECT_EQ", "IF_HOLDS_THINGS", "IF_PERCENT", "IF_PLAYER_SAYS_YES", "IF_PLAYER_SAYS_NO", "IF_MOVEMENT_VERB",
    "IF_NOUN_IS_CREATURE", "IF_OBJECT_IS_CREATURE", "IF_OBJECT_AT_HAND",
    // Connectives.
    "NOT", "OR",
    // Actions 92 - 129.
    "DO_GOTO", "DO_GOTO_RANDOM", "DO_VAR_GETS_ROOM", "DO_VAR_GETS_NOUN", "DO_VAR_GETS_OBJECT", "DO_GOTO_VAR",
    "DO_SEND_TO_VAR", "DO_CARRY_VAR", "DO_MESSAGE_VAR", "DO_CARRY", "DO_WEAR", "DO_DROP_HERE", "DO_PLACE_HERE",
    "DO_CARRY_NOUN", "DO_WEAR_NOUN", "DO_DROP_NOUN_HERE", "DO_PLACE_NOUN_HERE", "DO_DROP_ALL_CARRIED",
    "DO_DROP_ALL_WORN", "DO_KILL_PLAYER", "DO_BRING_HERE", "DO_SEND", "DO_BRING_NOUN_HERE", "DO_SEND_NOUN",
    "DO_SEND_TREASURES", "DO_SEND_TREASURES_ABOVE", "DO_MOVE_CONTENTS", "DO_DESTROY", "DO_DESTROY_NOUN", "DO_SWAP",
    "DO_SEND_TO_THING", "DO_SEND_NOUN_TO_THING", "DO_START_FOLLOWING", "DO_STOP_FOLLOWING", "DO_SEND_FOLLOWERS",
    "DO_REDIRECT", "DO_RANDOM_MESSAGE", "DO_LIST_CONTENTS",
    // Actions 130 - 171.
    "DO_OPEN", "DO_CLOSE", "DO_LOCK", "DO_UNLOCK", "DO_OPEN_NOUN", "DO_CLOSE_NOUN", "DO_LOCK_NOUN",
    "DO_UNLOCK_NOUN", "DO_FINAL_REPORT", "DO_ADD_POINTS", "DO_SUB_POINTS", "DO_INVENTORY", "DO_PAUSE",
    "DO_TIME_PASSES", "DO_WAIT_SECONDS", "DO_CLEAR_SCREEN", "DO_DESCRIBE", "DO_FORGET_ROOM", "DO_MESSAGE",
    "DO_BLANK_LINE", "DO_TONE", "DO_ASK_NUMBER", "DO_ASK_QUESTION", "DO_LINK_EXIT", "DO_FLAG_SET", "DO_FLAG_CLEAR",
    "DO_FLAG_TOGGLE", "DO_COUNTER_START", "DO_COUNTER_STOP", "DO_VAR_SET", "DO_VAR_ADD", "DO_VAR_SUB",
    "DO_VAR_ADD_VAR", "DO_VAR_SUB_VAR", "DO_VAR_RANDOM", "DO_VAR_FROM_NOUN_WORD", "DO_VAR_FROM_OBJECT_WORD",
    "DO_WIN_HERE", "DO_END_HERE", "DO_NEXT_COMMAND", "DO_STOP_COMMANDS", "DO_END_TURN",
};

// Starts from the commonest count and overwrites the exceptions, returning a fresh table on each
// call; a caller that looks up many tokens should keep the result.
std::array<std::uint8_t, kTokenCount> BuildTokenParameterCounts() {
  std::array<std::uint8_t, kTokenCount> counts{};
  // One parameter is the default, so a token missing from both lists below takes one: DO_GOTO (92)
  // is in neither.
  counts.fill(1);
  // Both ends of a range are included, and a single token is written as a pair of equal numbers.
  // {3, 7} covers IF_FIRST_VISIT to IF_WEARING, and {93, 93} gives DO_GOTO_RANDOM alone two
  // parameters. The two lists do not overlap, so the order of the two calls does not matter; an
  // overlap would let the later call win.
  const auto set = [&](std::initializer_list<std::pair<int, int>> ranges, std::uint8_t value) {
    for (auto [first, last] : ranges) {
      for (int t = first; t <= last; ++t) counts[t] = value;
    }
  };
  set({{3, 7}, {9, 9}, {32, 37}, {39, 48}, {55, 56}, {65, 66}, {78, 78}, {84, 91}, {105, 111}, {114, 114},
       {120, 120}, {127, 127}, {134, 138}, {141, 143}, {145, 145}, {147, 147}, {149, 149}, {167, 171}},
      0);
  set({{19, 20}, {70, 77}, {93, 93}, {98, 98}, {113, 113}, {117, 118}, {121, 122}, {128, 128}, {150, 151},
       {153, 153}, {159, 164}},
      2);
  return counts;
}

const std::array<std::uint8_t, kTokenCount>& TokenParameterCounts() {
  static const std::array<std::uint8_t, kTokenCount> counts = BuildTokenParameterCounts();
  return counts;
}

// Compares the whole name exactly, case included, in a linear search from token 0; "not" does not
// find NOT.
int TokenNumber(std::string_view name) {
  for (int t = 0; t < kTokenCount; ++t) {
    if (kTokenNames[t] == name) return t;
  }
  return -1;
}

}  // namespace yol
