// The player in the browser: the page calls main() with the same command
// line as the native player (options, then the game's name in the browser's
// file system) after it has put the game's files there.
#include <emscripten.h>

#include <exception>
#include <filesystem>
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

// clang-format off
// Tells the page that the game is over, with the program's exit code and
// the lines that say why it could not be played.
EM_JS(void, HostEnded, (int code, const char* reason), { Module.yolHost.ended(code, UTF8ToString(reason)); });
// Gives the page the game's state to keep, at once, where a reload finds it:
// its bytes as the characters 0 to 255 of a text.
EM_JS(void, HostKeep, (const char* state, int length), {
  Module.yolHost.keep(Array.from(HEAPU8.subarray(state, state + length), (b) => String.fromCharCode(b)).join(""));
});
// Tells the page whether an uploaded file would restore: an empty reason
// when it would.
EM_JS(void, HostChecked, (const char* file, const char* reason), {
  Module.yolHost.checked(UTF8ToString(file), UTF8ToString(reason));
});
// Gives the page the next piece of the session's transcript (UTF-8), for
// its "Transcript" button.
EM_JS(void, HostTranscript, (const char* text, int length), {
  Module.yolHost.transcript(UTF8ToString(text, length));
});
// clang-format on

// The transcript as the page offers it: the same text --transcript writes.
class PageTranscript : public yol::TranscriptSink {
 public:
  void Append(std::string_view text) override {
    if (!text.empty()) HostTranscript(text.data(), static_cast<int>(text.size()));
  }
};

// The page's own words before the player's command line.
struct PageWords {
  bool autosave = false;  // --autosave: the game's state is given to the page when it asks
  std::string resume;     // --resume PATH: the state to go on from, at the prompt
  std::string uploads;    // --uploads DIR: where the page puts files to be checked
};

PageWords TakePageWords(std::vector<std::string>& args) {
  PageWords page;
  while (!args.empty()) {
    if (args[0] == "--autosave") {
      page.autosave = true;
      args.erase(args.begin());
    } else if ((args[0] == "--resume" || args[0] == "--uploads") && args.size() >= 2) {
      (args[0] == "--resume" ? page.resume : page.uploads) = args[1];
      args.erase(args.begin(), args.begin() + 2);
    } else {
      break;
    }
  }
  return page;
}

// Each file of the upload folder checked as RESTORE would check it, and
// removed: the page stores the ones that pass.
void CheckUploads(const yol::Session& session, yol::Disk& disk, const std::filesystem::path& folder) {
  std::error_code error;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) files.push_back(entry.path());
  for (const std::filesystem::path& file : files) {
    const std::string name = file.filename().string();
    std::string text;
    std::string reason;
    if (!disk.ReadFile(file, yol::kMaxSavedStateBytes, text, reason)) {
      reason = "Can't read " + name + " (" + reason + ") - can't restore";
    } else {
      reason = session.SavedGameRefusal(text, name);
    }
    std::filesystem::remove(file, error);
    HostChecked(name.c_str(), reason.c_str());
  }
}

int Run(std::vector<std::string> args, std::string& reason) {
  const PageWords page = TakePageWords(args);
  const yol::CommandLineResult parsed = yol::ParseCommandLine(args);
  if (!parsed.error.empty()) {
    reason = "yol: " + parsed.error + "\n";
    std::cerr << reason;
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
  yol::GameOptions game = options.game;
  game.resumeAtPrompt = true;  // the page shows the screen it kept
  PageTranscript transcript;
  yol::Session session({terminal, printer, clock, speaker, disk, options.json ? nullptr : &transcript}, game);

  // The page asks for the game's state while the game waits for a key,
  // which is when the state is whole; nothing is kept before the game is
  // loaded. It may ask then, too, whether its uploaded files would restore.
  if (page.autosave) {
    screen.onAutosave = [&session]() {
      const std::optional<std::string> state = session.SavedState();
      if (state) HostKeep(state->data(), static_cast<int>(state->size()));
    };
  }
  if (!page.uploads.empty()) {
    screen.onCheckUploads = [&session, &disk, &page]() { CheckUploads(session, disk, page.uploads); };
  }
  if (options.json) events.Hello(options.game.words, YOL_VERSION);

  // Continuing the game left in the page, below the screen the page kept:
  // a state that cannot be read or does not fit this game starts it anew.
  std::string state;
  std::string unreadable;
  const bool resuming = !page.resume.empty() && disk.ReadFile(page.resume, yol::kMaxSavedStateBytes, state, unreadable);
  const yol::Ending ending = resuming ? session.Resume(state) : session.Play();
  terminal.Flush();
  if (options.json) events.End(ending.exitCode, ending.exitCode == 0 ? std::string() : ending.reason);
  std::cerr << ending.reason;
  reason = ending.reason;
  return ending.exitCode;
}

}  // namespace

// The page's game ends here once everything of it (the printer copy too) is
// written out. A fault the session does not catch itself (memory that cannot
// grow while the page's player is set up) ends it too, with its reason, so
// that the page never waits on a player that is gone.
int main(int argc, char** argv) {
  std::string reason;
  int code = 1;
  try {
    code = Run(std::vector<std::string>(argv + 1, argv + argc), reason);
  } catch (const std::exception& error) {
    reason = "yol: internal error: ";
    reason += error.what();
    reason += '\n';
    std::cerr << reason;
  } catch (...) {
    reason = "yol: internal error\n";
    std::cerr << reason;
  }
  HostEnded(code, reason.c_str());
  return code;
}
