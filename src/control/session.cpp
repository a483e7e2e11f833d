#include "control/session.h"

#include <utility>

#include "control/play.h"
#include "platform/disk.h"
#include "text/control_bytes.h"
#include "verbs/saved_games.h"
#include "world/game.h"
#include "world/saved_game_file.h"

namespace yol {

static_assert(kMaxSavedStateBytes == kMaxSavedGameBytes, "a saved state is a saved game");

Session::Session(const Services& services, GameOptions options)
    : game_(std::make_unique<Game>(services.terminal, services.printer, services.clock, services.speaker,
                                   services.disk)),
      options_(std::move(options)) {
  SessionOptions& o = game_->options;
  o.noDelay = options_.noDelay;
  o.noPause = options_.noPause;
  o.restoreName = options_.restore;
  o.seeded = options_.seed.has_value();
  o.seed = options_.seed.value_or(0);
  o.printerFile = options_.printer;
  o.transcriptFile = options_.transcript;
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
      ending.reason = "yol: cannot write the transcript to " + QuoteControlBytes(options_.transcript->string()) +
                      " (" + reason + ")\n";
      return ending;
    }
  }
  ending.exitCode = PlayGameCatchingFaults(*game_, options_.words, errors, [&](Game& started) {
    if (!resume_from) return;
    const SavedGameReading reading =
        ReadSavedGame(started, *resume_from, "the game left here", GameFilePlaces(started));
    if (reading.fields) PutInPlace(started, *reading.fields);
  });
  ending.reason = errors;
  return ending;
}

std::optional<std::string> Session::SavedState() const {
  if (game_->descriptionFile == nullptr) return std::nullopt;
  return FormatSavedGame(*game_, SavedFieldsOf(*game_));
}

}  // namespace yol
