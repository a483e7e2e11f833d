// The room graph of a compiled game as Graphviz DOT, for authors and players
// who would rather look at a map than read one.
#include <map>
#include <set>
#include <sstream>

#include "compiler/decompiler.h"
#include "compiler/winning_rooms.h"
#include "format/cp437.h"

namespace yol::compiler {
namespace {

constexpr const char* kExitLabels[kExitCount] = {"n", "s", "e", "w", "ne", "nw", "se", "sw", "up", "down", "in", "out"};
// The exit that leads back: south for north, southwest for northeast, ...
constexpr int kOpposite[kExitCount] = {1, 0, 3, 2, 7, 6, 5, 4, 9, 8, 11, 10};

// Gives a quoted DOT string. The text is turned into UTF-8 first and escaped after that, byte by
// byte. A line break becomes the two characters \n, which Graphviz shows as a new line in a label.
std::string DotString(std::string_view cp437) {
  std::string out = "\"";
  for (char c : Cp437ToUtf8(cp437)) {
    if (c == '\n') {
      out += "\\n";
      continue;
    }
    if (c == '"' || c == '\\') out += '\\';
    // Drops the other control characters. The cast matters: where char is signed, the bytes of a
    // UTF-8 sequence are negative and would be dropped as well.
    if (static_cast<unsigned char>(c) < 32) continue;
    out += c;
  }
  return out + "\"";
}

}  // namespace

std::string RoomMap(const CompiledGame& game, const std::string& base_name) {
  std::ostringstream out;
  const int rooms = static_cast<int>(game.rooms.size()) + 1;
  const auto is_room = [&](int n) { return n >= kFirstRoom && n <= rooms; };
  // What starts in each room: nouns and creatures lying there, and the
  // player's things in the start room.
  std::map<int, std::vector<std::string>> starts;
  const auto room_of = [&](int location) {
    for (int step = 0; step < 8 && !is_room(location); ++step) {
      if (location >= kFirstNoun && location < kFirstNoun + static_cast<int>(game.nouns.size())) {
        location = game.nouns[location - kFirstNoun].location;
      } else if (location >= kFirstCreature && location < kFirstCreature + static_cast<int>(game.creatures.size())) {
        location = game.creatures[location - kFirstCreature].location;
      } else if (location == 1 || location == 1000) {
        location = game.header.startRoom;
      } else {
        break;
      }
    }
    return location;
  };
  for (const auto& noun : game.nouns) {
    if (noun.name != "none" && is_room(room_of(noun.location))) starts[room_of(noun.location)].push_back(noun.name.str());
  }
  for (const auto& creature : game.creatures) {
    if (creature.name != "none" && is_room(room_of(creature.location))) {
      starts[room_of(creature.location)].push_back("*" + creature.name.str());
    }
  }
  const std::set<int> won_by_command = RoomsWhereCommandsWin(game);
  out << "digraph " << DotString(base_name) << " {\n";
  out << "  node [shape=box, fontname=\"Helvetica\"];\n";
  for (int r = kFirstRoom; r <= rooms; ++r) {
    const RoomRecord& room = game.rooms[r - kFirstRoom];
    if (room.name == "none") continue;
    std::string label = std::string(room.name.view());
    for (const auto& thing : starts[r]) label += "\n" + thing;
    out << "  r" << r << " [label=" << DotString(label);
    if (r == game.header.startRoom) out << ", penwidth=3";
    if (r == game.header.treasureRoom) out << ", style=filled, fillcolor=gold";
    if (room.killsPlayer || room.endsGame) out << ", color=red";
    if (room.winsGame || won_by_command.count(r)) out << ", color=darkgreen";
    if (room.light > 0) out << ", fontcolor=gray40";
    out << "];\n";
  }
  for (int r = kFirstRoom; r <= rooms; ++r) {
    const RoomRecord& room = game.rooms[r - kFirstRoom];
    for (int e = 0; e < kExitCount; ++e) {
      const int to = room.exits[e];
      if (!is_room(to)) continue;
      // An exit with its way back is one edge with both arrows, drawn from
      // the room of the lower number.
      const int back = kOpposite[e];
      const bool two_way = to != r && game.rooms[to - kFirstRoom].exits[back] == r;
      if (two_way && to < r) continue;
      out << "  r" << r << " -> r" << to << " [";
      if (two_way) {
        out << "dir=both, label=\"" << kExitLabels[e] << "/" << kExitLabels[back] << "\"];\n";
      } else {
        out << "label=\"" << kExitLabels[e] << "\"];\n";
      }
    }
    if (is_room(room.specialDestination)) {
      out << "  r" << r << " -> r" << room.specialDestination << " [style=dashed, label=\"special\"];\n";
    }
  }
  // What the marks mean, in a corner of the map.
  out << "  legend [shape=note, fontsize=10, label=\"Legend\\l"
         "bold border: the start room\\l"
         "gold: the treasure room\\l"
         "red border: kills the player or ends the game\\l"
         "green border: wins the game (or a command wins it there)\\l"
         "grey name: dark, a light is needed\\l"
         "NAME: a noun there at the start\\l"
         "*NAME: a creature there at the start\\l"
         "double arrow: an exit and its way back\\l"
         "dashed arrow: the special move\\l\"];\n";
  out << "}\n";
  return out.str();
}

}  // namespace yol::compiler
