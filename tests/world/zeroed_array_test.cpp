// The game's tables start from zeroed pages rather than from their types'
// defaults: each type kept so must read, all zero, as its default value.
#include <gtest/gtest.h>

#include "world/game.h"
#include "world/zeroed_array.h"

namespace yol::testing {
namespace {

template <typename T>
void ExpectZeroIsDefault(const char* name) {
  const ZeroedArray<T, 3> table;
  for (const T& value : table) EXPECT_EQ(value, T{}) << name;
}

TEST(ZeroedArray, EveryTableStartsAtItsRecordsDefaults) {
  ExpectZeroIsDefault<RoomRecord>("rooms");
  ExpectZeroIsDefault<NounRecord>("nouns");
  ExpectZeroIsDefault<CreatureRecord>("creatures");
  ExpectZeroIsDefault<CommandRecord>("commands");
  // And a whole world's, as the game starts.
  const World world;
  EXPECT_EQ(world.rooms[kMaxRoom], RoomRecord{});
  EXPECT_EQ(world.commands[kMaxCommands], CommandRecord{});
}

TEST(ZeroedArray, CopiesAreTheirOwn) {
  ZeroedArray<CommandRecord, 4> a;
  a[3].verbCode = 7;
  a[3].verb = "GET";
  ZeroedArray<CommandRecord, 4> b = a;
  EXPECT_EQ(b, a);
  b[3].verb = "DROP";
  EXPECT_EQ(a[3].verb, "GET");
  a = b;
  EXPECT_EQ(a[3].verb, "DROP");
}

}  // namespace
}  // namespace yol::testing
