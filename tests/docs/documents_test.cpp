// The documents as a reader meets them. The manual pages in docs/: each
// renders without a warning, and its OPTIONS section lists exactly the
// options that the program's --help prints, read from the programs
// themselves so that a page cannot drift from them. The README and the pages
// of docs/: the options they give the programs are the programs' own, their
// links lead somewhere, and the tiny game they teach with wins.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/shell.h"
#include "support/test_game.h"

namespace yol::testing {
namespace {

namespace fs = std::filesystem;

struct Page {
  const char* program;
  const char* source;  // in docs/
};

const Page kPages[] = {
    {"yol", "yol.6"},
    {"qlnmake", "qlnmake.1"},
    {"qlndump", "qlndump.1"},
};

fs::path PagePath(const Page& page) { return fs::path(YOL_SOURCE_DIR) / "docs" / page.source; }

// The page's program run with one option (--help, --version).
ShellRun RunProgram(const Page& page, const std::string& option) {
  return RunShell("'" + (fs::path(YOL_BINARY).parent_path() / page.program).string() + "' " + option);
}

// The words of a text that name options: those beginning with "-" or "/",
// without a comma after them.
void AddOptionWords(const std::string& text, std::set<std::string>& options) {
  std::istringstream words(text);
  for (std::string word; words >> word;) {
    if (word.ends_with(",")) word.pop_back();
    if (word.size() > 1 && (word[0] == '-' || word[0] == '/')) options.insert(word);
  }
}

// The options --help lists: in each line indented by two blanks that
// starts with "-" or "/", the option column up to the next two blanks
// ("-o DIR", "-h, --help").
std::set<std::string> HelpOptions(const std::string& help) {
  std::set<std::string> options;
  std::istringstream lines(help);
  for (std::string line; std::getline(lines, line);) {
    if (line.size() < 3 || line.compare(0, 2, "  ") != 0 || (line[2] != '-' && line[2] != '/')) continue;
    AddOptionWords(line.substr(2, line.find("  ", 2) - 2), options);
  }
  return options;
}

// The options the page's OPTIONS section tags: the line after each .TP,
// with the page's \- read as - and its quotes dropped.
std::set<std::string> PageOptions(const std::string& source) {
  std::set<std::string> options;
  std::istringstream lines(source);
  bool in_options = false;
  bool tag_next = false;
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with(".SH")) {
      in_options = line == ".SH OPTIONS";
      continue;
    }
    if (!in_options) continue;
    if (line == ".TP") {
      tag_next = true;
      continue;
    }
    if (!tag_next) continue;
    tag_next = false;
    for (std::size_t at; (at = line.find("\\-")) != std::string::npos;) line.erase(at, 1);
    std::erase(line, '"');
    AddOptionWords(line.substr(line.find(' ') + 1), options);
  }
  return options;
}

TEST(ManPages, ListExactlyTheOptionsOfHelp) {
  for (const Page& page : kPages) {
    SCOPED_TRACE(page.source);
    const ShellRun help = RunProgram(page, "--help");
    ASSERT_EQ(help.status, 0) << help.text;
    const std::set<std::string> from_help = HelpOptions(help.text);
    EXPECT_TRUE(from_help.contains("--help")) << help.text;
    EXPECT_EQ(PageOptions(ReadBytes(PagePath(page))), from_help)
        << "the OPTIONS section of docs/" << page.source << " (one .TP entry an option) and " << page.program
        << " --help differ; --help prints:\n"
        << help.text;
  }
}

// The page's title line names the version the program reports.
TEST(ManPages, NameTheProgramsVersion) {
  for (const Page& page : kPages) {
    SCOPED_TRACE(page.source);
    const ShellRun version = RunProgram(page, "--version");
    ASSERT_EQ(version.status, 0) << version.text;
    const std::string number =
        version.text.substr(version.text.find(' ') + 1, version.text.find('\n') - version.text.find(' ') - 1);
    const std::string source = "\n" + ReadBytes(PagePath(page));
    const std::size_t title = source.find("\n.TH ");
    ASSERT_NE(title, std::string::npos);
    const std::string title_line = source.substr(title + 1, source.find('\n', title + 1) - title - 1);
    EXPECT_NE(title_line.find("\"YOL " + number + "\""), std::string::npos) << title_line;
  }
}

TEST(ManPages, RenderWithoutWarnings) {
  for (const Page& page : kPages) {
    SCOPED_TRACE(page.source);
    const std::string path = "'" + PagePath(page).string() + "'";
    ASSERT_TRUE(fs::is_regular_file(PagePath(page)));
    for (const std::string& check : {"mandoc -T lint -W warning " + path, "groff -ww -z -t -man " + path}) {
      const ShellRun out = RunShell(check);
      EXPECT_EQ(out.status, 0) << check;
      EXPECT_EQ(out.text, "") << check;
    }
  }
}

// The README and every docs/*.md page.
std::vector<fs::path> Documents() {
  std::vector<fs::path> documents = {fs::path(YOL_SOURCE_DIR) / "README.md"};
  for (const auto& entry : fs::directory_iterator(fs::path(YOL_SOURCE_DIR) / "docs")) {
    if (entry.path().extension() == ".md") documents.push_back(entry.path());
  }
  std::sort(documents.begin(), documents.end());
  return documents;
}

// The pieces of a document written as commands: its code spans and the
// lines of its indented code blocks.
std::vector<std::string> CodePieces(const std::string& text) {
  std::vector<std::string> pieces;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("    ")) {
      pieces.push_back(line);
      continue;
    }
    for (std::size_t open = line.find('`'); open != std::string::npos;) {
      const std::size_t after = line.find_first_not_of('`', open);
      if (after == std::string::npos) break;
      const std::size_t ticks = after - open;
      const std::size_t close = line.find(std::string(ticks, '`'), open + ticks);
      if (close == std::string::npos) break;
      pieces.push_back(line.substr(open + ticks, close - open - ticks));
      open = line.find('`', close + ticks);
    }
  }
  return pieces;
}

// Every option a document gives one of the programs, in a command
// (`build/qlnmake GAME.qln --test FILE`) or named by itself (`--no-pause`),
// is one the program's --help lists; a word that names an option by itself
// is the option of one of them, or of the other tools the documents name
// (cmake's install prefix, the benchmarks' and the fuzzers' options).
TEST(Documents, GiveTheProgramsOnlyTheirOwnOptions) {
  std::map<std::string, std::set<std::string>> options;
  std::set<std::string> any = {"--prefix", "-DCPACK_PACKAGE_CONTACT", "--benchmark_filter", "--benchmark_repetitions",
                               "-max_len"};
  for (const Page& page : kPages) {
    const ShellRun help = RunProgram(page, "--help");
    ASSERT_EQ(help.status, 0) << help.text;
    for (std::string option : HelpOptions(help.text)) {
      any.insert(option);
      options[page.program].insert(option);
    }
  }
  for (const fs::path& document : Documents()) {
    for (const std::string& piece : CodePieces(ReadBytes(document))) {
      std::istringstream words(piece);
      std::vector<std::string> all;
      for (std::string word; words >> word;) all.push_back(word);
      // A word of dashes and then a letter (not a number, not a rule of dashes).
      const std::size_t letter = all.empty() ? 0 : all[0].find_first_not_of('-');
      if (letter > 0 && letter <= 2 && letter < all[0].size() && std::isalpha(all[0][letter]) != 0) {
        const std::string option = all[0].substr(0, all[0].find('='));
        EXPECT_TRUE(any.contains(option)) << document.filename() << ": `" << piece << "`";
      }
      const std::set<std::string>* program = nullptr;
      for (const std::string& word : all) {
        if (word == "|" || word == "&&" || word == ";" || word == ">" || word.starts_with(")")) program = nullptr;
        if (const auto found = options.find(fs::path(word).filename().string()); found != options.end()) {
          program = &found->second;
        } else if (program != nullptr && word.starts_with("-")) {
          EXPECT_TRUE(program->contains(word)) << document.filename() << ": " << word << " in `" << piece << "`";
        }
      }
    }
  }
}

// Every link from one document to another names a file that is there.
TEST(Documents, LinkOnlyToFilesThatExist) {
  for (const fs::path& document : Documents()) {
    const std::string text = ReadBytes(document);
    for (std::size_t at = text.find("]("); at != std::string::npos; at = text.find("](", at + 2)) {
      const std::string target = text.substr(at + 2, text.find(')', at) - at - 2);
      if (target.find("://") != std::string::npos || target.starts_with("#")) continue;
      EXPECT_TRUE(fs::exists(document.parent_path() / target.substr(0, target.find('#'))))
          << document.filename() << " links to " << target;
    }
  }
}

// The indented block of a document whose first line is `first`, without its
// indent.
std::string Block(const fs::path& document, const std::string& first) {
  std::istringstream lines(ReadBytes(document));
  std::string block;
  bool in = false;
  for (std::string line; std::getline(lines, line);) {
    if (line == "    " + first) in = true;
    if (in && !line.empty() && !line.starts_with("    ")) break;
    if (in) block += (line.empty() ? "" : line.substr(4)) + "\n";
  }
  return block;
}

// The tiny game that writing-games.md teaches with compiles, and wins with
// the walkthrough that LANGUAGE.md shows for it.
TEST(Documents, TheirTinyGameWinsWithTheirWalkthrough) {
  const fs::path docs = fs::path(YOL_SOURCE_DIR) / "docs";
  const std::string game =
      Block(docs / "writing-games.md", "# LANTERN: find the lantern and carry it out of the mill.");
  const std::string walkthrough = Block(docs / "LANGUAGE.md", "# LANTERN, the tiny game of writing-games.md, won.");
  ASSERT_NE(game.find("game LANTERN"), std::string::npos) << game;
  ASSERT_NE(walkthrough.find("# won"), std::string::npos) << walkthrough;
  const TempDir temp;
  const fs::path& dir = temp.path();
  WriteBytes(dir / "lantern.qln", game);
  WriteBytes(dir / "lantern.test", walkthrough);
  const fs::path bin = fs::path(YOL_BINARY).parent_path();
  const ShellRun run = RunShell("cd '" + dir.string() + "' && '" + (bin / "qlnmake").string() +
                                "' lantern.qln --test lantern.test --player '" + YOL_BINARY + "'");
  EXPECT_EQ(run.status, 0) << run.text;
}

}  // namespace
}  // namespace yol::testing
