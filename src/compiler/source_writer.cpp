/*
 * Writes names, strings and texts of a compiled game as source that reads back to the same bytes.
 * Each helper tries the plainest form first and falls back to a more explicit one when the plain
 * form would be read differently: a bare word before a quoted string, flowing text before marked
 * lines, a name before a number. Input is in code page 437 and output in UTF-8.
 */
#include "compiler/source_writer.h"

#include <cstdio>
#include <sstream>

#include "compiler/lexer.h"
#include "compiler/statements.h"
#include "compiler/text_layout.h"
#include "format/cp437.h"

namespace yol::compiler {
namespace {

bool Printable(unsigned char c) { return c >= 32 && c != 127; }

std::string Utf8(std::string_view cp437) { return Cp437ToUtf8(cp437); }

// A line that may be written after "|": printable, no trailing blank.
bool IsVerbatimLine(std::string_view line) {
  for (char c : line) {
    if (!Printable(static_cast<unsigned char>(c))) return false;
  }
  return line.empty() || line.back() != ' ';
}

// A line that flows: single blanks between printable words, nothing that
// the text reader would take for something else.
bool IsFlowLine(std::string_view line) {
  if (line.empty() || line.front() == ' ' || line.back() == ' ' || line.front() == '|' || line.front() == '\\' ||
      line == "}") {
    return false;
  }
  for (std::size_t k = 0; k < line.size(); ++k) {
    if (!Printable(static_cast<unsigned char>(line[k]))) return false;
    if (line[k] == ' ' && k + 1 < line.size() && line[k + 1] == ' ') return false;
  }
  return true;
}

// A text may flow only if wrapping its words again gives the very same lines. Each run between
// empty lines is tested on its own, and one failing line or run rules out the whole text. An empty
// line at either end does so too.
bool Flows(const std::vector<std::string>& lines) {
  if (lines.empty() || lines.front().empty() || lines.back().empty()) return false;
  std::vector<std::string> run;
  const auto run_wraps = [&] {
    std::vector<std::string> words;
    for (const auto& line : run) {
      std::istringstream in(line);
      for (std::string w; in >> w;) words.push_back(w);
    }
    return WrapWords(words) == run;
  };
  for (const auto& line : lines) {
    if (line.empty()) {
      if (!run.empty() && !run_wraps()) return false;
      run.clear();
      continue;
    }
    if (!IsFlowLine(line) || ReadsLikeSource(Utf8(line))) return false;
    run.push_back(line);
  }
  return run_wraps();
}

}  // namespace

// Control characters and 127 become hexadecimal escapes, so byte 7 is written \x07; bytes from 128
// on are printable and come out as UTF-8.
std::string Quoted(std::string_view cp437) {
  std::string out = "\"";
  for (char ch : cp437) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += ch;
    } else if (!Printable(c)) {
      char code[8];
      std::snprintf(code, sizeof code, "\\x%02X", c);
      out += code;
    } else {
      out += Utf8(std::string_view(&ch, 1));
    }
  }
  return out + "\"";
}

// A word of digits with an optional sign is refused, as it would read back as a number: "-5" must
// be quoted, while "12a" may stand bare. Refusing bytes from 128 on lets WordOrQuoted return a
// bare word without conversion.
bool IsBareWord(std::string_view word) {
  if (word.empty() || word.front() == '#') return false;
  bool digits = true;
  for (std::size_t k = 0; k < word.size(); ++k) {
    const auto c = static_cast<unsigned char>(word[k]);
    if (!Printable(c) || c == ' ' || c == '"' || c == '=' || c == '{' || c == '}' || c >= 128) return false;
    const bool sign = k == 0 && (c == '-' || c == '+');
    if (!sign && (c < '0' || c > '9')) digits = false;
  }
  return !digits;
}

std::string WordOrQuoted(std::string_view cp437) {
  return IsBareWord(cp437) ? std::string(cp437) : Quoted(cp437);
}

std::vector<std::string> TextBlockLines(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  if (Flows(lines)) {
    for (const auto& line : lines) out.push_back(line.empty() ? "" : "  " + Utf8(line));
    return out;
  }
  // Once the text does not flow, every line carries a mark: "|" for one kept as it is, or a
  // backslash and a quoted string for one with a trailing blank or control characters.
  for (const auto& line : lines) out.push_back("  " + (IsVerbatimLine(line) ? "|" + Utf8(line) : "\\" + Quoted(line)));
  return out;
}

// The table of names comes first, so an entry for 1 or 1000 would win over the fixed words.
std::string SourceNames::Thing(int value) const {
  if (const auto it = things.find(value); it != things.end()) return it->second;
  if (value == 1) return "carried";
  if (value == 1000) return "worn";
  return std::to_string(value);
}

std::string SourceNames::Param(ParameterKind kind, int value) const {
  // A name of the wrong kind would be refused by the compiler: the number is
  // taken as it is.
  switch (kind) {
    case ParameterKind::kPlace:
    case ParameterKind::kThing:
    case ParameterKind::kRoom:
    case ParameterKind::kNoun:
    // Thus 1 is written "carried" for a place but stays "1" for a room or a thing.
    case ParameterKind::kCreature: return NumberFitsKind(kind, value) ? Thing(value) : std::to_string(value);
    default: break;
  }
  if (kind == ParameterKind::kMessage && messages.count(value)) return messages.at(value);
  if (kind == ParameterKind::kQuestion && questions.count(value)) return questions.at(value);
  return std::to_string(value);
}

// Makes a lower-case identifier that this NameMaker has not given out before. Each run of other
// characters becomes one underscore, and none is kept at the start: "Brass Lamp!" gives
// brass_lamp, and a second one brass_lamp_2.
std::string NameMaker::Make(std::string_view cp437, std::string_view fallback) {
  std::string base;
  for (char ch : cp437) {
    const auto c = static_cast<unsigned char>(ch);
    if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
      base += ch;
    } else if (c >= 'A' && c <= 'Z') {
      base += static_cast<char>(c - 'A' + 'a');
    } else if (!base.empty() && base.back() != '_') {
      base += '_';
    }
  }
  while (!base.empty() && base.back() == '_') base.pop_back();
  if (base.size() > 24) base.resize(24);
  static const std::set<std::string> kReserved = {"any", "carried", "worn", "nowhere", "yes", "no", "anyone",
                                                  "everyone", "range", "none"};
  // The fallback is used as given, without the tests applied to the base, so the caller must pass
  // a usable name.
  if (base.empty() || (base[0] >= '0' && base[0] <= '9') || kReserved.count(base)) base = std::string(fallback);
  std::string name = base;
  // The number is added after the cut to 24 characters, so a numbered name can be longer than
  // that.
  for (int k = 2; used_.count(name); ++k) name = base + "_" + std::to_string(k);
  used_.insert(name);
  return name;
}

}  // namespace yol::compiler
