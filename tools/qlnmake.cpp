// qlnmake GAME.qln [-o DIR] [-W...] [--test WALKTHROUGH] [--release DIR]:
// compiles a game source into the game's files, by default beside the
// source; prints the language's tables; plays a walkthrough against the
// compiled game; publishes it for the web and the archives.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "compiler/compiler.h"
#include "compiler/reference.h"
#include "compiler/release.h"
#include "compiler/suggest.h"
#include "compiler/walkthrough.h"
#include "format/compiled_game.h"
#include "format/format_error.h"
#include "text/control_bytes.h"

namespace {

constexpr const char* kUsage =
    "usage: qlnmake GAME.qln [-o DIR] [-Werror] [-Wno-NAME] [-Werror=NAME]\n"
    "                        [--test WALKTHROUGH [--player YOL]]\n"
    "       qlnmake GAME.qln [-W...] --release DIR\n"
    "       qlnmake --tokens | --verbs | --fields | --warnings | --help | --version\n"
    "\n"
    "Compiles a game source into the game's files (NAME.DA1 to NAME.DA5, NAME.D$$,\n"
    "and NAME.TTL and NAME.INS when the source has a title and instructions).\n"
    "Errors and warnings are written as file:line:column: error: message (or\n"
    "warning: message [-WNAME]) with the source line and a caret under the column;\n"
    "with errors nothing is written. GAME without .qln finds GAME.qln.\n"
    "\n"
    "  -o DIR            write the game's files into DIR (default: the source's directory)\n"
    "  -Werror           treat warnings as errors\n"
    "  -Wno-NAME         turn the warning NAME off (qlnmake --warnings lists them)\n"
    "  -Werror=NAME      treat the warning NAME as an error\n"
    "  --test FILE       compile, then play the walkthrough FILE through the player\n"
    "                    and check its expectations; exits 1 at the first that fails\n"
    "  --player YOL      the player to test with (default: yol beside qlnmake, or on PATH)\n"
    "  --release DIR     write the game's web page with the player (index.html), the page\n"
    "                    as one file (NAME.html) and its record (NAME.iFiction) into DIR\n"
    "  --tokens          print the conditions and actions with their values\n"
    "  --verbs           print the built-in verbs and the words that stand for them\n"
    "  --fields          print the fields of rooms, nouns and creatures\n"
    "  --warnings        print the warnings with their names\n"
    "  -h, --help        print this help\n"
    "  --version         print the version\n";

// Lines that quote a source, a walkthrough or a game's answers, with their
// control characters quoted and their line ends kept.
std::string Quoted(std::string_view text) {
  std::string out;
  for (std::size_t end = text.find('\n'); end != std::string_view::npos; end = text.find('\n')) {
    out += yol::QuoteControlBytes(text.substr(0, end)) + '\n';
    text.remove_prefix(end + 1);
  }
  return out + yol::QuoteControlBytes(text);
}

int Usage() {
  std::cerr << kUsage;
  return 2;
}

namespace fs = std::filesystem;

// The directory this program lies in; empty when it cannot be told.
fs::path ProgramDir() {
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : self.parent_path();
}

// The player: the one given, else yol beside this program, else yol on PATH.
std::string PlayerPath(const std::string& given) {
  if (!given.empty()) return given;
  std::error_code ec;
  const fs::path dir = ProgramDir();
  if (!dir.empty() && fs::exists(dir / "yol", ec)) return (dir / "yol").string();
  return "yol";
}

// Publishes the game into the directory, with the web player beside this
// program (installed, or the build tree's).
int Release(const yol::compiler::CompileResult& result, const std::string& source_path, const fs::path& directory) {
  const auto web_player = yol::compiler::FindWebPlayer(ProgramDir());
  if (!web_player) {
    std::cerr << "qlnmake: --release needs the web player, which is not beside qlnmake (in "
              << yol::compiler::WebPlayerPlaces(ProgramDir()).front().string()
              << "): build it with ./web.sh in YOL's source, or install YOL's package\n";
    return 1;
  }
  std::optional<yol::compiler::CoverImage> cover;
  try {
    cover = yol::compiler::ReadCover(result, fs::path(source_path).parent_path());
  } catch (const yol::FormatError& e) {
    const auto at = result.bibliography.coverAt;
    std::cerr << source_path << ":" << at.line << ":" << at.column << ": the cover " << e.file() << " "
              << e.problem() << "\n";
    return 1;
  }
  const std::string ifid = yol::compiler::WriteRelease(result, cover, *web_player, directory);
  if (result.bibliography.ifid.empty()) {
    std::cerr << source_path << ": warning: the game has no ifid; this release's, " << ifid
              << ", is worked out from the compiled files and changes with them: add ifid \"" << ifid
              << "\" to keep it\n";
  }
  std::cout << result.baseName << ": released into " << directory.string() << " (index.html, " << result.baseName
            << ".html, " << result.baseName << ".iFiction; IFID " << ifid << ")\n";
  return 0;
}

// Runs the player on the game with the input file as its standard input and
// its output into the output file; gives its exit status, or -1 when it
// could not be started.
int RunPlayer(const std::string& player, const fs::path& game, const fs::path& input, const fs::path& output) {
  const pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    const int in = open(input.c_str(), O_RDONLY);
    const int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (in < 0 || out < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0) _exit(127);
    const std::string game_arg = game.string();
    // No waits and no full-screen pauses, which would take a typed line as
    // their RETURN; the same random draws every run.
    const char* args[] = {player.c_str(), "--plain", "--no-delay", "--no-pause", "--seed", "1", game_arg.c_str(),
                          nullptr};
    execvp(player.c_str(), const_cast<char* const*>(args));
    _exit(127);
  }
  int status = 0;
  if (waitpid(pid, &status, 0) < 0) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

// Compiles into a directory of its own, plays the walkthrough and reports.
int TestWalkthrough(const yol::compiler::CompileResult& result, const std::string& file, const std::string& player) {
  const auto walkthrough = yol::compiler::ParseWalkthrough(yol::ReadWholeFile(file));
  std::string dir_template = (fs::temp_directory_path() / "qlnmake-test-XXXXXX").string();
  if (mkdtemp(dir_template.data()) == nullptr) {
    std::cerr << "qlnmake: cannot make a directory for the test\n";
    return 1;
  }
  const fs::path dir(dir_template);
  int code = 1;
  try {
    yol::compiler::WriteGameFiles(result, dir);
    {
      const std::string input = walkthrough.Input();
      std::FILE* f = std::fopen((dir / "input").c_str(), "wb");
      if (f == nullptr || std::fwrite(input.data(), 1, input.size(), f) != input.size()) {
        throw yol::FormatError((dir / "input").string(), "cannot be written");
      }
      std::fclose(f);
    }
    const std::string yol = PlayerPath(player);
    const int status = RunPlayer(yol, dir / result.baseName, dir / "input", dir / "output");
    const std::string transcript = yol::ReadWholeFile(dir / "output");
    if (status != 0) {
      std::cout << Quoted(file + ": the player (" + yol + ") " +
                          (status == 127 ? "could not be started" : "ended with exit code " + std::to_string(status)) +
                          "\n");
    } else {
      const auto verdict = yol::compiler::CheckTranscript(walkthrough, transcript, file);
      std::cout << Quoted(verdict.report);
      code = verdict.passed ? 0 : 1;
    }
  } catch (...) {
    std::error_code ec;
    fs::remove_all(dir, ec);
    throw;
  }
  std::error_code ec;
  fs::remove_all(dir, ec);
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  std::string source_path;
  std::string output;
  std::string walkthrough;
  std::string player;
  yol::compiler::WarningSettings warnings;
  std::string release;
  for (int k = 1; k < argc; ++k) {
    const std::string arg = argv[k];
    const bool has_value = k + 1 < argc;
    if (arg == "-h" || arg == "--help") {
      std::cout << kUsage;
      return 0;
    } else if (arg == "--version") {
      std::cout << "qlnmake " YOL_VERSION "\n";
      return 0;
    } else if (arg == "--tokens" || arg == "--verbs" || arg == "--fields" || arg == "--warnings") {
      std::cout << (arg == "--tokens"   ? yol::compiler::TokenReference()
                    : arg == "--verbs"  ? yol::compiler::VerbReference()
                    : arg == "--fields" ? yol::compiler::FieldReference()
                                        : yol::compiler::WarningReference());
      return 0;
    } else if (arg == "-o" && has_value) {
      output = argv[++k];
    } else if (arg == "--test" && has_value) {
      walkthrough = argv[++k];
    } else if (arg == "--release" && has_value) {
      release = argv[++k];
    } else if (arg == "--player" && has_value) {
      player = argv[++k];
    } else if (arg == "-Werror") {
      warnings.allErrors = true;
    } else if (arg.starts_with("-Wno-") || arg.starts_with("-Werror=")) {
      const bool off = arg.starts_with("-Wno-");
      const std::string name = arg.substr(off ? 5 : 8);
      if (!yol::compiler::IsWarningName(name)) {
        std::vector<std::string> names;
        for (const auto& w : yol::compiler::WarningDocs()) names.emplace_back(w.name);
        std::cerr << "qlnmake: there is no warning \"" << Quoted(name) << "\""
                  << yol::compiler::SuggestionText(yol::compiler::Nearest(name, names))
                  << "; qlnmake --warnings lists them\n";
        return 2;
      }
      (off ? warnings.off : warnings.errors).insert(name);
    } else if (source_path.empty() && !arg.empty() && arg[0] != '-') {
      source_path = arg;
    } else {
      std::cerr << "qlnmake: unknown or incomplete option \"" << Quoted(arg) << "\"\n";
      return Usage();
    }
  }
  if (source_path.empty()) return Usage();
  if (!release.empty() && (!output.empty() || !walkthrough.empty())) {
    std::cerr << "qlnmake: --release writes a folder of its own; it takes no -o or --test\n";
    return Usage();
  }
  // The player's hint for a game that is not compiled reads QLNMAKE MIRETON:
  // a name without an extension means NAME.qln, whatever its case.
  if (!fs::exists(source_path) && !fs::path(source_path).has_extension()) {
    const fs::path path(source_path);
    if (auto found = yol::FindFileIgnoringCase(path.parent_path(), path.filename().string() + ".qln")) {
      source_path = found->string();
    }
  }
  std::error_code ec;
  if (fs::is_directory(source_path, ec)) {
    std::cerr << "qlnmake: " << Quoted(source_path) << ": is a directory, not a game source\n";
    return 1;
  }
  try {
    const std::string source = yol::ReadWholeFile(source_path);
    const auto result = yol::compiler::CompileSource(source, fs::path(source_path).stem().string());
    const auto report = result.diagnostics.Render(source_path, source, warnings);
    std::cerr << report.text;
    if (!result.Ok()) return 1;
    if (report.errors > 0) {
      std::cerr << (warnings.allErrors ? "qlnmake: warnings are errors (-Werror): nothing was written\n"
                                       : "qlnmake: warnings made errors (-Werror=NAME): nothing was written\n");
      return 1;
    }
    if (!walkthrough.empty()) {
      return TestWalkthrough(result, walkthrough, player);
    }
    if (!release.empty()) return Release(result, source_path, release);
    const fs::path dir = output.empty() ? fs::path(source_path).parent_path() : fs::path(output);
    yol::compiler::WriteGameFiles(result, dir.empty() ? fs::path(".") : dir);
    std::cout << yol::compiler::Summary(result) << '\n';
  } catch (const yol::FormatError& e) {
    std::cerr << "qlnmake: " << Quoted(e.what()) << '\n';
    return 1;
  } catch (const std::exception& e) {  // a file system that fails under us
    std::cerr << "qlnmake: " << Quoted(source_path + ": " + e.what()) << '\n';
    return 1;
  }
  return 0;
}
