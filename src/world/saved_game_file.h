// The saved-game file: the changeable part of the play state, one value a
// line in a fixed order, headed by the game's DAT file name and the number of
// records of its description file, which tie a save to one compilation of
// one game. Reading checks the whole file before anything is taken from it.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "world/game.h"

namespace yol {

// Every field a saved game holds besides the two that identify the game.
struct SavedFields : SavedValues {
  std::vector<SavedRoom> rooms;          // room 2 first
  std::vector<SavedNoun> nouns;          // noun 200 first
  std::vector<SavedCreature> creatures;  // creature 300 first
  bool operator==(const SavedFields&) const = default;
};

// The saved fields of the running game.
SavedFields SavedFieldsOf(const Game& game);

// The same a part at a time, and back.
void CaptureSavedValues(const Game& game, SavedValues& values);
void ApplySavedValues(Game& game, const SavedValues& values);

// A record's saved fields, either way: they are a part of the record.
inline SavedRoom SavedRoomOf(const RoomRecord& r) { return r; }
inline SavedNoun SavedNounOf(const NounRecord& n) { return n; }
inline SavedCreature SavedCreatureOf(const CreatureRecord& c) { return c; }
inline void ApplySavedRoom(RoomRecord& r, const SavedRoom& s) { static_cast<SavedRoom&>(r) = s; }
inline void ApplySavedNoun(NounRecord& n, const SavedNoun& s) { static_cast<SavedNoun&>(n) = s; }
inline void ApplySavedCreature(CreatureRecord& c, const SavedCreature& s) { static_cast<SavedCreature&>(c) = s; }

// Puts the fields into the game, all of them at once.
void ApplySavedFields(Game& game, const SavedFields& fields);

// The file's text for the fields, with CR LF line ends.
std::string FormatSavedGame(const Game& game, const SavedFields& fields);

// What a saved file gives: the fields, or the one line that says why it
// cannot be restored into this game (file_name names it in that line). A
// location is a place of the game, or one of game_file_places: the
// locations the game's own files give its things, which may name no place.
struct SavedGameReading {
  std::optional<SavedFields> fields;
  std::string refusal;
};
SavedGameReading ReadSavedGame(const Game& game, std::string_view text, std::string_view file_name,
                               const std::vector<Int16>& game_file_places = {});

// The largest saved file this program reads.
inline constexpr std::size_t kMaxSavedGameBytes = 1 << 20;

}  // namespace yol
