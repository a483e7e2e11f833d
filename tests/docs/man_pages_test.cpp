// The manual pages in docs/: each renders without a warning, and its OPTIONS
// section lists exactly the options that the program's --help prints, read
// from the programs themselves so that a page cannot drift from them.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include "support/files.h"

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

struct Output {
  int status = -1;
  std::string text;  // standard output and standard error together
};

Output RunShell(const std::string& command) {
  Output out;
  FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return out;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.text.append(buffer, n);
  const int status = ::pclose(pipe);
  out.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return out;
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
    const fs::path program = fs::path(YOL_BINARY).parent_path() / page.program;
    const Output help = RunShell("'" + program.string() + "' --help");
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
    const fs::path program = fs::path(YOL_BINARY).parent_path() / page.program;
    const Output version = RunShell("'" + program.string() + "' --version");
    ASSERT_EQ(version.status, 0) << version.text;
    const std::string number = version.text.substr(version.text.find(' ') + 1, version.text.find('\n') -
                                                                                   version.text.find(' ') - 1);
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
      const Output out = RunShell(check);
      EXPECT_EQ(out.status, 0) << check;
      EXPECT_EQ(out.text, "") << check;
    }
  }
}

}  // namespace
}  // namespace yol::testing
