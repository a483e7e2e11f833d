#include "console/output.h"

#include <algorithm>
#include <array>
#include <string>

#include "console/colours.h"
#include "console/input.h"
#include "console/transcript.h"
#include "platform/game_files.h"
#include "platform/services.h"
#include "platform/terminal.h"
#include "text/file_names.h"

namespace yol {
namespace {

constexpr std::size_t kPieceSize = 128;

// What a piece of a write is to the screen.
enum class Piece {
  kText,
  kEcho,         // the echo of typed keys
  kUnseenEcho,   // the echo of a line the console shows already: the printer's only
  kSoftLineEnd,  // a line end inside a paragraph of a game text
};

// The device routine: where one piece of a write leaves the channel. The echo
// of typed keys is marked as such for the screen and copied like any text.
void ShowPiece(Game& game, std::string_view piece, Piece kind) {
  // The transcript takes what the screen shows but the echo: a typed line
  // is transcribed once it is entered.
  if (kind == Piece::kEcho) {
    game.platform.terminal->WriteInput(piece);
  } else if (kind == Piece::kSoftLineEnd) {
    game.platform.terminal->WriteSoftLineEnd();
    TranscribeText(game, kLineEnd);
  } else if (kind == Piece::kUnseenEcho) {
    // shown by the console already
  } else if (piece.substr(0, 3) == " \r\n") {
    game.platform.terminal->Write(kLineEnd);  // no blank is left on the screen
    TranscribeText(game, kLineEnd);
  } else {
    game.platform.terminal->Write(piece);
    TranscribeText(game, piece);
  }
  if (game.console.scriptingOn && !piece.empty()) {
    std::string reason;
    if (!game.platform.printer->Print(piece, reason)) {
      // The printer refused the copy: say so once, stop scripting, play on.
      game.console.scriptingOn = false;
      if (!piece.ends_with('\n')) ConsoleWrite(game, kLineEnd);
      ConsoleWriteLine(game, " *** The printer failed (" + reason + "); scripting is off ***");
    }
  }
}

void Send(Game& game, std::string_view text, Piece kind = Piece::kText) {
  if (text.empty()) {
    ShowPiece(game, text, kind);
    return;
  }
  for (std::size_t at = 0; at < text.size(); at += kPieceSize) ShowPiece(game, text.substr(at, kPieceSize), kind);
}

}  // namespace

void Write(Game& game, std::string_view text) { Send(game, text); }

void WriteEcho(Game& game, std::string_view echo, bool on_screen) {
  Send(game, echo, on_screen ? Piece::kEcho : Piece::kUnseenEcho);
}

void WriteSoftLineEnd(Game& game) { Send(game, kLineEnd, Piece::kSoftLineEnd); }

void WriteLine(Game& game, std::string_view text) {
  // A line of the game's texts is put together with its line end on the
  // stack: the game writes several on every turn.
  std::array<char, 4 * kPieceSize> short_line;  // NOLINT: only what is written is read
  if (text.size() + kLineEnd.size() <= short_line.size()) {
    std::copy(text.begin(), text.end(), short_line.begin());
    std::copy(kLineEnd.begin(), kLineEnd.end(), short_line.begin() + static_cast<std::ptrdiff_t>(text.size()));
    Send(game, std::string_view(short_line.data(), text.size() + kLineEnd.size()));
    return;
  }
  std::string line(text);
  line.append(kLineEnd);
  Send(game, line);
}

void WriteEmptyLine(Game& game) { WriteLine(game, " "); }

void ConsoleWrite(Game& game, std::string_view text) {
  game.platform.terminal->Write(text);
  TranscribeText(game, text);
}

void ConsoleWriteLine(Game& game, std::string_view text) {
  ConsoleWrite(game, text);
  ConsoleWrite(game, kLineEnd);
}

// SCRIPT's copy goes to the file the player named, followed wherever it
// leads, or else to NAME.PRN in the player's folder (in any case), never
// through a symbolic link there. Worked out when SCRIPT is first used, so
// that a game played without it never looks for the file.
void TellPrinterWhere(Game& game) {
  Printer& printer = *game.platform.printer;
  game.console.printerPlaced = true;
  if (game.options.printerFile) {
    printer.PrintTo(*game.options.printerFile, true);
    return;
  }
  const std::filesystem::path folder = DirectoryOrCurrent(game.files.playerDirectory);
  const std::string name = game.files.baseName.str() + ".PRN";
  printer.PrintTo(FindIgnoringCase(*game.platform.disk, folder, name).value_or(folder / name), false);
}

bool PrinterReady(Game& game) {
  if (!game.console.printerPlaced) TellPrinterWhere(game);
  return game.platform.printer->Ready();
}

void StartScripting(Game& game) {
  if (PrinterReady(game)) {
    game.console.scriptingOn = true;
  } else {
    WriteLine(game, " *** Printer is not ready to Print ***");
  }
}

void StopScripting(Game& game) { game.console.scriptingOn = false; }

void PauseForReturn(Game& game) {
  const TranscriptPause untranscribed(game);
  WriteEmptyLine(game);
  UseInputColours(game);
  HideCursor(game);
  Write(game, "                    -- Hit <RETURN> to continue --");
  ReadReturn(game);
  UseTextColours(game);
  WriteEmptyLine(game);
}

void PauseForPage(Game& game) {
  if (!game.options.noPause) PauseForReturn(game);
}

int PageLimit(Game& game) {
  constexpr int kPcRows = 25;
  const int rows = game.platform.terminal->ScreenRows();
  if (rows <= 0 || rows >= kPcRows) return kPcPageLimit;
  return std::max(1, kPcPageLimit - (kPcRows - rows));
}

void PageBeforeLine(Game& game) {
  if (game.console.linesSincePause > PageLimit(game)) {
    game.console.linesSincePause = 0;
    PauseForPage(game);
  }
}

}  // namespace yol
