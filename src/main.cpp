// yol: plays a compiled Quillorn game in the terminal or on a plain pipe.
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <memory>

#include "console/input.h"
#include "console/output.h"
#include "control/ending.h"
#include "control/options.h"
#include "control/startup.h"
#include "control/turn_loop.h"
#include "format/format_error.h"
#include "platform/plain_terminal.h"
#include "platform/system_services.h"
#include "platform/terminal.h"
#include "world/stop.h"

namespace {

int Play(yol::Game& game, const yol::ProgramOptions& options, yol::Terminal& terminal) {
  bool loaded = false;
  try {
    yol::StartUp(game, options.words);
    loaded = true;
    yol::RunGame(game);
    yol::ScoreReport(game);
    yol::RestoreCursor(game);
    return 0;
  } catch (const yol::ProgramExit& exit) {
    return exit.code;
  } catch (const yol::InputEnded&) {
    // The input has ended: close the line in progress, report, stop.
    loaded = loaded || game.descriptionFile != nullptr;
    yol::Write(game, yol::kLineEnd);
    if (loaded) yol::ScoreReport(game);
    return 0;
  } catch (const yol::FormatError& error) {
    terminal.Flush();
    std::cerr << "yol: " << error.what() << '\n';
    return 1;
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const yol::OptionsResult parsed = yol::ParseProgramOptions(args);
  if (!parsed.error.empty()) {
    std::cerr << "yol: " << parsed.error << '\n' << yol::OptionsHelp();
    return 2;
  }
  const yol::ProgramOptions& options = parsed.options;
  if (options.help) {
    std::cout << yol::OptionsHelp();
    return 0;
  }
  if (options.version) {
    std::cout << "yol " YOL_VERSION "\n";
    return 0;
  }

  auto game = std::make_unique<yol::Game>();
  yol::PlainTerminal terminal(STDIN_FILENO, STDOUT_FILENO);
  yol::SystemClock clock(options.noDelay);
  yol::SilentSpeaker speaker;
  game->options.noDelay = options.noDelay;
  game->options.seeded = options.seed.has_value();
  game->options.seed = options.seed.value_or(0);
  game->platform.terminal = &terminal;
  game->platform.clock = &clock;
  game->platform.speaker = &speaker;
  // SCRIPT appends to --printer PATH, or to NAME.PRN in the game's directory.
  yol::FilePrinter printer([&game, &options]() -> std::filesystem::path {
    if (options.printer) return *options.printer;
    return yol::GameFile(*game, game->files.baseName.str() + ".PRN");
  });
  game->platform.printer = &printer;
  const int code = Play(*game, options, terminal);
  terminal.Flush();
  return code;
}
