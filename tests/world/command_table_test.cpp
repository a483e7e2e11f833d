// The rooms the metacommands open on, by which the passes skip commands:
// only IF_ROOM_EQ first with no OR after it counts, and a command written
// anew is read anew.
#include <gtest/gtest.h>

#include "format/tokens.h"
#include "world/command_table.h"

namespace yol {
namespace {

CommandRecord Opening(const char* first, Int16 p1, const char* third) {
  CommandRecord r;
  r.tokens[0] = static_cast<Int16>(TokenNumber(first));
  r.tokens[1] = p1;
  r.tokens[2] = static_cast<Int16>(TokenNumber(third));
  return r;
}

TEST(CommandTable, KnowsTheRoomEachCommandOpensOn) {
  CommandTable table;
  table[1] = Opening("IF_ROOM_EQ", 5, "DO_MESSAGE");
  table[2] = Opening("IF_ROOM_EQ", 5, "OR");  // another room may do
  table[3] = Opening("IF_ROOM_GT", 5, "DO_MESSAGE");
  table[4] = Opening("IF_ROOM_EQ", 7, "DO_MESSAGE");
  table[4].tokens[0] = static_cast<Int16>(table[4].tokens[0] | 0x0100);  // a high byte does not change the token
  const std::int32_t* rooms = table.OpeningRooms();
  EXPECT_EQ(rooms[1], 5);
  EXPECT_EQ(rooms[2], CommandTable::kAnyRoom);
  EXPECT_EQ(rooms[3], CommandTable::kAnyRoom);
  EXPECT_EQ(rooms[4], 7);
  table[1] = Opening("IF_ROOM_EQ", 9, "DO_MESSAGE");
  EXPECT_EQ(table.OpeningRooms()[1], 9);
}

}  // namespace
}  // namespace yol
