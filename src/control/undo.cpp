#include "control/undo.h"

#include <memory>

#include "console/output.h"
#include "format/standard_verbs.h"
#include "narration/room_description.h"
#include "text/words.h"
#include "world/undo_history.h"

namespace yol {
namespace {

// The game's synonym lines or a room's key words hold the word: then UNDO is
// the game's own.
bool GameUsesTheWord(const Game& game, std::string_view word) {
  for (std::size_t v = 1; v <= kLastVerb; ++v) {
    if (ContainsBlankedWord(game.world.header.verbSynonyms[v], word)) return true;
  }
  for (int room = kFirstRoom; room <= game.world.header.roomCount; ++room) {
    if (ContainsBlankedWord(RoomAt(game, room).keyWords, word)) return true;
  }
  return false;
}

}  // namespace

bool IsUndoLine(const Game& game, const LineText& cleaned) {
  // Blanks around the word do not show on the screen, so they do not count.
  std::string_view line = cleaned.view();
  while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
  while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
  return line == "UNDO" && game.undo != nullptr && game.undo->keepsPoints();
}

void NoteLineStarts(Game& game) {
  // The game's words are looked at once, when play begins.
  if (game.undo == nullptr) game.undo = std::make_unique<UndoHistory>(game, !GameUsesTheWord(game, "UNDO"));
}

void NoteLinePlayed(Game& game, const LineText& typed) { game.undo->NoteLinePlayed(game, typed); }

void TakeBackLastLine(Game& game) {
  UndoHistory& history = *game.undo;
  const std::optional<LineText> line = history.TakeBack(game);
  WriteEmptyLine(game);
  WriteLine(game, line ? "Taken back: " + line->str() : std::string("There is nothing to take back."));
  WriteEmptyLine(game);
  DescribeAsLook(game);
  // Looking marks the room seen and described; the game goes back to the
  // moment exactly, so that the same line plays again as it did.
  history.ReturnToPresent(game);
}

}  // namespace yol
