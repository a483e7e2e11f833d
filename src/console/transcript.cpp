#include "console/transcript.h"

#include <string>

#include "format/cp437.h"
#include "platform/disk.h"
#include "platform/services.h"

namespace yol {

bool Transcribing(const Game& game) {
  return game.platform.transcript != nullptr ||
         (game.options.transcriptFile.has_value() && !game.console.transcript.fileFailed);
}

void TranscribeText(Game& game, std::string_view text) {
  TranscriptState& t = game.console.transcript;
  if (t.paused > 0 || !Transcribing(game)) return;
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == '\r') {
      t.pendingReturn = true;
      continue;
    }
    t.pendingReturn = false;  // a carriage return on its own is not written
    if (c == '\n') {
      t.pending.push_back('\n');
    } else if (c >= 32 && c < 127) {
      t.pending.push_back(ch);
    } else {
      AppendUtf8(t.pending, Cp437Picture(c));  // control characters as the PC shows them
    }
  }
}

void FlushTranscript(Game& game) {
  TranscriptState& t = game.console.transcript;
  if (t.pending.empty()) return;
  if (game.platform.transcript != nullptr) game.platform.transcript->Append(t.pending);
  if (game.options.transcriptFile && !t.fileFailed) {
    std::string reason;
    if (!game.platform.disk->AppendToFile(*game.options.transcriptFile, t.pending, reason)) {
      t.fileFailed = true;
      game.notices.push_back("the transcript stopped: " + game.options.transcriptFile->string() + " took no more (" +
                             reason + ")");
    }
  }
  t.pending.clear();
}

}  // namespace yol
