#include "compiler/release.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "compiler/folder_files.h"
#include "compiler/md5.h"
#include "format/format_error.h"

namespace yol::compiler {
namespace {

namespace fs = std::filesystem;

// The compiled files in the order the IFID's digest takes them.
constexpr const char* kGameExtensions[] = {"DA1", "DA2", "DA3", "DA4", "DA5", "D$$", "TTL", "INS"};

// The archives' name for the files this kit compiles.
constexpr const char* kFormat = "quillorn";

std::string Escaped(const std::string& text) {
  std::string out;
  for (const char ch : text) {
    switch (ch) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += ch;
    }
  }
  return out;
}

// A JSON string that is safe inside a <script> element.
std::string JsonString(const std::string& text) {
  std::string out = "\"";
  for (const char ch : text) {
    const auto byte = static_cast<unsigned char>(ch);
    if (ch == '"' || ch == '\\') {
      out += '\\';
      out += ch;
    } else if (byte < 0x20 || ch == '<' || ch == '>' || ch == '&') {
      static const char kDigits[] = "0123456789abcdef";
      out += "\\u00";
      out += kDigits[byte >> 4];
      out += kDigits[byte & 15];
    } else {
      out += ch;
    }
  }
  return out + "\"";
}

std::string Base64(const std::string& bytes) {
  static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
    std::uint32_t v = 0;
    for (std::size_t k = 0; k < 3; ++k) {
      v = v << 8 | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
    }
    for (std::size_t k = 0; k < 4; ++k) out += k <= n ? kAlphabet[(v >> (18 - 6 * k)) & 63] : '=';
  }
  return out;
}

// The text of a <script> element: a "</script" inside it would end the
// element, and is written "<\/script" (the same in a string, a pattern or
// a comment of the script).
std::string ScriptText(std::string text) {
  for (std::size_t at = 0; (at = text.find("</script", at)) != std::string::npos; at += 2) text.insert(at + 1, "\\");
  return text;
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) throw FormatError(path.string(), "cannot be written");
}

// Replaces `marker` (which the page must hold) by `replacement`.
void ReplaceIn(std::string& page, const std::string& marker, const std::string& replacement) {
  const std::size_t at = page.find(marker);
  if (at == std::string::npos) {
    throw FormatError("index.html", "is not the web player's page: it lacks " + marker);
  }
  page.replace(at, marker.size(), replacement);
}

std::uint32_t BigEndian32(const std::string& bytes, std::size_t at) {
  std::uint32_t v = 0;
  for (std::size_t k = 0; k < 4; ++k) v = v << 8 | static_cast<unsigned char>(bytes[at + k]);
  return v;
}

// The game's files as the compiler wrote them into `dir`, by file name, in
// the order of kGameExtensions.
std::vector<std::pair<std::string, std::string>> GameFiles(const CompileResult& result, const fs::path& dir) {
  std::vector<std::pair<std::string, std::string>> files;
  for (const char* ext : kGameExtensions) {
    const std::string name = result.baseName + "." + ext;
    if (fs::exists(dir / name)) files.emplace_back(name, ReadWholeFile(dir / name));
  }
  return files;
}

std::string IfidOf(const CompileResult& result, const std::vector<std::pair<std::string, std::string>>& files) {
  if (!result.bibliography.ifid.empty()) return result.bibliography.ifid;
  Md5 digest;
  for (const auto& [name, bytes] : files) digest.Add(bytes);
  return digest.HexDigest();
}

// A folder of its own beside `directory`, named after it.
fs::path NewFolderBeside(const fs::path& directory, const std::string& what) {
  const fs::path parent = directory.parent_path().empty() ? fs::path(".") : directory.parent_path();
  std::string name = (parent / ("." + directory.filename().string() + "." + what + "-XXXXXX")).string();
  if (mkdtemp(name.data()) == nullptr) throw FormatError(directory.string(), "cannot be written beside");
  return name;
}

// The page of the game: the player's page with the game's title, author,
// blurb and cover in front and the game fixed in. `single` makes it one
// self-contained file.
std::string GamePage(const CompileResult& result, const std::string& ifid, const fs::path& web_player,
                     const CoverImage* cover, const std::vector<std::pair<std::string, std::string>>& files,
                     bool single) {
  const Bibliography& b = result.bibliography;
  const std::string title = Escaped(result.baseName);
  std::string page = ReadWholeFile(web_player / "index.html");
  ReplaceIn(page, "<title>YOL</title>", "<title>" + title + "</title>");
  ReplaceIn(page, "<span id=\"title\">YOL</span>", "<span id=\"title\">" + title + "</span>");

  std::string about =
      "<body>\n<style>\n"
      "#about { max-width: 50rem; margin: 0.6rem auto 0; padding: 0 1rem; font-size: 15px; line-height: 1.4; }\n"
      "#about h1 { font-size: 1.5rem; margin: 0; }\n"
      "#about .byline { color: #aaa; margin: 0 0 0.4rem; }\n"
      "#about p { margin: 0 0 0.4rem; }\n"
      "#cover { float: right; max-width: 9rem; max-height: 9rem; margin: 0 0 0.5rem 1rem; }\n"
      "#about::after { content: \"\"; display: block; clear: both; }\n"
      "</style>\n<section id=\"about\" data-ifid=\"" +
      Escaped(ifid) + "\">\n";
  if (cover != nullptr) {
    const std::string source =
        single ? "data:image/png;base64," + Base64(cover->bytes) : Escaped(cover->path.filename().string());
    about += "<img id=\"cover\" src=\"" + source + "\" alt=\"The cover of " + title + "\" width=\"" +
             std::to_string(cover->width) + "\" height=\"" + std::to_string(cover->height) + "\">\n";
  }
  about += "<h1>" + title + "</h1>\n";
  if (!b.author.empty()) about += "<p class=\"byline\">by " + Escaped(b.author) + "</p>\n";
  for (const std::string& paragraph : b.blurb) about += "<p>" + Escaped(paragraph) + "</p>\n";
  about += "</section>\n";
  ReplaceIn(page, "<body>\n", about);

  // The game the page plays: its files beside the page, or in it.
  std::string release = "{\"game\":" + JsonString(result.baseName) + ",\"title\":" + JsonString(result.baseName);
  if (single) {
    release += ",\"files\":{";
    for (std::size_t k = 0; k < files.size(); ++k) {
      release += (k ? "," : "") + JsonString(files[k].first) + ":\"" + Base64(files[k].second) + "\"";
    }
    release += "},\"wasm\":\"" + Base64(ReadWholeFile(web_player / "yol-player.wasm")) + "\"";
  } else {
    // The files beside the page, so that it asks for no other.
    release += ",\"names\":[";
    for (std::size_t k = 0; k < files.size(); ++k) release += (k ? "," : "") + JsonString(files[k].first);
    release += "]";
  }
  release += "}";
  const std::string player = "<script src=\"yol-player.js\"></script>";
  const std::string script = "<script src=\"yol.js\"></script>";
  ReplaceIn(page, player, "<script>window.yolRelease = " + release + ";</script>\n" + player);
  if (single) {
    ReplaceIn(page, "<link rel=\"stylesheet\" href=\"yol.css\">",
              "<style>\n" + ReadWholeFile(web_player / "yol.css") + "</style>");
    ReplaceIn(page, player, "<script>\n" + ScriptText(ReadWholeFile(web_player / "yol-player.js")) + "\n</script>");
    ReplaceIn(page, script, "<script>\n" + ScriptText(ReadWholeFile(web_player / "yol.js")) + "\n</script>");
  }
  return page;
}

// Whether the directory may be replaced by a release of the game: it is
// empty, or it holds an earlier release of it.
bool MayReplace(const fs::path& directory, const std::string& base_name) {
  std::error_code ec;
  if (!fs::is_directory(directory, ec)) return false;
  return fs::is_empty(directory, ec) || fs::is_regular_file(directory / (base_name + ".iFiction"), ec);
}

}  // namespace

const std::vector<std::string>& WebPlayerFiles() {
  static const std::vector<std::string> kFiles = {"index.html", "yol.css",       "yol.js",
                                                  "sw.js",      "yol-player.js", "yol-player.wasm"};
  return kFiles;
}

std::vector<fs::path> WebPlayerPlaces(const fs::path& program_dir) {
  return {program_dir.parent_path() / "share" / "yol" / "web", program_dir.parent_path() / "build-web" / "site"};
}

std::optional<fs::path> FindWebPlayer(const fs::path& program_dir) {
  for (const fs::path& place : WebPlayerPlaces(program_dir)) {
    bool whole = true;
    std::error_code ec;
    for (const std::string& file : WebPlayerFiles()) whole = whole && fs::is_regular_file(place / file, ec);
    if (whole) return place;
  }
  return std::nullopt;
}

std::optional<CoverImage> ReadCover(const CompileResult& result, const fs::path& source_dir) {
  const std::string& name = result.bibliography.cover;
  if (name.empty()) return std::nullopt;
  CoverImage cover;
  cover.path = source_dir / fs::path(name);
  std::error_code ec;
  if (!fs::is_regular_file(cover.path, ec)) throw FormatError(cover.path.string(), "is not there");
  cover.bytes = ReadWholeFile(cover.path);
  // The signature, then the IHDR chunk with the width and the height.
  const std::string signature = "\x89PNG\r\n\x1a\n";
  if (cover.bytes.size() < 24 || cover.bytes.compare(0, 8, signature) != 0 || cover.bytes.compare(12, 4, "IHDR") != 0) {
    throw FormatError(cover.path.string(), "is not a PNG image");
  }
  const std::uint32_t width = BigEndian32(cover.bytes, 16);
  const std::uint32_t height = BigEndian32(cover.bytes, 20);
  if (width == 0 || height == 0 || width > 1u << 16 || height > 1u << 16) {
    throw FormatError(cover.path.string(), "is not a PNG image of a sensible size");
  }
  cover.width = static_cast<int>(width);
  cover.height = static_cast<int>(height);
  return cover;
}

std::string IFictionRecord(const CompileResult& result, const std::string& ifid, const CoverImage* cover) {
  const Bibliography& b = result.bibliography;
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<ifindex version=\"1.0\" xmlns=\"http://babel.ifarchive.org/protocol/iFiction/\">\n"
      "  <story>\n"
      "    <identification>\n"
      "      <ifid>" +
      Escaped(ifid) + "</ifid>\n      <format>" + kFormat +
      "</format>\n"
      "    </identification>\n"
      "    <bibliographic>\n"
      "      <title>" +
      Escaped(result.baseName) + "</title>\n      <author>" + Escaped(b.author.empty() ? "Anonymous" : b.author) +
      "</author>\n      <language>en</language>\n";
  if (!b.firstPublished.empty()) xml += "      <firstpublished>" + Escaped(b.firstPublished) + "</firstpublished>\n";
  if (!b.genre.empty()) xml += "      <genre>" + Escaped(b.genre) + "</genre>\n";
  if (!b.blurb.empty()) {
    std::string description;
    for (const std::string& paragraph : b.blurb)
      description += (description.empty() ? "" : "<br/>") + Escaped(paragraph);
    xml += "      <description>" + description + "</description>\n";
  }
  xml += "    </bibliographic>\n";
  if (cover != nullptr) {
    xml += "    <cover>\n      <format>png</format>\n      <height>" + std::to_string(cover->height) +
           "</height>\n      <width>" + std::to_string(cover->width) + "</width>\n    </cover>\n";
  }
  xml += "  </story>\n</ifindex>\n";
  return xml;
}

std::string WriteRelease(const CompileResult& result, const std::optional<CoverImage>& cover,
                         const fs::path& web_player, const fs::path& given) {
  // "out/" is the folder out.
  fs::path directory = given.lexically_normal();
  if (directory.filename().empty()) directory = directory.parent_path();
  std::error_code ec;
  if (!directory.parent_path().empty()) fs::create_directories(directory.parent_path(), ec);
  if (fs::exists(directory, ec) && !MayReplace(directory, result.baseName)) {
    throw FormatError(directory.string(),
                      "is not empty and holds no release of " + result.baseName + ": nothing was written");
  }
  const fs::path staging = NewFolderBeside(directory, "new");
  try {
    WriteGameFiles(result, staging);
    const auto files = GameFiles(result, staging);
    std::string ifid = IfidOf(result, files);
    for (const std::string& file : WebPlayerFiles()) {
      if (file != "index.html") fs::copy_file(web_player / file, staging / file);
    }
    if (cover) WriteFile(staging / cover->path.filename(), cover->bytes);
    const CoverImage* art = cover ? &*cover : nullptr;
    WriteFile(staging / "index.html", GamePage(result, ifid, web_player, art, files, false));
    WriteFile(staging / (result.baseName + ".html"), GamePage(result, ifid, web_player, art, files, true));
    WriteFile(staging / (result.baseName + ".iFiction"), IFictionRecord(result, ifid, art));
    fs::permissions(staging, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                 fs::perms::others_read | fs::perms::others_exec);
    // The new release takes the old one's place whole.
    if (fs::exists(directory, ec)) {
      const fs::path old = NewFolderBeside(directory, "old");
      fs::remove(old);
      fs::rename(directory, old);
      fs::rename(staging, directory, ec);
      if (ec) {
        fs::rename(old, directory);
        throw fs::filesystem_error("rename", staging, directory, ec);
      }
      fs::remove_all(old, ec);
    } else {
      fs::rename(staging, directory);
    }
    return ifid;
  } catch (const fs::filesystem_error& e) {
    fs::remove_all(staging, ec);
    throw FormatError(directory.string(), std::string("cannot be written (") + e.code().message() + ")");
  } catch (...) {
    fs::remove_all(staging, ec);
    throw;
  }
}

}  // namespace yol::compiler
