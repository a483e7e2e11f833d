// The player in the browser: the page calls main() with the same command
// line as the native player (options, then the game's name in the browser's
// file system) after it has put the game's files there.
#include <emscripten.h>

#include <iostream>
#include <string>
#include <vector>

#include "control/session.h"
#include "frontends/json/protocol.h"
#include "frontends/posix/command_line.h"
#include "frontends/posix/system_services.h"
#include "frontends/web/web_platform.h"
#include "frontends/web/web_port.h"

namespace {

// Tells the page that the game is over, with the program's exit code.
EM_JS(void, HostEnded, (int code), { Module.yolHost.ended(code); });
// Tells the page whether its autosave was stored.
EM_JS(void, HostAutosaved, (int stored), { Module.yolHost.autosaved(stored !== 0); });

int Run(std::vector<std::string> args) {
  // The page's own words, first: --autosave PATH, where the game's state is
  // kept when the page asks, and --resume to continue from it.
  std::string autosave;
  bool resume = false;
  while (!args.empty() && (args[0] == "--resume" || (args[0] == "--autosave" && args.size() >= 2))) {
    if (args[0] == "--resume") {
      resume = true;
      args.erase(args.begin());
    } else {
      autosave = args[1];
      args.erase(args.begin(), args.begin() + 2);
    }
  }
  const yol::CommandLineResult parsed = yol::ParseCommandLine(args);
  if (!parsed.error.empty()) {
    std::cerr << "yol: " << parsed.error << '\n';
    return 2;
  }
  const yol::CommandLine& options = parsed.line;

  // The page's screen, or with --json the protocol's events for a program
  // in the page.
  yol::WebTerminal screen;
  yol::WebClock page_clock(options.game.noDelay);
  yol::WebSpeaker page_speaker(page_clock);
  yol::WebPort port;
  yol::json::JsonTerminal events(port);
  yol::json::JsonClock events_clock(events, page_clock);
  yol::json::JsonSpeaker events_speaker(events, events_clock);
  yol::Terminal& terminal = options.json ? static_cast<yol::Terminal&>(events) : screen;
  yol::Clock& clock = options.json ? static_cast<yol::Clock&>(events_clock) : page_clock;
  yol::Speaker& speaker = options.json ? static_cast<yol::Speaker&>(events_speaker) : page_speaker;
  yol::WebDisk disk;
  // SCRIPT appends to NAME.PRN in the game's directory, which the page
  // offers for download.
  yol::FilePrinter printer;
  yol::Session session({terminal, printer, clock, speaker, disk}, options.game);

  // The page asks for the game's state while the game waits for a key,
  // which is when the state is whole; nothing is kept before the game is
  // loaded.
  if (!autosave.empty()) {
    screen.onAutosave = [&session, &disk, &autosave]() {
      const std::optional<std::string> state = session.SavedState();
      if (!state) return;
      std::string reason;
      HostAutosaved(disk.ReplaceFile(autosave, *state, reason) ? 1 : 0);
    };
  }
  if (options.json) events.Hello(options.game.words, YOL_VERSION);

  // Continuing the game left in the page: an autosave that cannot be read
  // or does not fit this game starts the game anew.
  std::string state;
  std::string reason;
  const bool resuming = resume && !autosave.empty() &&
                        disk.ReadFile(autosave, yol::kMaxSavedStateBytes, state, reason);
  const yol::Ending ending = resuming ? session.Resume(state) : session.Play();
  terminal.Flush();
  if (options.json) events.End(ending.exitCode, ending.exitCode == 0 ? std::string() : ending.reason);
  std::cerr << ending.reason;
  return ending.exitCode;
}

}  // namespace

// The page's game ends here once everything of it (the printer copy too) is
// written out.
int main(int argc, char** argv) {
  const int code = Run(std::vector<std::string>(argv + 1, argv + argc));
  HostEnded(code);
  return code;
}
