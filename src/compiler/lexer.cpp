#include "compiler/lexer.h"

#include <charconv>
#include <cstdio>

#include "format/cp437.h"

namespace yol::compiler {
namespace {

bool IsBlank(char32_t c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }
bool EndsWord(char32_t c) { return IsBlank(c) || c == '"' || c == '=' || c == '{' || c == '}'; }

std::string Describe(char32_t c) {
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
  std::string shown;
  if (c >= 32 && c != 0xFFFD) {
    AppendUtf8(shown, c);
    return "'" + shown + "' (" + code + ")";
  }
  return code;
}

int HexValue(char32_t c) {
  if (c >= '0' && c <= '9') return static_cast<int>(c - '0');
  if (c >= 'a' && c <= 'f') return static_cast<int>(c - 'a' + 10);
  if (c >= 'A' && c <= 'F') return static_cast<int>(c - 'A' + 10);
  return -1;
}

}  // namespace

bool Token::Is(std::string_view keyword) const { return kind == TokenKind::kWord && LowerAscii(text) == keyword; }

std::string LowerAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

std::string UpperAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

std::u32string DecodeUtf8(std::string_view utf8) {
  std::u32string out;
  Utf8Decoder decoder;
  for (char c : utf8) decoder.Feed(static_cast<unsigned char>(c), out);
  return out;
}

std::string ToCp437(std::u32string_view text, SourcePosition first, Diagnostics& diagnostics) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char32_t c = text[i];
    const SourcePosition at{first.line, first.column + static_cast<int>(i)};
    const auto byte = c == 0xFFFD ? std::nullopt : CodePointToCp437(c);
    if (!byte) {
      std::string why = c == 0xFFFD ? "malformed UTF-8: save the file as UTF-8"
                                    : "the character " + Describe(c) + " is not in code page 437";
      if (c == 0x201C || c == 0x201D || c == 0x201E) why += ": use a straight quote (\")";
      if (c == 0x2018 || c == 0x2019) why += ": use a straight apostrophe (')";
      diagnostics.Error(at, why);
      out.push_back('?');
      continue;
    }
    if ((c < 32 && c != '\t') || c == 127) {
      char code[8];
      std::snprintf(code, sizeof code, "\\x%02X", static_cast<unsigned>(c));
      diagnostics.Warning(at, "control-character",
                          "a control character, " + Describe(c) +
                              ", in the text: the player shows it as the picture "
                              "code page 437 has for it; write " +
                              code + " if that is meant, or take it out");
    }
    out.push_back(static_cast<char>(*byte));
  }
  return out;
}

std::optional<SourcePosition> FirstMalformedUtf8(std::string_view source) {
  int line = 1;
  std::size_t line_start = 0;
  for (std::size_t k = 0; k < source.size();) {
    if (source[k] == '\n') {
      ++line;
      line_start = ++k;
      continue;
    }
    const auto lead = static_cast<unsigned char>(source[k]);
    const std::size_t length = lead < 0x80                    ? 1
                               : lead >= 0xC2 && lead <= 0xDF ? 2
                               : lead >= 0xE0 && lead <= 0xEF ? 3
                               : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                              : 0;
    std::u32string decoded;
    Utf8Decoder decoder;
    for (std::size_t b = 0; b < length && k + b < source.size(); ++b) {
      decoder.Feed(static_cast<unsigned char>(source[k + b]), decoded);
    }
    if (length == 0 || k + length > source.size() || decoded.size() != 1 || decoded[0] == 0xFFFD) {
      const std::u32string before = DecodeUtf8(source.substr(line_start, k - line_start));
      return SourcePosition{line, static_cast<int>(before.size()) + 1};
    }
    k += length;
  }
  return std::nullopt;
}

std::vector<Token> LexLine(std::string_view utf8, int line, Diagnostics& diagnostics) {
  const std::u32string text = DecodeUtf8(utf8);
  std::vector<Token> tokens;
  std::size_t i = 0;
  const auto at = [&](std::size_t k) { return SourcePosition{line, static_cast<int>(k) + 1}; };
  while (i < text.size()) {
    const char32_t c = text[i];
    if (IsBlank(c)) {
      ++i;
      continue;
    }
    Token token;
    token.at = at(i);
    if (c == '=' || c == '{' || c == '}') {
      token.kind = c == '=' ? TokenKind::kEquals : c == '{' ? TokenKind::kOpenBrace : TokenKind::kCloseBrace;
      token.text = static_cast<char>(c);
      tokens.push_back(token);
      ++i;
      continue;
    }
    if (c == '"') {
      token.kind = TokenKind::kString;
      std::size_t j = i + 1;
      bool closed = false;
      while (j < text.size()) {
        const char32_t d = text[j];
        if (d == '"') {
          closed = true;
          ++j;
          break;
        }
        if (d == '\\' && j + 1 < text.size()) {
          const char32_t e = text[j + 1];
          if (e == '"' || e == '\\') {
            token.text.push_back(static_cast<char>(e));
            j += 2;
            continue;
          }
          if (e == 'x' && j + 3 < text.size() && HexValue(text[j + 2]) >= 0 && HexValue(text[j + 3]) >= 0) {
            token.text.push_back(static_cast<char>(HexValue(text[j + 2]) * 16 + HexValue(text[j + 3])));
            j += 4;
            continue;
          }
          diagnostics.Error(at(j), "unknown escape in a string: write \\\" \\\\ or \\xHH");
          j += 2;
          continue;
        }
        token.text += ToCp437(std::u32string_view(&text[j], 1), at(j), diagnostics);
        ++j;
      }
      if (!closed) diagnostics.Error(token.at, "the string has no closing quote");
      token.closed = closed;
      token.endColumn = static_cast<int>(j) + 1;
      tokens.push_back(token);
      i = j;
      continue;
    }
    if (c == '#') break;  // a comment
    std::size_t j = i;
    while (j < text.size() && !EndsWord(text[j])) ++j;
    token.text = ToCp437(std::u32string_view(text).substr(i, j - i), token.at, diagnostics);
    const std::string_view word = token.text;
    const std::size_t sign = !word.empty() && (word[0] == '-' || word[0] == '+') ? 1 : 0;
    bool digits = word.size() > sign;
    for (std::size_t k = sign; k < word.size(); ++k) digits = digits && word[k] >= '0' && word[k] <= '9';
    if (digits) {
      long value = 0;
      const auto [ptr, ec] = std::from_chars(word.data() + sign, word.data() + word.size(), value);
      (void)ptr;
      if (word[0] == '-') value = -value;
      if (ec != std::errc() || value < -32768 || value > 32767) {
        diagnostics.Error(token.at, "the number " + token.text + " does not fit in 16 bits (-32768 to 32767)");
        value = 0;
      }
      token.kind = TokenKind::kNumber;
      token.number = static_cast<Int16>(value);
    }
    token.endColumn = static_cast<int>(j) + 1;
    tokens.push_back(token);
    i = j;
  }
  return tokens;
}

}  // namespace yol::compiler
