#include "compiler/winning_rooms.h"

#include <array>
#include <optional>

#include "compiler/command_items.h"
#include "format/tokens.h"

namespace yol::compiler {
namespace {

// A set of rooms, or every room (nothing known).
using Rooms = std::optional<std::set<int>>;

void Keep(Rooms& rooms, const std::set<int>& only) {
  if (!rooms) {
    rooms = only;
    return;
  }
  std::set<int> both;
  for (const int r : *rooms) {
    if (only.count(r)) both.insert(r);
  }
  rooms = both;
}

class WinningRooms {
 public:
  explicit WinningRooms(const CompiledGame& game) : g_(game) { NoteMovedNouns(); }

  std::set<int> Find() const {
    std::set<int> won;
    for (std::size_t k = 0; k < g_.commands.size(); ++k) {
      if (IsRedirectionTarget(g_.commands[k])) continue;
      const Rooms rooms = RoomsOf(k);
      if (rooms) won.insert(rooms->begin(), rooms->end());
    }
    return won;
  }

 private:
  bool IsRoom(int n) const { return n >= kFirstRoom && n < kFirstRoom + static_cast<int>(g_.rooms.size()); }

  const NounRecord* Noun(int n) const {
    const int k = n - kFirstNoun;
    return k >= 0 && k < static_cast<int>(g_.nouns.size()) ? &g_.nouns[static_cast<std::size_t>(k)] : nullptr;
  }

  // The nouns an action can move, or every noun when an action moves one
  // the game cannot name (through a variable, or the sentence's noun after
  // a redirection).
  void NoteMovedNouns() {
    const bool redirects = [&] {
      for (const auto& r : g_.commands) {
        if (IsRedirectionTarget(r)) return true;
      }
      return false;
    }();
    for (const auto& r : g_.commands) {
      if (IsRedirectionTarget(r)) continue;
      for (const auto& item : ItemsOf(r)) {
        const int t = item.token;
        if (t == kDoCarry || t == kDoWear || t == kDoDropHere || t == kDoPlaceHere || t == kDoBringHere ||
            t == kDoSend || t == kDoDestroy || t == kDoSendToThing || t == kDoSendToVar) {
          moved_.insert(item.a);
        } else if (t == kDoSwap) {
          moved_.insert(item.a);
          moved_.insert(item.b);
        } else if (t == kDoMoveContents) {
          for (int n = kFirstNoun; Noun(n) != nullptr; ++n) {
            if (Noun(n)->location == item.a) moved_.insert(n);
          }
        } else if (t == kDoCarryVar) {
          anyMoved_ = true;
        } else if ((t >= kDoCarryNoun && t <= kDoPlaceNounHere) || t == kDoBringNounHere || t == kDoSendNoun ||
                   t == kDoDestroyNoun || t == kDoSendNounToThing) {
          if (redirects || IsAnyWord(r.noun)) anyMoved_ = true;
          for (int n = kFirstNoun; Noun(n) != nullptr; ++n) {
            const std::string spaced = " " + r.noun.str() + " ";
            if (Noun(n)->name == r.noun || Noun(n)->synonyms.view().find(spaced) != std::string_view::npos) {
              moved_.insert(n);
            }
          }
        }
      }
    }
  }

  // The room a noun lies in for good: fixed, in a room, and never moved.
  std::optional<int> RoomForGood(int n) const {
    const NounRecord* noun = Noun(n);
    if (noun == nullptr || noun->name == "none" || noun->movable || !IsRoom(noun->location) || anyMoved_ ||
        moved_.count(n)) {
      return std::nullopt;
    }
    return noun->location;
  }

  // The rooms command k wins in: nothing when it does not win, every room
  // when that cannot be told.
  Rooms RoomsOf(std::size_t k) const {
    const auto items = ItemsOf(g_.commands[k]);
    bool wins = false, or_before = false;
    for (const auto& item : items) {
      if (item.token == kDoWinHere) wins = true;
      if (wins) break;
      or_before = or_before || item.afterOr;
      if (item.token == kDoRedirect || item.token == kDoNextCommand || item.token == kDoStopCommands ||
          item.token == kDoEndTurn) {
        return std::set<int>{};  // the win after it never runs
      }
    }
    if (!wins) return std::set<int>{};
    Rooms rooms;
    std::set<int> not_in;
    for (const auto& item : items) {
      // Past a move of the player, the conditions test another room.
      if (item.token == kDoWinHere || item.token == kDoGoto || item.token == kDoGotoRandom ||
          item.token == kDoGotoVar || or_before) {
        break;
      }
      if (item.token == kIfRoomEq && item.negated) not_in.insert(item.a);
      if (item.negated) continue;
      if (item.token == kIfRoomEq) Keep(rooms, {item.a});
      if (item.token == kIfAtHand || item.token == kIfLyingHere) {
        if (const auto room = RoomForGood(item.a)) Keep(rooms, {*room});
      }
    }
    AfterEarlierCommands(k, rooms, not_in);
    if (!rooms) return std::nullopt;
    std::set<int> out;
    for (const int r : *rooms) {
      if (IsRoom(r) && !not_in.count(r)) out.insert(r);
    }
    return out;
  }

  // The commands tried before command k for every sentence it answers:
  // those of the every-turn pass for any sentence, and those of its own
  // verb before it that fit whatever it fits. One that ends the turn as
  // soon as it is in a room (or out of one) leaves command k the others.
  void AfterEarlierCommands(std::size_t k, Rooms& rooms, std::set<int>& not_in) const {
    const GameHeader& h = g_.header;
    const int number = static_cast<int>(k) + 1;
    const CommandRecord& mine = g_.commands[k];
    for (int entry = 0; entry < kIndexEntries; ++entry) {
      const auto e = static_cast<std::size_t>(entry);
      const bool own = h.commandStart[e] <= number && number <= h.commandEnd[e];
      if (!own && entry != 0) continue;
      const int last = own ? number - 1 : std::min<int>(h.commandEnd[e], static_cast<int>(g_.commands.size()));
      for (int earlier = std::max<int>(h.commandStart[e], 1); earlier <= last; ++earlier) {
        const CommandRecord& r = g_.commands[static_cast<std::size_t>(earlier - 1)];
        if (IsRedirectionTarget(r) || !FitsWhateverFits(r, own ? mine : AnySentence())) continue;
        EndsTheTurnIn(r, !own, rooms, not_in);
      }
      if (own) break;
    }
  }

  // The words the every-turn pass is tried with.
  static CommandRecord AnySentence() {
    CommandRecord r;
    r.verb = "ANY";
    r.noun = "ANY";
    r.object = "ANY";
    return r;
  }

  // Whether every sentence that the second command fits the first fits too.
  static bool FitsWhateverFits(const CommandRecord& r, const CommandRecord& mine) {
    const std::array<const WordText*, 3> theirs = {&r.verb, &r.noun, &r.object};
    const std::array<const WordText*, 3> words = {&mine.verb, &mine.noun, &mine.object};
    for (std::size_t w = 0; w < 3; ++w) {
      if (!IsAnyWord(*theirs[w]) && *theirs[w] != *words[w]) return false;
    }
    return true;
  }

  // A command whose only conditions are of the room, before actions that
  // end the turn (or the pass of the verb) with nothing between: the later
  // commands are left only the rooms where it does not hold.
  static void EndsTheTurnIn(const CommandRecord& r, bool every_turn, Rooms& rooms, std::set<int>& not_in) {
    Rooms holds;
    std::set<int> holds_not;
    bool acting = false;
    for (const auto& item : ItemsOf(r)) {
      if (item.afterOr) return;
      if (item.token < kFirstAction) {
        if (acting || item.token != kIfRoomEq) return;
        if (item.negated) {
          holds_not.insert(item.a);
        } else {
          Keep(holds, {item.a});
        }
        continue;
      }
      acting = true;
      if (item.token == kDoEndTurn || (item.token == kDoStopCommands && !every_turn)) {
        if (holds) {
          for (const int room : *holds) {
            if (!holds_not.count(room)) not_in.insert(room);
          }
        } else {
          Keep(rooms, holds_not);  // every room but these ends the turn
        }
        return;
      }
      if (item.token == kDoRedirect || item.token == kDoNextCommand || item.token == kDoWinHere ||
          item.token == kDoGoto || item.token == kDoGotoRandom || item.token == kDoGotoVar) {
        return;
      }
    }
  }

  const CompiledGame& g_;
  std::set<int> moved_;
  bool anyMoved_ = false;
};

}  // namespace

std::set<int> RoomsWhereCommandsWin(const CompiledGame& game) { return WinningRooms(game).Find(); }

}  // namespace yol::compiler
