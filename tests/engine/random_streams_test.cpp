#include <gtest/gtest.h>

#include <random>

#include "console/input.h"
#include "engine/engine_fixture.h"

namespace yol::testing::metacommands {
namespace {

// Numbers at the edges of every table, and any others.
Int16 Parameter(std::mt19937& rng) {
  static constexpr Int16 kEdges[] = {-32768, -1, 0,   1,   2,   5,    6,    25,   26,   199,  200,
                                     204,    205, 255, 256, 299, 300, 301, 302, 399, 400, 1000, 32767};
  if (rng() % 3 == 0) return static_cast<Int16>(rng());
  return kEdges[rng() % std::size(kEdges)];
}

// Commands of random words: any token (with any high byte), any
// parameters, redirection targets naming any entry. Whatever they hold, the
// interpreter stays inside its tables and every call ends; only the end of
// the typed input may stop it.
TEST(RandomStreams, NeverLeaveTheTablesNorRunOn) {
  std::mt19937 rng(20261222);
  for (int round = 0; round < 300; ++round) {
    LoadedGame g(StandardWorld(), "", static_cast<unsigned>(round));
    World& w = g.world();
    std::vector<CommandRecord> records;
    for (int k = 0; k < 12; ++k) {
      CommandRecord r = Command(rng() % 4 == 0 ? "GET" : "ANY", rng() % 2 ? "ANY" : "LAMP", "ANY", {});
      if (rng() % 4 == 0) r.verbCode = static_cast<Int16>(2000 + static_cast<int>(rng() % 420) - 10);
      for (auto& word : r.tokens) {
        word = rng() % 2 ? static_cast<Int16>(rng() % 172) : Parameter(rng);
        if (rng() % 8 == 0) word = static_cast<Int16>(word | static_cast<Int16>((rng() % 256) << 8));
      }
      records.push_back(r);
    }
    g.File(VerbEntry("GET"), records);
    for (int entry : {0, VerbEntry("DROP"), int{kAddressAnyone}, kCat}) {
      w.header.commandStart[entry] = static_cast<Int16>(1 + rng() % 12);
      w.header.commandEnd[entry] = static_cast<Int16>(static_cast<int>(rng() % 14) - 1);
    }
    w.flags[0] = round % 5 == 0;
    g.command().verb = "GET";
    g.command().noun = "LAMP";
    g.command().nounNum = static_cast<Int16>(rng() % 2 ? kLamp : Parameter(rng));
    g.command().objectNum = Parameter(rng);
    g.game().parser.addressedCreature = static_cast<Int16>(rng() % 3 ? 0 : Parameter(rng));
    try {
      g.Run();
    } catch (const InputEnded&) {
      // a question asked with no more input
    }
    EXPECT_TRUE(IsRoom(g.game(), w.currentRoom)) << round;
  }
}

}  // namespace
}  // namespace yol::testing::metacommands
