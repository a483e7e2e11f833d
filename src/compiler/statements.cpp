#include "compiler/statements.h"

#include <algorithm>
#include <set>

#include "compiler/bibliographic.h"
#include "compiler/suggest.h"
#include "format/cp437.h"

namespace yol::compiler {
namespace {


bool IsBlankChar(char32_t c) { return c == ' ' || c == '\t'; }

void AppendUtf8String(std::string& out, std::u32string_view text) {
  for (char32_t c : text) AppendUtf8(out, c);
}

// Positions count characters of the decoded line, not UTF-8 bytes, and start at 1: two blanks
// before the text give column 3.
TextLine ReadTextLine(std::string_view utf8, int line, Diagnostics& diagnostics) {
  const std::u32string text = DecodeUtf8(utf8);
  std::size_t first = 0;
  while (first < text.size() && IsBlankChar(text[first])) ++first;
  std::size_t last = text.size();
  while (last > first && IsBlankChar(text[last - 1])) --last;
  TextLine out;
  out.at = {line, static_cast<int>(first) + 1};
  if (first == last) {
    out.kind = TextLine::Kind::kBlank;
    return out;
  }
  if (text[first] == '|') {
    out.kind = TextLine::Kind::kVerbatim;
    // Only the bar and the trailing blanks go; blanks after the bar are kept, so "  |  a  " gives
    // "  a". The text starts one column past the bar, hence the column + 1.
    out.text = ToCp437(std::u32string_view(text).substr(first + 1, last - first - 1), {line, out.at.column + 1},
                       diagnostics);
    return out;
  }
  if (text[first] == '\\') {
    out.kind = TextLine::Kind::kQuoted;
    std::string rest;
    AppendUtf8String(rest, std::u32string_view(text).substr(first + 1, last - first - 1));
    // The string is lexed on its own, so its errors move to where it stands.
    Diagnostics in_string;
    const auto tokens = LexLine(rest, line, in_string);
    // Columns in the part after the backslash start over, so the backslash's own column is added
    // back: with the backslash at column 3, an error at column 1 of the string is reported at
    // column 4.
    for (const auto& d : in_string.Sorted()) diagnostics.Error({line, d.at.column + out.at.column}, d.message);
    // A line that fails here is still returned as a quoted line with empty text, so the text keeps
    // its number of lines.
    if (tokens.size() != 1 || tokens[0].kind != TokenKind::kString) {
      diagnostics.Error(out.at, "an exact text line is a backslash and one quoted string");
    } else {
      out.text = tokens[0].text;
    }
    return out;
  }
  out.text = ToCp437(std::u32string_view(text).substr(first, last - first), out.at, diagnostics);
  return out;
}

}  // namespace

bool ReadsLikeSource(std::string_view raw) {
  Diagnostics ignored;
  const std::vector<Token> tokens = LexLine(raw, 0, ignored);
  if (tokens.empty() || tokens[0].kind != TokenKind::kWord) return false;
  const std::string& first = tokens[0].text;
  if (first == "end" && tokens.size() == 1) return true;
  if (tokens.back().kind == TokenKind::kOpenBrace && tokens.size() >= 2 && LowerAscii(first) == first) return true;
  // A message or question given as one line: message NAME "text".
  if ((first == "message" || first == "question") && tokens.size() >= 3 && tokens[1].kind == TokenKind::kWord &&
      tokens[2].kind == TokenKind::kString) {
    return true;
  }
  const bool block = first == "room" || first == "noun" || first == "creature" || first == "command";
  if (!block || tokens.size() < 2 || tokens[1].kind != TokenKind::kWord) return false;
  for (char ch : tokens[1].text) {
    const bool name = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_';
    if (!name) return false;
  }
  if (first == "command") return UpperAscii(tokens[1].text) == tokens[1].text || tokens[1].text == "any";
  if (tokens.size() == 2) return true;
  // A name, then a shown name, "= N", or both in either order.
  std::size_t k = 2;
  const auto next_is = [&](TokenKind kind) { return k < tokens.size() && tokens[k].kind == kind && ++k; };
  const auto number = [&] { return next_is(TokenKind::kEquals) && next_is(TokenKind::kNumber); };
  if (next_is(TokenKind::kString)) {
    number();
  } else if (number()) {
    next_is(TokenKind::kString);
  }
  return k == tokens.size();
}

// The views point into the source, which must outlive them. A line end closes a line and opens
// none: "a\n" gives one line, "a\n\nb" gives three, and an empty source gives none.
std::vector<std::string_view> SourceLines(std::string_view source) {
  std::vector<std::string_view> lines;
  std::size_t at = 0;
  while (at < source.size()) {
    std::size_t end = source.find('\n', at);
    if (end == std::string_view::npos) end = source.size();
    std::string_view line = source.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    at = end + 1;
  }
  return lines;
}

const std::vector<std::string>& StatementKeywords() {
  static const std::vector<std::string> keywords = {
      "game",          "start",      "treasure",     "resurrect", "lives",         "max_score",
      "intro",         "title",      "instructions", "message",   "question",      "flag",
      "counter",       "variable",   "synonyms",     "verb",      "command",       "room",
      "noun",          "creature",   "room_count",   "last_noun", "last_creature", "command_count",
      "carried_count", "worn_count", "has_commands", "lines",     "index"};
  return keywords;
}

bool IsBlockKeyword(const Token& token) {
  return token.Is("room") || token.Is("noun") || token.Is("creature") || token.Is("command");
}

namespace {

// A statement of no known keyword whose lines run to an "end" before any
// block begins is a block under a misspelt name ("romo cellar"): its lines
// are its own, not statements of their own that would each be reported.
bool BeginsAMisspeltBlock(const Statement& s, const std::vector<std::string_view>& lines, std::size_t n) {
  const auto& known = StatementKeywords();
  const auto& published = BibliographicKeywords();
  const std::string keyword = LowerAscii(s.keyword.text);
  if (s.hasText || std::find(known.begin(), known.end(), keyword) != known.end() ||
      std::find(published.begin(), published.end(), keyword) != published.end()) {
    return false;
  }
  for (std::size_t k = n + 1; k < lines.size(); ++k) {
    Diagnostics ignored;
    const std::vector<Token> tokens = LexLine(lines[k], 0, ignored);
    if (tokens.empty()) continue;
    if (tokens[0].Is("end")) return true;
    if (IsBlockKeyword(tokens[0])) return false;
  }
  return false;
}

// A statement that takes a text, written without its "{", whose text lines
// run to a "}" alone before anything that reads as a statement: the text it
// was meant to be, not lines that would each be reported.
bool ForgetsItsBrace(const Statement& s, const std::vector<std::string_view>& lines, std::size_t n) {
  const std::string key = LowerAscii(s.keyword.text);
  static const std::set<std::string> kTexts = {"description", "help", "special", "push",         "pull", "text",
                                               "turn",        "play", "intro",   "instructions", "title"};
  const bool takes_text =
      (kTexts.count(key) && s.args.empty()) ||
      (key == "message" && (s.args.size() == 1 || (s.args.size() == 3 && s.args[1].kind == TokenKind::kEquals)));
  if (!takes_text) return false;
  for (std::size_t k = n + 1; k < lines.size(); ++k) {
    const auto first = lines[k].find_first_not_of(" \t");
    if (first == std::string_view::npos) continue;
    const auto last = lines[k].find_last_not_of(" \t");
    if (lines[k].substr(first, last - first + 1) == "}") return k > n + 1;
    if (ReadsLikeSource(lines[k])) return false;
  }
  return false;
}

// A text left open whose "}" ends one of its lines ("wet rocks. }"): the
// mistake is that line's, reported there.
bool BraceAtALinesEnd(const Statement& s, Diagnostics& diagnostics) {
  for (const auto& line : s.text) {
    if (line.kind != TextLine::Kind::kFlow || line.text.empty() || line.text.back() != '}') continue;
    diagnostics.Error({line.at.line, line.at.column + static_cast<int>(line.text.size()) - 1},
                      "the \"}\" that ends a text stands on a line of its own");
    return true;
  }
  return false;
}

}  // namespace

std::vector<Statement> ParseStatements(std::string_view source, Diagnostics& diagnostics) {
  const auto lines = SourceLines(source);
  std::vector<Statement> top;
  Statement* block = nullptr;
  bool string_left_open = false;  // the line before ended inside a string
  for (std::size_t n = 0; n < lines.size(); ++n) {
    const int line = static_cast<int>(n) + 1;
    Diagnostics of_line;
    std::vector<Token> tokens = LexLine(lines[n], line, of_line);
    // A string broken across two lines was reported on the first: the
    // rest of it, to its closing quote, is no statement of its own.
    const bool rest_of_string =
        string_left_open && lines[n].find('"') != std::string_view::npos && !ReadsLikeSource(lines[n]);
    string_left_open =
        !rest_of_string && !tokens.empty() && tokens.back().kind == TokenKind::kString && !tokens.back().closed;
    if (rest_of_string) continue;
    diagnostics.Append(of_line);
    if (tokens.empty()) continue;
    if (tokens[0].kind == TokenKind::kCloseBrace) {
      diagnostics.Error(tokens[0].at, "this \"}\" ends no text: the text before it was closed already");
      continue;
    }
    if (tokens[0].kind != TokenKind::kWord) {
      diagnostics.Error(tokens[0].at, "a statement begins with a word");
      continue;
    }
    Statement statement;
    statement.keyword = tokens[0];
    statement.at = tokens[0].at;
    statement.args.assign(tokens.begin() + 1, tokens.end());
    const bool forgot_brace = ForgetsItsBrace(statement, lines, n);
    if (forgot_brace) {
      diagnostics.Error({line, tokens.back().endColumn}, "the text of \"" + LowerAscii(statement.keyword.text) +
                                                             "\" begins with \"{\" at the end of this line");
    }
    if (forgot_brace || (!statement.args.empty() && statement.args.back().kind == TokenKind::kOpenBrace)) {
      if (!forgot_brace) statement.args.pop_back();
      statement.hasText = true;
      bool closed = false;
      while (++n < lines.size()) {
        const int text_line = static_cast<int>(n) + 1;
        std::string_view raw = lines[n];
        const auto first = raw.find_first_not_of(" \t");
        const auto last = raw.find_last_not_of(" \t");
        if (first != std::string_view::npos && raw.substr(first, last - first + 1) == "}") {
          closed = true;
          break;
        }
        if (ReadsLikeSource(raw)) {
          if (!BraceAtALinesEnd(statement, diagnostics)) {
            diagnostics.Error(statement.at, "the text that begins here has no closing \"}\" before line " +
                                                std::to_string(text_line) + ", which reads as a statement");
          }
          --n;  // read that line as the statement it is
          closed = true;
          break;
        }
        statement.text.push_back(ReadTextLine(raw, text_line, diagnostics));
      }
      if (!closed && !BraceAtALinesEnd(statement, diagnostics)) {
        diagnostics.Error(statement.at, "the text that begins here has no closing \"}\"");
      }
    }
    for (const auto& arg : statement.args) {
      if (arg.kind == TokenKind::kOpenBrace || arg.kind == TokenKind::kCloseBrace) {
        diagnostics.Error(arg.at, "\"" + arg.text + "\" is out of place: a text begins with \"{\" at the end of its line");
      }
    }
    if (statement.keyword.Is("end")) {
      if (block == nullptr) {
        diagnostics.Error(statement.at, "\"end\" without a block to end");
      } else {
        if (!statement.args.empty()) diagnostics.Error(statement.args[0].at, "nothing may follow \"end\"");
        block = nullptr;
      }
      continue;
    }
    if (IsBlockKeyword(statement.keyword)) {
      if (block != nullptr) {
        diagnostics.Error(block->at, "the " + LowerAscii(block->keyword.text) + " block that begins here has no \"end\"");
      }
      top.push_back(std::move(statement));
      block = &top.back();
      continue;
    }
    if (block != nullptr) {
      block->body.push_back(std::move(statement));
    } else {
      const bool misspelt_block = BeginsAMisspeltBlock(statement, lines, n);
      if (misspelt_block) {
        // Read as the block it was meant to be, its name is declared and
        // every use of it stands.
        const std::string meant = Nearest(LowerAscii(statement.keyword.text), {"room", "noun", "creature", "command"});
        if (!meant.empty()) {
          diagnostics.Error(statement.keyword.at,
                            "unknown statement \"" + statement.keyword.text + "\"" + SuggestionText(meant));
          statement.keyword.text = meant;
        }
      }
      top.push_back(std::move(statement));
      if (misspelt_block) block = &top.back();
    }
  }
  if (block != nullptr) {
    diagnostics.Error(block->at, "the " + LowerAscii(block->keyword.text) + " block that begins here has no \"end\"");
  }
  return top;
}

}  // namespace yol::compiler
