#include "compiler/bibliographic.h"

#include <algorithm>
#include <cctype>

#include "compiler/compilation.h"
#include "format/cp437.h"

namespace yol::compiler {
namespace {

bool IsUuid(const std::string& ifid) {
  if (ifid.size() != 36) return false;
  for (std::size_t k = 0; k < ifid.size(); ++k) {
    const bool dash = k == 8 || k == 13 || k == 18 || k == 23;
    if (dash != (ifid[k] == '-')) return false;
    if (!dash && std::isxdigit(static_cast<unsigned char>(ifid[k])) == 0) return false;
  }
  return true;
}

bool IsDate(const std::string& text) {
  const auto digits = [&](std::size_t from, std::size_t count) {
    for (std::size_t k = from; k < from + count; ++k) {
      if (std::isdigit(static_cast<unsigned char>(text[k])) == 0) return false;
    }
    return true;
  };
  if (text.size() == 4) return digits(0, 4);
  if (text.size() != 10 || text[4] != '-' || text[7] != '-' || !digits(0, 4) || !digits(5, 2) || !digits(8, 2)) {
    return false;
  }
  const int month = std::stoi(text.substr(5, 2));
  const int day = std::stoi(text.substr(8, 2));
  return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

// The one string of a statement, as UTF-8.
std::string StringArg(Compilation& c, const Statement& s, const std::string& key) {
  if (s.hasText || s.args.size() != 1 || s.args[0].kind != TokenKind::kString) {
    c.d.Error(s.keyword.at, "\"" + key + "\" is followed by one quoted string");
    return "";
  }
  return Cp437ToUtf8(s.args[0].text);
}

// A text block's paragraphs: its lines joined by blanks, an empty line
// between paragraphs.
std::vector<std::string> Paragraphs(const std::vector<TextLine>& text) {
  std::vector<std::string> paragraphs;
  bool open = false;
  for (const TextLine& line : text) {
    if (line.kind == TextLine::Kind::kBlank) {
      open = false;
      continue;
    }
    if (!open) paragraphs.emplace_back();
    std::string& paragraph = paragraphs.back();
    if (open) paragraph += ' ';
    paragraph += Cp437ToUtf8(line.text);
    open = true;
  }
  return paragraphs;
}

}  // namespace

const std::vector<std::string>& BibliographicKeywords() {
  static const std::vector<std::string> kKeywords = {"author", "blurb", "ifid", "first_published", "genre", "cover"};
  return kKeywords;
}

bool IsIfid(const std::string& text) {
  if (text.size() < 8 || text.size() > 63) return false;
  for (char ch : text) {
    if (!((ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'Z') || ch == '-')) return false;
  }
  return true;
}

bool BuildBibliographic(Compilation& c, const Statement& s) {
  const std::string key = LowerAscii(s.keyword.text);
  const auto& keywords = BibliographicKeywords();
  if (std::find(keywords.begin(), keywords.end(), key) == keywords.end()) return false;
  Bibliography& b = c.result->bibliography;
  if (std::find(b.stated.begin(), b.stated.end(), key) != b.stated.end()) {
    c.d.Error(s.keyword.at, "a game has one \"" + key + "\" statement");
    return true;
  }
  b.stated.push_back(key);
  if (key == "blurb") {
    if (!s.hasText || !s.args.empty()) {
      c.d.Error(s.keyword.at, "\"blurb\" is followed by \"{\" and its lines");
      return true;
    }
    b.blurb = Paragraphs(s.text);
    if (b.blurb.empty()) c.d.Warning(s.keyword.at, "empty-blurb", "the blurb is empty");
  } else if (key == "author") {
    b.author = StringArg(c, s, key);
  } else if (key == "genre") {
    b.genre = StringArg(c, s, key);
  } else if (key == "cover") {
    // A file name reads as a word (cover art.png needs its quotes).
    const bool word = !s.hasText && s.args.size() == 1 && s.args[0].kind == TokenKind::kWord;
    b.cover = word ? Cp437ToUtf8(s.args[0].text) : StringArg(c, s, key);
    b.coverAt = s.args.empty() ? s.keyword.at : s.args[0].at;
    std::string lower = LowerAscii(b.cover);
    if (!b.cover.empty() && !lower.ends_with(".png")) {
      c.d.Error(b.coverAt, "a cover is a PNG image: its file name ends in .png");
    }
  } else if (key == "first_published") {
    b.firstPublished = StringArg(c, s, key);
    if (!s.args.empty() && !b.firstPublished.empty() && !IsDate(b.firstPublished)) {
      c.d.Error(s.args[0].at, "a first publication is a year (\"1987\") or a date (\"1987-06-30\")");
    }
  } else if (key == "ifid") {
    b.ifid = UpperAscii(StringArg(c, s, key));
    if (s.args.empty() || b.ifid.empty()) return true;
    if (!IsIfid(b.ifid)) {
      c.d.Error(s.args[0].at, "an IFID is 8 to 63 characters, each a letter, a digit or a hyphen");
    } else if (!IsUuid(b.ifid)) {
      c.d.Warning(s.args[0].at, "ifid-not-uuid",
                  "an IFID of one's own is best a UUID, as uuidgen makes one "
                  "(\"XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX\")");
    }
  }
  return true;
}

}  // namespace yol::compiler
