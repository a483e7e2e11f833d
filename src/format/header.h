// NAME.DA1, the text header of a compiled game: the game's numbers, its
// questions, the per-verb metacommand index, the verb synonym lines and the
// description ranges of every text. One value a line.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "format/fixed_text.h"

namespace yol {

// Limits of the tables and file formats.
inline constexpr int kFirstRoom = 2;
inline constexpr int kMaxRoom = 199;
inline constexpr int kFirstNoun = 200;
inline constexpr int kMaxNoun = 299;
inline constexpr int kFirstCreature = 300;
inline constexpr int kMaxCreature = 399;
inline constexpr int kMaxCommands = 400;
inline constexpr int kIndexEntries = 400;
inline constexpr int kMaxMessages = 250;
inline constexpr int kMaxQuestions = 25;
inline constexpr int kVerbCount = 106;
inline constexpr int kFlagCount = 256;
inline constexpr int kCounterCount = 26;
inline constexpr int kVariableCount = 26;

// Records Start .. Start + Count - 1 of the description file; a text exists
// only when both are above 0.
struct DescriptionRange {
  Int16 start = 0;
  Int16 count = 0;
  bool HasText() const { return start > 0 && count > 0; }
  bool operator==(const DescriptionRange&) const = default;
};

struct RoomTexts {
  DescriptionRange roomDescr, help, special;
  bool operator==(const RoomTexts&) const = default;
};

struct NounTexts {
  DescriptionRange nounDescr, pushDescr, pullDescr, text, turnDescr, playDescr;
  bool operator==(const NounTexts&) const = default;
};

struct GameHeader {
  Int16 startRoom = 2;
  Int16 treasureRoom = 0;
  Int16 resurrectionRoom = 2;
  Int16 maxLives = 0;
  Int16 maxScore = 0;
  Int16 roomCount = 1;     // highest room number; below 2 means no rooms
  Int16 lastNoun = 199;    // highest noun number; below 200 means no nouns
  Int16 lastCreature = 0;  // highest creature number; below 300 means none
  Int16 commandCount = 0;
  Int16 carriedCount = 0;
  Int16 wornCount = 0;
  DescriptionRange intro;
  std::array<LineText, kMaxQuestions + 1> questions{};  // 1..25
  std::array<LineText, kMaxQuestions + 1> answers{};    // 1..25
  bool hasCommands = false;
  std::array<Int16, kIndexEntries> commandStart{};
  std::array<Int16, kIndexEntries> commandEnd{};
  std::array<LineText, kVerbCount> verbSynonyms{};
  std::array<DescriptionRange, kMaxMessages + 1> messages{};  // 1..250
  std::vector<RoomTexts> roomTexts;           // rooms 2 .. roomCount
  std::vector<NounTexts> nounTexts;           // nouns 200 .. lastNoun
  std::vector<DescriptionRange> creatureTexts;  // creatures 300 .. lastCreature

  int RoomRecordCount() const { return roomCount >= kFirstRoom ? roomCount - 1 : 0; }
  int NounRecordCount() const { return lastNoun >= kFirstNoun ? lastNoun - 199 : 0; }
  int CreatureRecordCount() const { return lastCreature >= kFirstCreature ? lastCreature - 299 : 0; }
  int CommandRecordCount() const { return hasCommands ? commandCount : 0; }

  bool operator==(const GameHeader&) const = default;
};

// Reads a header. Throws FormatError naming the file and the line for a
// missing line, a line that is not a number where one is needed, and counts
// beyond the table limits. Line ends may be CR LF or LF.
GameHeader ParseHeader(std::string_view text, const std::string& file_name);
// The same into `h`, a header as made (every field at its default), so that
// one held in a larger whole is read in its place rather than copied there.
void ParseHeaderInto(std::string_view text, const std::string& file_name, GameHeader& h);

// Writes a header with CR LF line ends, the way the reader reads it back.
std::string FormatHeader(const GameHeader& header);

}  // namespace yol
