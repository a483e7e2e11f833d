#include "format/key_sequences.h"

#include <array>
#include <optional>

namespace yol {
namespace {

constexpr unsigned char kHome = 71, kUp = 72, kPgUp = 73, kLeft = 75, kCentre = 76, kRight = 77, kEnd = 79,
                        kDown = 80, kPgDn = 81, kIns = 82, kDel = 83, kF1 = 59, kF11 = 133, kF12 = 134;

constexpr std::array<KeySequence, 30> kCommon = {{
    {"\033OP", kF1},          {"\033OQ", kF1 + 1},      {"\033OR", kF1 + 2},      {"\033OS", kF1 + 3},
    {"\033[11~", kF1},        {"\033[12~", kF1 + 1},    {"\033[13~", kF1 + 2},    {"\033[14~", kF1 + 3},
    {"\033[[A", kF1},         {"\033[[B", kF1 + 1},     {"\033[[C", kF1 + 2},     {"\033[[D", kF1 + 3},
    {"\033[[E", kF1 + 4},     {"\033[15~", kF1 + 4},    {"\033[17~", kF1 + 5},    {"\033[18~", kF1 + 6},
    {"\033[19~", kF1 + 7},    {"\033[20~", kF1 + 8},    {"\033[21~", kF1 + 9},    {"\033[5~", kPgUp},
    {"\033[6~", kPgDn},       {"\033[2~", kIns},        {"\033[3~", kDel},        {"\033[1~", kHome},
    {"\033[7~", kHome},       {"\033[H", kHome},        {"\033OH", kHome},        {"\033[4~", kEnd},
    {"\033[8~", kEnd},        {"\033[F", kEnd},
}};

// The key of a "CSI n ~" sequence.
std::optional<unsigned char> TildeKey(int n) {
  switch (n) {
    case 1: case 7: return kHome;
    case 2: return kIns;
    case 3: return kDel;
    case 4: case 8: return kEnd;
    case 5: return kPgUp;
    case 6: return kPgDn;
    case 11: case 12: case 13: case 14: case 15: return static_cast<unsigned char>(kF1 + n - 11);
    case 17: case 18: case 19: case 20: case 21: return static_cast<unsigned char>(kF1 + 5 + n - 17);
    case 23: return kF11;
    case 24: return kF12;
    default: return std::nullopt;
  }
}

// The key of a sequence's final character (cursor keys, F1 to F4).
std::optional<unsigned char> FinalKey(char final) {
  switch (final) {
    case 'A': return kUp;
    case 'B': return kDown;
    case 'C': return kRight;
    case 'D': return kLeft;
    case 'E': return kCentre;
    case 'H': return kHome;
    case 'F': return kEnd;
    case 'P': case 'Q': case 'R': case 'S': return static_cast<unsigned char>(kF1 + (final - 'P'));
    case 'Z': return 15;  // Shift with Tab
    default: return std::nullopt;
  }
}

// The scan code of a key held with Shift (2), Alt (3) or Ctrl (5), as the
// full-screen console gives them; nothing for a combination the PC lacks.
std::optional<unsigned char> WithModifier(unsigned char key, int modifier) {
  if (modifier <= 1) return key;
  const bool function_key = key >= kF1 && key < kF1 + 10;
  if (function_key) {
    if (modifier == 2) return static_cast<unsigned char>(key + 25);  // Shift F1 is 84
    if (modifier == 5) return static_cast<unsigned char>(key + 35);  // Ctrl F1 is 94
    if (modifier == 3) return static_cast<unsigned char>(key + 45);  // Alt F1 is 104
    return std::nullopt;
  }
  if (modifier == 2 && (key == kHome || key == kEnd)) return key;
  if (modifier == 5) {
    switch (key) {
      case kLeft: return 115;
      case kRight: return 116;
      case kEnd: return 117;
      case kPgDn: return 118;
      case kHome: return 119;
      case kPgUp: return 132;
      case kUp: return 141;
      case kDown: return 145;
      default: return std::nullopt;
    }
  }
  return std::nullopt;
}

SequenceMatch Key(std::optional<unsigned char> key, std::size_t length) {
  SequenceMatch m;
  m.length = length;
  if (key) {
    m.kind = SequenceMatch::kKey;
    m.scanCode = *key;
  } else {
    m.kind = SequenceMatch::kNoPcKey;
  }
  return m;
}

SequenceMatch Incomplete() {
  SequenceMatch m;
  m.kind = SequenceMatch::kIncomplete;
  return m;
}

// Keypad keys in application mode, "ESC O" and a letter, that type characters.
std::optional<unsigned char> KeypadCharacter(char final) {
  if (final >= 'p' && final <= 'y') return static_cast<unsigned char>('0' + (final - 'p'));
  switch (final) {
    case 'M': return 13;
    case 'j': return '*';
    case 'k': return '+';
    case 'l': return ',';
    case 'm': return '-';
    case 'n': return '.';
    case 'o': return '/';
    case 'X': return '=';
    default: return std::nullopt;
  }
}

constexpr std::size_t kLongestSequence = 32;

}  // namespace

std::span<const KeySequence> CommonKeySequences() { return kCommon; }

SequenceMatch MatchKeySequence(std::string_view bytes) {
  if (bytes.size() < 2) return Incomplete();
  const char kind = bytes[1];
  if (kind != '[' && kind != 'O') return {};
  if (kind == '[' && bytes.size() >= 3 && bytes[2] == '[') {  // the Linux console's F1 to F5
    if (bytes.size() < 4) return Incomplete();
    const char final = bytes[3];
    return Key(final >= 'A' && final <= 'E' ? std::optional<unsigned char>(kF1 + (final - 'A')) : std::nullopt, 4);
  }
  // Parameters (digits and ";"), then intermediates, then the final character.
  int numbers[2] = {0, 0};
  int count = 0;
  bool seen_digit = false;
  std::size_t at = 2;
  for (; at < bytes.size(); ++at) {
    const auto c = static_cast<unsigned char>(bytes[at]);
    if (at >= kLongestSequence) return Key(std::nullopt, at);
    if (c >= '0' && c <= '9') {
      if (count < 2 && numbers[count] < 1000) numbers[count] = numbers[count] * 10 + (c - '0');
      seen_digit = true;
      continue;
    }
    if (c == ';') {
      ++count;
      continue;
    }
    if (c >= 0x3C && c <= 0x3F) continue;   // other parameter bytes
    if (c == '$' && kind == '[') return Key(std::nullopt, at + 1);  // rxvt's Shift keys
    if (c >= 0x20 && c <= 0x2F) continue;   // intermediates
    if (c < 0x40 || c > 0x7E) return Key(std::nullopt, at);  // broken off: the byte is a key of its own
    const std::size_t length = at + 1;
    const char final = static_cast<char>(c);
    if (kind == 'O') {
      // SS3 carries at most a modifier digit (older xterms), no parameters.
      const int modifier = seen_digit ? numbers[0] : 1;
      if (const auto key = FinalKey(final)) return Key(WithModifier(*key, modifier), length);
      if (const auto character = KeypadCharacter(final); character && modifier <= 1) {
        SequenceMatch m;
        m.kind = SequenceMatch::kCharacter;
        m.length = length;
        m.character = *character;
        return m;
      }
      return Key(std::nullopt, length);
    }
    const int modifier = count >= 1 ? numbers[1] : 1;
    if (final == '~') {
      const auto key = TildeKey(numbers[0]);
      return Key(key ? WithModifier(*key, modifier) : std::nullopt, length);
    }
    // "CSI A" or "CSI 1 ; 5 A": a cursor key, or F1 to F4, with a modifier.
    if (numbers[0] > 1) return Key(std::nullopt, length);
    const auto key = FinalKey(final);
    return Key(key ? WithModifier(*key, modifier) : std::nullopt, length);
  }
  return Incomplete();
}

}  // namespace yol
