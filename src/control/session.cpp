#include "control/session.h"

#include <algorithm>
#include <utility>

#include "console/history.h"
#include "control/play.h"
#include "narration/room_description.h"
#include "platform/disk.h"
#include "platform/terminal.h"
#include "text/control_bytes.h"
#include "verbs/saved_games.h"
#include "world/game.h"
#include "world/saved_game_file.h"

namespace yol {

static_assert(kMaxSavedStateBytes == kMaxSavedGameBytes, "a saved state is a saved game");

Session::Session(const Services& services, GameOptions options)
    : game_(
          std::make_unique<Game>(services.terminal, services.printer, services.clock, services.speaker, services.disk)),
      options_(std::move(options)) {
  SessionOptions& o = game_->options;
  o.noDelay = options_.noDelay;
  o.noPause = options_.noPause;
  o.restoreName = options_.restore;
  o.seeded = options_.seed.has_value();
  o.seed = options_.seed.value_or(0);
  o.printerFile = options_.printer;
  o.transcriptFile = options_.transcript;
  o.historyFile = options_.history;
  LoadHistory(*game_);
  game_->platform.transcript = services.transcript;
  o.installedGames = options_.installedGames;
}

Session::~Session() = default;

Ending Session::Play() { return Run(std::nullopt); }

Ending Session::Resume(std::string_view saved_state) { return Run(std::string(saved_state)); }

Ending Session::Run(std::optional<std::string> resume_from) {
  std::string errors;
  Ending ending;
  if (options_.transcript) {
    // Found out before play, not after an hour of it.
    std::string reason;
    if (!game_->platform.disk->AppendToFile(*options_.transcript, {}, reason)) {
      ending.exitCode = 1;
      ending.reason = "yol: cannot write the transcript to " + QuoteControlBytes(options_.transcript->string()) + " (" +
                      reason + ")\n";
      return ending;
    }
  }
  const bool quiet = resume_from && options_.resumeAtPrompt;
  game_->options.quietStart = quiet;
  ending.exitCode = PlayGameCatchingFaults(*game_, options_.words, errors, [&](Game& started) {
    if (!resume_from) return;
    const SavedGameReading reading =
        ReadSavedGame(started, *resume_from, "the game left here", GameFilePlaces(started));
    if (!quiet) {
      if (reading.fields) PutInPlace(started, *reading.fields);
    } else if (reading.fields) {
      // The screen of the game left is still shown: play goes on below it.
      ApplySavedFields(started, *reading.fields);
      started.world.lastDescribedRoom = started.world.currentRoom;
    } else {
      started.platform.terminal->ClearScreen();
      DescribeRoom(started);
    }
  });
  ending.reason = errors;
  return ending;
}

std::string Session::SavedGameRefusal(std::string_view text, std::string_view file_name) const {
  const std::string file(file_name);
  if (game_->descriptionFile == nullptr) return "Saved game " + file + " has no game to go with yet - can't restore";
  // A saved game is lines of text: a byte below the blank other than a line
  // end or a tab is another kind of file, whose first line names no game.
  const bool text_only = std::all_of(text.begin(), text.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 32 || c == '\r' || c == '\n' || c == '\t';
  });
  if (!text_only) return "File " + file + " is not a saved game - can't restore";
  return ReadSavedGame(*game_, text, file, GameFilePlaces(*game_)).refusal;
}

std::optional<std::string> Session::SavedState() const {
  if (game_->descriptionFile == nullptr) return std::nullopt;
  return FormatSavedGame(*game_, SavedFieldsOf(*game_));
}

}  // namespace yol
