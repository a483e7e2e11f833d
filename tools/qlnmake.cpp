// qlnmake GAME.qln [-o DIR] [-W...] [--test WALKTHROUGH] [--release DIR]:
// compiles a game source into the game's files, by default beside the
// source; prints the language's tables; plays a walkthrough against the
// compiled game; publishes it for the web and the archives.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "compiler/compiler.h"
#include "compiler/decompiler.h"
#include "compiler/folder_files.h"
#include "compiler/lexer.h"
#include "compiler/reference.h"
#include "compiler/release.h"
#include "compiler/suggest.h"
#include "compiler/walkthrough.h"
#include "format/compiled_game.h"
#include "format/format_error.h"
#include "text/control_bytes.h"
#include "text/file_names.h"

namespace {

constexpr const char* kUsage =
    "usage: qlnmake GAME.qln [-o DIR] [-Werror] [-Wno-NAME] [-Werror=NAME]\n"
    "                        [--test WALKTHROUGH [--player YOL] [--report-refusals]]\n"
    "       qlnmake GAME.qln [-W...] --release DIR\n"
    "       qlnmake GAME.qln --map\n"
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
    "  --test FILE       compile (into a directory of its own, or the DIR of -o), then\n"
    "                    play the walkthrough FILE through the player and check its\n"
    "                    expectations; exits 1 at the first that fails\n"
    "  --player YOL      the player to test with (default: yol beside qlnmake, or on PATH)\n"
    "  --report-refusals with --test, list the typed lines the player's parser refused\n"
    "  --release DIR     write the game's web page with the player (index.html), the page\n"
    "                    as one file (NAME.html) and its record (NAME.iFiction) into DIR\n"
    "  --map             compile, then print the map of the rooms as a Graphviz graph\n"
    "                    instead of writing the game's files\n"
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

// Writes to standard error and returns 2 for main to pass on, while --help prints the same text to
// standard output and returns 0.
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
              << Quoted(yol::compiler::WebPlayerPlaces(ProgramDir()).front().string())
              << "): build it with ./web.sh in YOL's source, or install YOL's package\n";
    return 1;
  }
  // The release takes the folder's place whole, so never a folder that
  // holds the source.
  const auto folder = [](const fs::path& path) {
    std::error_code ec;
    fs::path full = fs::weakly_canonical(fs::absolute(path), ec);
    return full.filename().empty() ? full.parent_path() : full;
  };
  const fs::path target = folder(directory);
  const fs::path source_dir = folder(fs::absolute(source_path).parent_path());
  if (std::mismatch(target.begin(), target.end(), source_dir.begin(), source_dir.end()).first == target.end()) {
    std::cerr << "qlnmake: " << Quoted(directory.string())
              << ": holds the game's source, and a release takes the folder's place: nothing was written\n";
    return 1;
  }
  std::optional<yol::compiler::CoverImage> cover;
  try {
    cover = yol::compiler::ReadCover(result, fs::path(source_path).parent_path());
  } catch (const yol::FormatError& e) {
    const auto at = result.bibliography.coverAt;
    std::cerr << Quoted(source_path + ":" + std::to_string(at.line) + ":" + std::to_string(at.column) +
                        ": error: the cover " + e.file() + " " + e.problem())
              << "\n";
    return 1;
  }
  const std::string ifid = yol::compiler::WriteRelease(result, cover, *web_player, directory);
  if (result.bibliography.ifid.empty()) {
    std::cerr << Quoted(source_path) << ": warning: the game has no ifid; this release's, " << ifid
              << ", is worked out from the compiled files and changes with them: add ifid \"" << ifid
              << "\" to keep it\n";
  }
  std::cout << result.baseName << ": released into " << Quoted(directory.string()) << " (index.html, "
            << result.baseName << ".html, " << result.baseName << ".iFiction; IFID " << ifid << ")\n";
  return 0;
}

// A signal that ends qlnmake during a test ends the player too, and the
// test's directory is removed before qlnmake goes.
volatile std::sig_atomic_t g_signal = 0;
volatile pid_t g_player = 0;

extern "C" void StopTheTest(int sig) {
  g_signal = sig;
  if (g_player > 0) kill(g_player, SIGTERM);
}

class StopOnSignals {
 public:
  StopOnSignals() {
    struct sigaction action {};
    action.sa_handler = StopTheTest;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no restart: a read in progress returns at once
    for (std::size_t k = 0; k < kSignals.size(); ++k) sigaction(kSignals[k], &action, &old_[k]);
  }
  ~StopOnSignals() {
    for (std::size_t k = 0; k < kSignals.size(); ++k) sigaction(kSignals[k], &old_[k], nullptr);
  }
  // Ends qlnmake as the signal it was sent would have, once its test is
  // cleaned up.
  static void Resend() {
    if (g_signal == 0) return;
    std::signal(g_signal, SIG_DFL);
    std::raise(g_signal);
  }

 private:
  static constexpr std::array<int, 3> kSignals = {SIGINT, SIGTERM, SIGHUP};
  std::array<struct sigaction, 3> old_{};
};

// Runs the player on the game with the input file as its standard input and
// hands the checker each line it writes, as it writes it. Gives the player's
// exit status, 127 when it could not be started, or -1 when it was stopped
// (the checker needed no more, or a signal came).
int RunPlayer(const std::string& player, const fs::path& game, const fs::path& input,
              yol::compiler::TranscriptChecker& checker) {
  int pipe_ends[2];
  if (pipe(pipe_ends) != 0) return 127;
  const pid_t pid = fork();
  if (pid < 0) {
    close(pipe_ends[0]);
    close(pipe_ends[1]);
    return 127;
  }
  if (pid == 0) {
    const int in = open(input.c_str(), O_RDONLY);
    if (in < 0 || dup2(in, 0) < 0 || dup2(pipe_ends[1], 1) < 0) _exit(127);
    close(pipe_ends[0]);
    close(pipe_ends[1]);
    const std::string game_arg = game.string();
    // No waits and no full-screen pauses, which would take a typed line as
    // their RETURN; the same random draws every run.
    const char* args[] = {player.c_str(), "--plain", "--no-delay", "--no-pause", "--seed", "1", game_arg.c_str(),
                          nullptr};
    execvp(player.c_str(), const_cast<char* const*>(args));
    _exit(127);
  }
  g_player = pid;
  close(pipe_ends[1]);
  std::string line;
  char buffer[65536];
  bool stopped = false;
  while (g_signal == 0) {
    const ssize_t n = read(pipe_ends[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    for (ssize_t k = 0; k < n; ++k) {
      if (buffer[k] != '\n') {
        line += buffer[k];
        continue;
      }
      if (!line.empty() && line.back() == '\r') line.pop_back();
      checker.Feed(line);
      line.clear();
    }
    if (checker.Failed()) {
      stopped = true;  // the first failure is the report: the rest is not needed
      kill(pid, SIGTERM);
      break;
    }
  }
  if (!line.empty() && !stopped) checker.Feed(line);
  close(pipe_ends[0]);
  if (g_signal != 0) kill(pid, SIGTERM);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  g_player = 0;
  if (stopped || g_signal != 0) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

// What a walkthrough of the game types before its first room, when its
// first lines do not: a RETURN after the introduction, then the answer to
// the instructions question.
std::string StartHint(const yol::compiler::CompileResult& result, const yol::compiler::WalkthroughChecks& w) {
  const bool intro = result.game.header.intro.HasText();
  const bool instructions = result.instructions.has_value();
  std::size_t k = 0;
  const auto typed = [&](std::size_t i) { return i < w.firstTyped.size() ? w.firstTyped[i] : std::string("?"); };
  bool fits = true;
  if (intro) fits = typed(k++).find_first_not_of(' ') == std::string::npos;
  if (instructions) {
    const std::string answer = yol::compiler::UpperAscii(typed(k));
    fits = fits && (answer.starts_with("Y") || answer.starts_with("N"));
  }
  if (fits || (!intro && !instructions)) return "";
  std::string hint = "qlnmake: hint: before its first room the game asks for ";
  if (intro) hint += "a RETURN after its introduction";
  if (intro && instructions) hint += " and then ";
  if (instructions) hint += "an answer to whether you want instructions";
  hint += ", so its walkthrough begins with ";
  hint += intro && instructions ? "\">\" and \"> N\"" : intro ? "\">\"" : "\"> N\"";
  return hint + "\n";
}

// Plays the walkthrough against the game written into `game_dir`, or into a
// directory of its own when that is empty, and reports.
int TestWalkthrough(const yol::compiler::CompileResult& result, const std::string& file, const std::string& player,
                    const fs::path& game_dir, bool report_refusals) {
  // Read twice: a file that cannot be read again (a pipe) is read into memory.
  std::error_code kind;
  std::unique_ptr<std::istream> stream;
  if (fs::is_regular_file(file, kind)) {
    stream = std::make_unique<std::ifstream>(file, std::ios::binary);
  } else {
    stream = std::make_unique<std::istringstream>(yol::ReadWholeFile(file));
  }
  std::istream& in = *stream;
  if (!in) throw yol::FormatError(file, "cannot be read");
  std::string dir_template = (fs::temp_directory_path() / "qlnmake-test-XXXXXX").string();
  if (mkdtemp(dir_template.data()) == nullptr) {
    std::cerr << "qlnmake: cannot make a directory for the test\n";
    return 1;
  }
  const fs::path dir(dir_template);
  const StopOnSignals stop;
  int code = 1;
  try {
    const fs::path games = game_dir.empty() ? dir : game_dir;
    yol::compiler::WriteGameFiles(result, games);
    // The typed lines are the player's input, written as the file is read;
    // the expected answers are read again as the transcript comes.
    std::ofstream input(dir / "input", std::ios::binary);
    const auto checks = yol::compiler::ScanWalkthrough(in, input);
    input.close();
    if (!input || in.bad()) throw yol::FormatError((dir / "input").string(), "cannot be written");
    in.clear();
    in.seekg(0);
    yol::compiler::WalkthroughReader steps(in, checks.marked);
    const std::string yol = PlayerPath(player);
    yol::compiler::TranscriptChecker checker(steps, checks, file);
    const int status = checker.Failed() ? -1 : RunPlayer(yol, games / result.baseName, dir / "input", checker);
    if (g_signal != 0) {
      std::cerr << "qlnmake: the test was stopped\n";
    } else if (status > 0) {
      std::cout << Quoted(file + ": the player (" + yol + ") " +
                          (status == 127 ? "could not be started" : "ended with exit code " + std::to_string(status)) +
                          "\n");
    } else {
      const auto verdict = checker.Finish();
      if (report_refusals) {
        for (const auto& refusal : checker.Refusals()) std::cout << Quoted(refusal) << '\n';
      }
      std::cout << Quoted(verdict.report);
      if (!verdict.passed) std::cout << StartHint(result, checks);
      code = verdict.passed ? 0 : 1;
    }
  } catch (...) {
    std::error_code ec;
    fs::remove_all(dir, ec);
    throw;
  }
  std::error_code ec;
  fs::remove_all(dir, ec);
  StopOnSignals::Resend();
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  std::string source_path;
  std::string output;
  std::string walkthrough;
  std::string player;
  yol::compiler::WarningSettings warnings;
  bool map = false;
  bool report_refusals = false;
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
    } else if (arg == "--report-refusals") {
      report_refusals = true;
    } else if (arg == "--map") {
      map = true;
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
  if (map && (!output.empty() || !walkthrough.empty() || !release.empty())) {
    std::cerr << "qlnmake: --map writes the map alone; it takes no -o, --test or --release\n";
    return Usage();
  }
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
    if (map) {
      std::cout << yol::compiler::RoomMap(result.game, result.baseName);
      return 0;
    }
    if (!walkthrough.empty()) {
      return TestWalkthrough(result, walkthrough, player, output, report_refusals);
    }
    if (!release.empty()) return Release(result, source_path, release);
    const fs::path dir = output.empty() ? fs::path(source_path).parent_path() : fs::path(output);
    yol::compiler::WriteGameFiles(result, yol::DirectoryOrCurrent(dir));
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
