// The transcript of the session: the play as it was shown, in UTF-8 with
// "\n" line ends, as the plain console shows it: the game's text (the
// console-only text too), and each typed line once it is entered, as its
// echo finally showed it, never the keys that edited it. The pauses for
// RETURN leave nothing in it. It goes to the file of --transcript (appended
// through the disk) and to the front end's own sink, whenever the game is
// about to wait for the player, and at the end.
#pragma once

#include <string_view>

#include "world/game.h"

namespace yol {

// True when the transcript goes anywhere.
bool Transcribing(const Game& game);

// Text as the screen is given it (code page 437, "\r\n" line ends).
void TranscribeText(Game& game, std::string_view text);

// Hands the text gathered so far on to the file and the sink.
void FlushTranscript(Game& game);

// While one lives, nothing is transcribed (a pause for RETURN).
class TranscriptPause {
 public:
  explicit TranscriptPause(Game& game) : game_(game) { ++game_.console.transcript.paused; }
  ~TranscriptPause() { --game_.console.transcript.paused; }
  TranscriptPause(const TranscriptPause&) = delete;
  TranscriptPause& operator=(const TranscriptPause&) = delete;

 private:
  Game& game_;
};

}  // namespace yol
