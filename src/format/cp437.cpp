/*
 * Converts text between code page 437, Unicode code points and UTF-8. One table of the upper 128
 * characters serves both directions: indexed to decode a byte, searched to encode a code point.
 * Whole strings go through the single-character functions, and UTF-8 input passes through
 * Utf8Decoder, which keeps a half-read character between calls.
 */
#include "format/cp437.h"

#include <array>

namespace yol {
namespace {

// Indexed by byte minus 128. The note after each row is the hexadecimal byte of its first entry.
constexpr std::array<char32_t, 128> kHighHalf = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 88
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // C8
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // D8
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // E8
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // F8
};

}  // namespace

char32_t Cp437ToCodePoint(unsigned char byte) {
  // Byte 0xE1 is 225, so entry 97 gives U+00DF.
  return byte < 128 ? char32_t{byte} : kHighHalf[byte - 128];
}

char32_t Cp437Picture(unsigned char byte) {
  // Entry 0 is 0 because byte 0 has no picture; it comes back as code point 0.
  static constexpr std::array<char32_t, 32> kControlPictures = {
      0,      0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9,
      0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7,
      0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
  };
  if (byte < 32) return kControlPictures[byte];
  if (byte == 127) return 0x2302;
  return Cp437ToCodePoint(byte);
}

std::optional<unsigned char> CodePointToCp437(char32_t code_point) {
  if (code_point < 128) return static_cast<unsigned char>(code_point);
  // A plain search through 128 entries. The control pictures are not in this table, so U+263A
  // gives nullopt and not byte 1.
  for (std::size_t i = 0; i < kHighHalf.size(); ++i) {
    if (kHighHalf[i] == code_point) return static_cast<unsigned char>(128 + i);
  }
  return std::nullopt;
}

// The first byte carries the length and the top bits, and each further byte carries six bits.
// U+00E9 becomes C3 A9: 0xE9 >> 6 is 3, and the low six bits are 0x29.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

std::string Cp437ToUtf8(std::string_view cp437) {
  std::string out;
  out.reserve(cp437.size());
  for (char c : cp437) AppendUtf8(out, Cp437ToCodePoint(static_cast<unsigned char>(c)));
  return out;
}

// remaining_ counts the continuation bytes still due and pending_ gathers their bits. E2 82 AC
// sets pending_ to 2, then 0x82, then 0x20AC, which is appended when remaining_ reaches 0.
void Utf8Decoder::Feed(unsigned char byte, std::u32string& out) {
  if (remaining_ > 0) {
    if ((byte & 0xC0) == 0x80) {
      pending_ = (pending_ << 6) | (byte & 0x3F);
      if (--remaining_ == 0) out.push_back(pending_);
      return;
    }
    // Falls through to decode the current byte as well: E2 followed by 41 gives U+FFFD and then
    // "A".
    remaining_ = 0;
    out.push_back(0xFFFD);  // the broken sequence; this byte starts afresh
  }
  if (byte < 0x80) {
    out.push_back(byte);
  } else if ((byte & 0xE0) == 0xC0) {
    pending_ = byte & 0x1F;
    remaining_ = 1;
  } else if ((byte & 0xF0) == 0xE0) {
    pending_ = byte & 0x0F;
    remaining_ = 2;
  } else if ((byte & 0xF8) == 0xF0) {
    pending_ = byte & 0x07;
    remaining_ = 3;
  } else {
    // A continuation byte with no sequence open, or a byte from F8 up, which starts none.
    out.push_back(0xFFFD);
  }
}

void Utf8Decoder::Finish(std::u32string& out) {
  if (remaining_ == 0) return;
  // Cleared so that the decoder can be used again for the next text.
  remaining_ = 0;
  out.push_back(0xFFFD);
}

std::string Utf8ToCp437(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  Utf8Decoder decoder;
  std::u32string chars;
  for (char c : utf8) decoder.Feed(static_cast<unsigned char>(c), chars);
  // U+FFFD is not in the code page either, so a malformed sequence also turns into '?'.
  for (char32_t cp : chars) out.push_back(static_cast<char>(CodePointToCp437(cp).value_or('?')));
  return out;
}

}  // namespace yol
