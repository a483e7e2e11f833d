#include "control/play.h"

#include <exception>

#include "console/colours.h"
#include "console/input.h"
#include "console/output.h"
#include "console/transcript.h"
#include "control/startup.h"
#include "control/turn_loop.h"
#include "format/format_error.h"
#include "narration/score_report.h"
#include "platform/terminal.h"
#include "text/control_bytes.h"

namespace yol {

namespace {

// The game from start-up to the way it stopped; the error that stopped it,
// if any, goes to `errors` as one line.
int PlayUntilStopped(Game& game, const std::vector<std::string>& words, std::string& errors,
                     const std::function<void(Game&)>& after_start_up) {
  try {
    StartUp(game, words);
    if (after_start_up) after_start_up(game);
    RunGame(game);
    ScoreReport(game);
    game.descriptionFile.reset();
    RestoreCursor(game);
    return 0;
  } catch (const ProgramExit& exit) {
    return exit.code;
  } catch (const InputEnded&) {
    // The input has ended: close the line in progress, report, stop. The
    // report is game text, as after QUIT, not part of the typed line.
    Write(game, kLineEnd);
    UseTextColours(game);
    if (game.descriptionFile != nullptr) ScoreReport(game);
    return 0;
  } catch (const FormatError& error) {
    game.platform.terminal->Flush();
    // The names in it may come from anywhere (the command line, a game
    // file's entry): quoted, so that none acts on the terminal.
    errors += "yol: " + QuoteControlBytes(error.what()) + '\n';
    return 1;
  }
}

}  // namespace

int PlayGame(Game& game, const std::vector<std::string>& words, std::string& errors,
             const std::function<void(Game&)>& after_start_up) {
  std::string stopped;
  const int code = PlayUntilStopped(game, words, stopped, after_start_up);
  FlushTranscript(game);
  for (const std::string& notice : game.notices) errors += "yol: " + QuoteControlBytes(notice) + '\n';
  errors += stopped;
  return code;
}

int PlayGameCatchingFaults(Game& game, const std::vector<std::string>& words, std::string& errors,
                           const std::function<void(Game&)>& after_start_up) {
  try {
    return PlayGame(game, words, errors, after_start_up);
  } catch (const std::exception& error) {
    errors += "yol: internal error: " + QuoteControlBytes(error.what()) + '\n';
  } catch (...) {
    errors += "yol: internal error\n";
  }
  return 1;
}

}  // namespace yol
