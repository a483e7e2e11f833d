// yol: plays a compiled Quillorn game in the terminal, on a plain pipe, or
// for a program through the JSON protocol or the RemGlk protocol.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "control/session.h"
#include "frontends/curses/curses_terminal.h"
#include "frontends/json/protocol.h"
#include "frontends/json/stdio_port.h"
#include "frontends/plain/plain_terminal.h"
#include "frontends/posix/command_line.h"
#include "frontends/posix/posix_disk.h"
#include "frontends/posix/system_services.h"
#include "frontends/remglk/remglk_terminal.h"
#include "platform/null_services.h"
#include "platform/terminal.h"
#include "text/control_bytes.h"

// The installed games folder, relative to the folder that holds the program.
#ifndef YOL_GAMES_BESIDE_PROGRAM
#define YOL_GAMES_BESIDE_PROGRAM "../share/yol/games"
#endif

namespace {

// Writes the text to standard output or error. Through stdio, not the C++
// streams: a program that includes no stream sets up no stream objects and
// their locales at start-up.
void Say(std::FILE* to, const std::string& text) { std::fwrite(text.data(), 1, text.size(), to); }

// The installed games folder of this copy of the program, found from where
// the program itself lies, so that a relocated or unpacked install finds its
// own games; nothing when the program cannot tell where it lies. Asked only
// for a game that is not where it was named: where the program lies is a
// costly question to ask at every start.
std::vector<std::filesystem::path> InstalledGamesFolders() {
  std::error_code ec;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec || !program.is_absolute()) return {};
  return {(program.parent_path() / YOL_GAMES_BESIDE_PROGRAM).lexically_normal()};
}

// Plays the session; its reasons for stopping go to standard error once the
// console has been given back.
int Report(const yol::Ending& ending) {
  Say(stderr, ending.reason);
  return ending.exitCode;
}

// Plays through the protocol for programs on standard input and output.
int RunJson(const yol::CommandLine& options) {
  // A client that goes away ends the game as the end of its input does.
  std::signal(SIGPIPE, SIG_IGN);
  yol::json::StdioPort port(STDIN_FILENO, STDOUT_FILENO);
  yol::json::JsonTerminal terminal(port);
  yol::SystemClock system_clock(options.game.noDelay);
  yol::json::JsonClock clock(terminal, system_clock);
  yol::json::JsonSpeaker speaker(terminal, clock);
  yol::PosixDisk disk;
  yol::FilePrinter printer;
  yol::Session session({terminal, printer, clock, speaker, disk}, options.game);

  terminal.Hello(options.game.words, YOL_VERSION);
  const yol::Ending ending = session.Play();
  // The end's message is why a game could not be played; what a game that
  // was played noted on the way is for standard error only.
  terminal.End(ending.exitCode, ending.exitCode == 0 ? std::string() : ending.reason);
  return Report(ending);
}

// Plays for a client of the RemGlk protocol on standard input and output;
// a tone is not heard (the protocol has no sound).
int RunRemglk(const yol::CommandLine& options) {
  std::signal(SIGPIPE, SIG_IGN);
  yol::json::StdioPort port(STDIN_FILENO, STDOUT_FILENO);
  yol::remglk::RemglkTerminal terminal(port, stderr);
  yol::SystemClock system_clock(options.game.noDelay);
  yol::remglk::RemglkClock clock(terminal, system_clock, options.game.noDelay);
  yol::NoSpeaker speaker;
  yol::PosixDisk disk;
  yol::FilePrinter printer;
  yol::Session session({terminal, printer, clock, speaker, disk}, options.game);
  const yol::Ending ending = session.Play();
  terminal.End(ending.exitCode, ending.reason);
  return Report(ending);
}

// The command history's file, $XDG_STATE_HOME/yol/history (by default
// ~/.local/state/yol/history), its folders made as needed; nothing when
// there is no such place.
std::optional<std::filesystem::path> HistoryFile() {
  std::filesystem::path state;
  if (const char* xdg = std::getenv("XDG_STATE_HOME"); xdg != nullptr && xdg[0] == '/') {
    state = xdg;
  } else if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') {
    state = std::filesystem::path(home) / ".local" / "state";
  } else {
    return std::nullopt;
  }
  const std::filesystem::path folder = state / "yol";
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) return std::nullopt;
  return folder / "history";
}

// Plays on the console chosen for this run; every way out of the game comes
// back here, so that the console is given back before anything else is said.
int Run(yol::CommandLine options) {
  std::unique_ptr<yol::CursesTerminal> full_screen;
  if (!options.plain && ::isatty(STDIN_FILENO) != 0 && ::isatty(STDOUT_FILENO) != 0) {
    full_screen = yol::CursesTerminal::Open();
    if (!full_screen) {
      const char* type = std::getenv("TERM");
      Say(stderr, "yol: the full-screen console cannot run on this terminal (" +
                      (type != nullptr && type[0] != '\0' ? "TERM=" + yol::QuoteControlBytes(type)
                                                          : std::string("TERM is not set")) +
                      "); playing in the plain console\n");
    }
  }
  std::unique_ptr<yol::PlainTerminal> plain;
  if (!full_screen) {
    plain = std::make_unique<yol::PlainTerminal>(STDIN_FILENO, STDOUT_FILENO);
    plain->WriteStatusLines(options.statusLine);
  }
  yol::Terminal& terminal = full_screen ? static_cast<yol::Terminal&>(*full_screen) : *plain;
  // A person at the full screen keeps the commands typed for the next game.
  if (full_screen && !options.noHistory) options.game.history = HistoryFile();

  yol::SystemClock clock(options.game.noDelay);
  yol::SilentSpeaker silent(clock);
  std::unique_ptr<yol::BellSpeaker> bell;
  if (full_screen) bell = std::make_unique<yol::BellSpeaker>(*full_screen, clock);

  yol::PosixDisk disk;
  yol::FilePrinter printer;
  yol::Speaker& speaker = bell ? static_cast<yol::Speaker&>(*bell) : silent;
  yol::Session session({terminal, printer, clock, speaker, disk}, options.game);

  const yol::Ending ending = session.Play();
  terminal.Flush();
  if (full_screen) full_screen->Close();
  return Report(ending);
}

// Standard input, output or error closed at start-up would be taken by the
// next file opened (the game's description file read as typed keys, say):
// each closed one is opened on /dev/null before anything else is opened.
void OpenClosedStandardDescriptors() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) >= 0 || errno != EBADF) continue;
    const int null_fd = ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
    // The lowest free descriptor is the closed one; anything else is a
    // system without /dev/null, where nothing better can be done.
    if (null_fd >= 0 && null_fd != fd) ::close(null_fd);
  }
}

}  // namespace

int main(int argc, char** argv) {
  OpenClosedStandardDescriptors();
  // A file-size limit makes a save or the printer copy fail with its reason
  // ("File too large") rather than end the game in progress.
  std::signal(SIGXFSZ, SIG_IGN);
  const std::vector<std::string> args(argv + 1, argv + argc);
  yol::CommandLineResult parsed = yol::ParseCommandLine(args);
  if (!parsed.error.empty()) {
    Say(stderr, "yol: " + yol::QuoteControlBytes(parsed.error) + '\n' + yol::CommandLineHelp());
    return 2;
  }
  yol::CommandLine& options = parsed.line;
  options.game.installedGames = InstalledGamesFolders;
  if (options.help) {
    Say(stdout, yol::CommandLineHelp());
    return 0;
  }
  if (options.version) {
    Say(stdout, "yol " YOL_VERSION "\n");
    return 0;
  }
  if (options.json) return RunJson(options);
  return options.remglk ? RunRemglk(options) : Run(options);
}
