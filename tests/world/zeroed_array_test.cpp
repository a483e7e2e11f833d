// The game's tables start from zeroed pages rather than from their types'
// defaults: each type kept so must read, all zero, as its default value.
#include <gtest/gtest.h>

#include <memory>
#include <new>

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

// The world's tables share one run of pages; each is its own part of it,
// and a copied world's tables are its own, apart from the pages.
TEST(ZeroedArray, TablesSharingPagesAreTheirOwnAndSoAreCopies) {
  using Table = ZeroedArray<CommandRecord, 4>;
  ZeroedPages pages(ZeroedPages::Room({Table::kBytes, Table::kBytes}));
  Table a(pages);
  Table b(pages);
  a[3].verb = "GET";
  EXPECT_EQ(b[3], CommandRecord{});
  EXPECT_EQ(b[0], CommandRecord{});
  EXPECT_THROW(Table{pages}, std::bad_alloc);

  auto world = std::make_unique<World>();
  world->rooms[kMaxRoom].name = "Hall";
  world->commands[kMaxCommands].verb = "GET";
  const World copy = *world;
  world->rooms[kMaxRoom].name = "Cellar";
  world->commands[kMaxCommands].verb = "DROP";
  world.reset();  // the copy outlives the pages it was copied from
  EXPECT_EQ(copy.rooms[kMaxRoom].name, "Hall");
  EXPECT_EQ(copy.commands[kMaxCommands].verb, "GET");
  EXPECT_EQ(copy.nouns[0], NounRecord{});
}

}  // namespace
}  // namespace yol::testing
