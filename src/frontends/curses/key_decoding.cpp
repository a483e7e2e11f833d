#include "frontends/curses/key_decoding.h"

#ifdef YOL_HAVE_CURSES

#include <array>
#include <string>

#include "format/cp437.h"
#include "format/key_sequences.h"
#include "frontends/curses/terminal_type.h"

namespace yol {
namespace {

// Curses codes for the key sequences that this console defines itself, above
// every code curses gives out.
constexpr int kFirstOwnKeyCode = 0x4000;

// Keys with a fixed curses code. The keypad's corner keys act as the cursor
// keys they carry.
struct FixedKey {
  int keyCode;
  unsigned char scanCode;
};
const std::array<FixedKey, 20> kFixedKeys = {{
    {KEY_BTAB, 15},
    {KEY_HOME, 71}, {KEY_UP, 72},    {KEY_PPAGE, 73}, {KEY_LEFT, 75}, {KEY_B2, 76},
    {KEY_RIGHT, 77}, {KEY_END, 79},  {KEY_DOWN, 80},  {KEY_NPAGE, 81}, {KEY_IC, 82},
    {KEY_DC, 83},   {KEY_A1, 71},    {KEY_A3, 73},    {KEY_C1, 79},    {KEY_C3, 81},
    {KEY_F(11), 133}, {KEY_F(12), 134}, {KEY_SHOME, 71}, {KEY_SEND, 79},
}};

// Keys known only by their terminal description's name (Ctrl with the
// cursor keys); their curses codes are looked up when the console opens.
struct NamedKey {
  const char* name;
  unsigned char scanCode;
};
constexpr std::array<NamedKey, 8> kNamedExtendedKeys = {{
    {"kLFT5", 115}, {"kRIT5", 116}, {"kEND5", 117}, {"kNXT5", 118},
    {"kHOM5", 119}, {"kPRV5", 132}, {"kUP5", 141},  {"kDN5", 145},
}};
// Keypad keys that type ordinary characters (the grey "-" and "+").
constexpr std::array<NamedKey, 7> kNamedCharacterKeys = {{
    {"kpSUB", '-'}, {"kpADD", '+'}, {"kpMUL", '*'}, {"kpDIV", '/'},
    {"kpDOT", '.'}, {"kpCMA", ','}, {"kpZRO", '0'},
}};

// Home and End as the common terminals send them, whatever the terminal
// description says (many descriptions name only one of the forms).
constexpr std::array<std::pair<const char*, int>, 8> kOtherKeySequences = {{
    {"\033[1~", KEY_HOME},
    {"\033[7~", KEY_HOME},
    {"\033[H", KEY_HOME},
    {"\033OH", KEY_HOME},
    {"\033[4~", KEY_END},
    {"\033[8~", KEY_END},
    {"\033[F", KEY_END},
    {"\033OF", KEY_END},
}};

// The scrollback's keys: Shift with PgUp and PgDn as xterm and its kin send
// them, and Alt with them (for a terminal that keeps Shift-PgUp for its own
// scrollback), in xterm's form and rxvt's (Escape before the key).
constexpr std::array<std::pair<const char*, int>, 6> kScrollSequences = {{
    {"\033[5;2~", 1},
    {"\033[6;2~", -1},
    {"\033[5;3~", 1},
    {"\033[6;3~", -1},
    {"\033\033[5~", 1},
    {"\033\033[6~", -1},
}};

// Alt with Up and Down: as xterm and its kin send them, and as rxvt and
// its kin do (Escape before the key), with the cursor keys in either mode.
constexpr std::array<std::pair<const char*, LineKey>, 6> kLineEditorSequences = {{
    {"\033[1;3A", LineKey::kPrevious},
    {"\033[1;3B", LineKey::kNext},
    {"\033\033[A", LineKey::kPrevious},
    {"\033\033[B", LineKey::kNext},
    {"\033\033OA", LineKey::kPrevious},
    {"\033\033OB", LineKey::kNext},
}};

// The line editor's control keys: Ctrl-A, B, D, E, F, K, N, P, U and W;
// kNone for any other key.
LineKey ControlLineKey(wint_t key) {
  switch (key) {
    case 1:
      return LineKey::kStartOfLine;
    case 2:
      return LineKey::kBack;
    case 4: return LineKey::kEndOfInput;
    case 5:
      return LineKey::kEndOfLine;
    case 6:
      return LineKey::kForward;
    case 11:
      return LineKey::kEraseToEnd;
    case 14: return LineKey::kNext;
    case 16: return LineKey::kPrevious;
    case 21: return LineKey::kEraseLine;
    case 23: return LineKey::kEraseWord;
    default: return LineKey::kNone;
  }
}

}  // namespace

void KeyDecoder::DefineKeys() {
  for (const auto& [sequence, code] : kOtherKeySequences) {
    if (::key_defined(sequence) == 0) ::define_key(sequence, code);
  }
  int next_code = kFirstOwnKeyCode;
  scrollKeys_ = {{KEY_SPREVIOUS, 1}, {KEY_SNEXT, -1}};
  for (const auto& [sequence, direction] : kScrollSequences) {
    int code = ::key_defined(sequence);
    if (code == 0 && ::define_key(sequence, next_code) == OK) code = next_code++;
    if (code > 0) scrollKeys_.emplace_back(code, direction);
  }
  for (const auto& [sequence, line_key] : kLineEditorSequences) {
    int code = ::key_defined(sequence);
    if (code == 0 && ::define_key(sequence, next_code) == OK) code = next_code++;
    if (code > 0) lineKeys_.push_back({code, line_key});
  }
  // The common forms of the other keys, for a terminal whose description
  // does not match what it sends (TERM=vt100 in an xterm, TERM=linux in tmux).
  for (const KeySequence& key : CommonKeySequences()) {
    const std::string sequence(key.bytes);
    int code = ::key_defined(sequence.c_str());
    if (code == 0 && ::define_key(sequence.c_str(), next_code) == OK) code = next_code++;
    if (code > 0 && !ExtendedKey(code)) extendedKeys_.push_back({code, key.scanCode});
  }
  for (const auto& key : kNamedExtendedKeys) {
    const char* text = Capability(key.name);
    if (text == nullptr) continue;
    const int code = ::key_defined(text);
    if (code > 0) extendedKeys_.push_back({code, key.scanCode});
  }
  for (const auto& key : kNamedCharacterKeys) {
    const char* text = Capability(key.name);
    if (text == nullptr) continue;
    const int code = ::key_defined(text);
    if (code > 0) characterKeys_.push_back({code, key.scanCode});
  }
}

std::optional<unsigned char> KeyDecoder::ExtendedKey(int key_code) const {
  for (const auto& row : kFixedKeys) {
    if (row.keyCode == key_code) return row.scanCode;
  }
  for (int f = 1; f <= 10; ++f) {
    if (key_code == KEY_F(f)) return static_cast<unsigned char>(58 + f);       // F1..F10
    if (key_code == KEY_F(12 + f)) return static_cast<unsigned char>(83 + f);  // Shift with F1..F10
    if (key_code == KEY_F(24 + f)) return static_cast<unsigned char>(93 + f);  // Ctrl with F1..F10
    if (key_code == KEY_F(48 + f)) return static_cast<unsigned char>(103 + f);  // Alt with F1..F10
  }
  for (const auto& row : extendedKeys_) {
    if (row.keyCode == key_code) return row.scanCode;
  }
  return std::nullopt;
}

int KeyDecoder::ScrollDirection(int key_code) const {
  for (const auto& [code, direction] : scrollKeys_) {
    if (code == key_code) return direction;
  }
  return 0;
}

int KeyDecoder::Read(WINDOW* window, wint_t& key) {
  if (pushedBack_) {
    const int kind = pushedBack_->first;
    key = pushedBack_->second;
    pushedBack_.reset();
    return kind;
  }
  return ::wget_wch(window, &key);
}

DecodedKey KeyDecoder::Decode(WINDOW* window, int kind, wint_t key, bool behind_escape) {
  DecodedKey decoded;
  const auto typed = [&](unsigned char code) {
    decoded.kind = DecodedKey::kKey;
    decoded.code = code;
    return decoded;
  };
  if (kind == KEY_CODE_YES) {
    if (key == KEY_RESIZE) {
      decoded.kind = DecodedKey::kResize;
      return decoded;
    }
    if (key == KEY_BACKSPACE) return typed(8);
    if (key == KEY_ENTER) return typed(13);
    for (const auto& row : characterKeys_) {
      if (row.keyCode == static_cast<int>(key)) return typed(row.scanCode);
    }
    for (const auto& row : lineKeys_) {
      if (row.keyCode == static_cast<int>(key)) {
        decoded.lineKey = row.lineKey;
        return typed(0);
      }
    }
    if (const auto scan_code = ExtendedKey(static_cast<int>(key))) {
      decoded.extended = true;
      return typed(*scan_code);
    }
    return decoded;  // a key the PC keyboard does not have
  }
  if (key == 27 && SkippedUnknownSequence(window)) return decoded;
  if (const LineKey line_key = ControlLineKey(key); line_key != LineKey::kNone) {
    decoded.lineKey = line_key;
    return typed(0);
  }
  switch (key) {
    case 17:  // Ctrl-Q and Ctrl-S, the flow-control keys: nothing
    case 19:
      return decoded;
    case 12:
      decoded.kind = DecodedKey::kRedraw;
      return decoded;
    case '\r':
    case '\n':
      return typed(13);
    case 127:
      return typed(8);
    default: {
      const auto character = CodePointToCp437(static_cast<char32_t>(key));
      // Behind an Escape the key is taken as a scan code; a character that
      // code page 437 lacks is none of the shortcut keys, so it must not
      // arrive as the stand-in "?", which is the scan code of F5.
      if (!character && behind_escape) return typed(0);
      decoded.standIn = !character;
      return typed(character.value_or('?'));
    }
  }
}

bool KeyDecoder::SkippedUnknownSequence(WINDOW* window) {
  // Escape with nothing behind it is the Escape key. Escape with "[" or "O"
  // right behind it is a key sequence that curses did not know: it is read
  // to its end and dropped, as a key the PC keyboard does not have. Anything
  // else right behind it (Alt with a key) is the next key.
  ::wtimeout(window, 0);
  wint_t next = 0;
  const int kind = ::wget_wch(window, &next);
  bool skipped = false;
  if (kind == OK && (next == '[' || next == 'O')) {
    skipped = true;
    // Parameters and intermediates (codes 32 to 63), up to the final character.
    for (int limit = 0; limit < 32; ++limit) {
      wint_t c = 0;
      if (::wget_wch(window, &c) != OK) break;
      if (next == 'O' || c < 32 || c > 63) break;
    }
  } else if (kind != ERR) {
    pushedBack_ = std::make_pair(kind, next);
  }
  ::wtimeout(window, 100);
  return skipped;
}

}  // namespace yol

#endif
