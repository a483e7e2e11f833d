// The rooms the metacommands open on, by which the passes skip commands:
// only IF_ROOM_EQ first with no OR after it counts, a command written anew
// is read anew, and the next command that may run in a room is found in
// the commands' order.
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

TEST(CommandTable, FindsTheNextCommandThatMayRunInARoom) {
  CommandTable table;
  for (std::size_t k = 0; k < CommandTable::size(); ++k) table[k] = Opening("IF_ROOM_EQ", 3, "DO_MESSAGE");
  table[0] = Opening("IF_ROOM_EQ", 9, "DO_MESSAGE");
  table[2] = Opening("IF_ROOM_EQ", 5, "DO_MESSAGE");
  table[4] = Opening("IF_ROOM_GT", 5, "DO_MESSAGE");  // opens on no room
  table[6] = Opening("IF_ROOM_EQ", 5, "DO_MESSAGE");
  table[8] = Opening("IF_ROOM_EQ", -5, "DO_MESSAGE");  // no room: it is given wherever the player is
  table[10] = Opening("IF_ROOM_EQ", kMaxRoom, "DO_MESSAGE");
  const int none = static_cast<int>(CommandTable::size());
  struct Case {
    int after;
    std::int32_t room;
    int next;
  };
  // Room 5's own commands and those of no room, in turn; the first command
  // and the last; a number that is no room, and a room with none of its own.
  const Case cases[] = {{0, 5, 2},    {2, 5, 4},         {4, 5, 6},
                        {6, 5, 8},    {8, 5, none},      {1, 3, 3},
                        {-1, 9, 0},   {0, 9, 4},         {4, 9, 8},
                        {8, 9, none}, {9, kMaxRoom, 10}, {10, kMaxRoom, none},
                        {0, -5, 4},   {4, -5, 8},        {0, kMaxRoom + 1, 4},
                        {0, 0, 4},    {8, 7, none}};
  for (const Case& c : cases) {
    EXPECT_EQ(table.NextOpeningOn(c.after, c.room), c.next) << "after " << c.after << " in room " << c.room;
  }
  table[9] = Opening("IF_ROOM_EQ", 5, "DO_MESSAGE");
  EXPECT_EQ(table.NextOpeningOn(8, 5), 9);
  EXPECT_EQ(table.NextOpeningOn(kMaxCommands - 1, 3), kMaxCommands);
}

}  // namespace
}  // namespace yol
