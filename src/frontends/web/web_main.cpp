// The player in the browser: the page calls main() with the same command
// line as the native player (options, then the game's name in the browser's
// file system) after it has put the game's files there.
#include <emscripten.h>

#include <iostream>
#include <memory>
#include <sstream>

#include "console/game_files.h"
#include "control/options.h"
#include "control/session.h"
#include "frontends/json/protocol.h"
#include "frontends/posix/system_services.h"
#include "frontends/web/web_platform.h"
#include "frontends/web/web_port.h"
#include "verbs/saved_games.h"
#include "world/game.h"
#include "world/saved_game_file.h"

namespace {

// Tells the page that the game is over, with the program's exit code.
EM_JS(void, HostEnded, (int code), { Module.yolHost.ended(code); });
// Tells the page whether its autosave was stored.
EM_JS(void, HostAutosaved, (int stored), { Module.yolHost.autosaved(stored !== 0); });

// Keeps the running game's state, in the saved-game format, in the page's
// autosave file; nothing before the game is loaded.
void Autosave(yol::Game& game, yol::Disk& disk, const std::string& path) {
  if (game.descriptionFile == nullptr) return;
  std::string reason;
  HostAutosaved(disk.ReplaceFile(path, yol::FormatSavedGame(game, yol::SavedFieldsOf(game)), reason) ? 1 : 0);
}

// Continues the game from the page's autosave, as it was when the page was
// left: every saved field as it was (the counts of saves and restores too).
// An autosave that does not fit this game is dropped, and the game starts anew.
void Resume(yol::Game& game, const std::string& path) {
  std::string text;
  std::string reason;
  if (!game.platform.disk->ReadFile(path, yol::kMaxSavedGameBytes, text, reason)) return;
  const yol::SavedGameReading reading =
      yol::ReadSavedGame(game, text, "the game left here", yol::GameFilePlaces(game));
  if (reading.fields) yol::PutInPlace(game, *reading.fields);
}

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
  const yol::OptionsResult parsed = yol::ParseProgramOptions(args);
  if (!parsed.error.empty()) {
    std::cerr << "yol: " << parsed.error << '\n';
    return 2;
  }
  const yol::ProgramOptions& options = parsed.options;

  // The page's screen, or with --json the protocol's events for a program
  // in the page.
  yol::WebTerminal screen;
  yol::WebClock page_clock(options.noDelay);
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
  auto game = std::make_unique<yol::Game>(terminal, printer, clock, speaker, disk);
  yol::TakeProgramOptions(*game, options);

  if (!autosave.empty()) screen.onAutosave = [&game, &disk, &autosave]() { Autosave(*game, disk, autosave); };
  if (options.json) events.Hello(options.words, YOL_VERSION);

  std::ostringstream errors;
  const int code = yol::PlayGameCatchingFaults(*game, options.words, errors, [&](yol::Game& started) {
    if (resume && !autosave.empty()) Resume(started, autosave);
  });
  terminal.Flush();
  if (options.json) events.End(code, errors.str());
  std::cerr << errors.str();
  return code;
}

}  // namespace

// The page's game ends here once everything of it (the printer copy too) is
// written out.
int main(int argc, char** argv) {
  const int code = Run(std::vector<std::string>(argv + 1, argv + argc));
  HostEnded(code);
  return code;
}
