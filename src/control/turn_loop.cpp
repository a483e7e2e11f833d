#include "control/turn_loop.h"

#include <string>
#include <utility>

#include "console/colours.h"
#include "console/input.h"
#include "console/output.h"
#include "control/end_of_turn.h"
#include "control/ending.h"
#include "control/status_line.h"
#include "control/text_file.h"
#include "control/undo.h"
#include "engine/interpreter.h"
#include "narration/room_description.h"
#include "parser/prepare_line.h"
#include "parser/sentence.h"
#include "platform/disk.h"
#include "platform/game_files.h"
#include "platform/terminal.h"
#include "text/words.h"
#include "verbs/dispatch.h"
#include "verbs/presence_check.h"
#include "world/score.h"

namespace yol {
namespace {

bool IsQuitVerb(const WordText& verb) { return verb == "QUIT" || verb == "Q"; }

// The three metacommand passes of a sentence.
void RunMetacommandPasses(Game& game) {
  ParserState& p = game.parser;
  ParsedCommand& c = p.command;
  // Every turn, with the words "ANY": the commands filed under ANY.
  p.addressedCreatureSaved = p.addressedCreature;
  p.addressedCreature = 0;
  WordText any_verb = "ANY", any_noun = "ANY", any_object = "ANY";
  RunMetacommands(game, any_verb, any_noun, any_object);
  p.addressedCreature = p.addressedCreatureSaved;
  // A line spoken to a creature: the commands for anyone, also when the
  // pass for ANY ended the turn.
  if (p.addressedCreature != 0 && p.addressedCreature != kAddressAnyone) {
    p.addressedCreatureSaved = p.addressedCreature;
    p.addressedCreature = kAddressAnyone;
    RunMetacommands(game, c.verb, c.noun, c.object);
    p.addressedCreature = p.addressedCreatureSaved;
  }
  // The commands of the verb, or of the creature spoken to.
  if (game.world.continueTurn) RunMetacommands(game, c.verb, c.noun, c.object);
}

// Plays one parsed sentence: metacommands, presence check, built-in verb,
// room description, hostile creatures, and the room's end marks.
void PlayParsedSentence(Game& game) {
  World& w = game.world;
  ParsedCommand& c = game.parser.command;
  w.turnCount = Wrap16(w.turnCount + 1);
  w.newLife = w.newLifePending;
  w.newLifePending = false;
  if (w.header.hasCommands) RunMetacommandPasses(game);
  if (w.continueTurn) CheckNounsPresent(game, c.noun, c.object);
  if (w.continueTurn) DispatchVerb(game, c.verb, c.noun, c.preposition, c.object);
  EndTurn(game);
}

void PlaySentences(Game& game) {
  World& w = game.world;
  TurnState& t = game.turn;
  // "AGAIN" repeats the remembered line, which may hold the same "AGAIN":
  // a line repeats at most once, so it always ends.
  bool repeated = false;
  bool first_sentence = true;
  while (true) {
    if (t.remainingLine == "AGAIN" || t.remainingLine == "G") {
      if (repeated) return;
      repeated = true;
      t.remainingLine = t.rememberedLine;
    } else if (first_sentence) {
      // The whole typed line is remembered, not its last sentence, so that
      // AGAIN repeats every sentence of it.
      t.rememberedLine = t.remainingLine;
    }
    first_sentence = false;
    const LineText sentence = CutSentence(game);
    w.continueTurn = true;
    ParseSentence(game, sentence);
    const ParsedCommand& c = game.parser.command;
    game.parser.previousVerb = c.verb;
    if (!c.failed) PlayParsedSentence(game);
    if (w.playerDead && !w.gameEnded && w.header.maxLives > 0) Resurrect(game);
    game.console.linesSincePause = Wrap16(game.console.linesSincePause + 2);
    if (IsQuitVerb(c.verb) || w.playerDead || w.gameWon || w.gameEnded || c.failed || !t.moreSentences) return;
  }
}

}  // namespace

LineText CutSentence(Game& game) {
  TurnState& t = game.turn;
  const std::string_view line = t.remainingLine;
  const auto then_at = line.find(" THEN ");
  const auto and_at = line.find(" AND ");
  if (then_at == std::string_view::npos && and_at == std::string_view::npos) {
    t.moreSentences = false;
    return t.remainingLine;
  }
  t.severalSentences = true;
  t.moreSentences = true;
  const std::size_t cut = std::min(then_at, and_at);
  const LineText sentence = LineText::Cut(line.substr(0, cut));
  // The rest starts five characters after the cut: after " AND " with its
  // next word, after " THEN " with a blank.
  t.remainingLine = LineText::Cut(line.substr(std::min(line.size(), cut + 5)));
  return sentence;
}

void PrintOrderForm(Game& game) {
  const auto path = GameFile(game, "ORDERFRM.QLN");
  // Mended: the form is read as a saved game is, a regular file only and
  // never through a symbolic link (one shipped beside a game would print
  // any file of the player's, and copy it into the printer file). One that
  // cannot be read is taken for missing, and why is said after the game,
  // rather than ending a game in progress.
  std::string text;
  std::string reason;
  if (!FileExists(game, path) || !game.platform.disk->ReadFile(path, TextFileReader::kMaxBytes, text, reason)) {
    if (!reason.empty()) game.notices.push_back(path.filename().string() + ": not printed (" + reason + ")");
    WriteLine(game, "THE ORDER FORM FILE (ORDERFRM.QLN) IS NOT ON THE DISK.");
    WriteLine(game, "Write or call Marrowvale for information on ordering the");
    WriteLine(game, "Quillorn (QLN) and its associated Adventure games.");
    return;
  }
  const bool was_scripting = game.console.scriptingOn;
  if (!was_scripting) StartScripting(game);
  TextFileReader form(std::move(text));
  LineText line;
  while (form.Next(line)) {
    WriteLine(game, line);
    if (line.view().find("END OF FILE") != std::string_view::npos) break;
  }
  if (!was_scripting) StopScripting(game);
}

void PlayCommandLine(Game& game, const LineText& typed, int score) {
  TurnState& t = game.turn;
  Terminal& terminal = *game.platform.terminal;
  NoteLineStarts(game);
  const LineText cleaned = CleanUpLine(typed);
  HideCursor(game);
  UseTextColours(game);
  game.console.linesSincePause = 0;
  if (IsUndoLine(game, cleaned)) {
    TakeBackLastLine(game);
    return;
  }
  t.remainingLine = TakeAddressee(game, cleaned);
  t.severalSentences = false;
  t.moreSentences = false;
  if (t.remainingLine.view().starts_with("COLORS")) {
    ApplyColours(game, t.remainingLine);
    UseTextColours(game);
    terminal.ClearScreen();
    DrawStatusLine(game, score);
    UseTextColours(game);
    terminal.ClearWindow();
    WriteEmptyLine(game);
    DescribeAsLook(game);
  } else if (t.remainingLine == "PRINT ORDER FORM") {
    PrintOrderForm(game);
    terminal.ClearWindow();
    WriteEmptyLine(game);
    WriteLine(game, "You just received 10 extra points for printing the order form.");
    WriteEmptyLine(game);
    game.world.bonusScore = Wrap16(game.world.bonusScore + 10);
    DescribeAsLook(game);
  } else {
    PlaySentences(game);
  }
  NoteLinePlayed(game, typed);
}

bool GameIsOver(const Game& game) {
  const World& w = game.world;
  // A sentence that failed to parse has no effect, so a QUIT in it quits
  // nothing (and was never confirmed).
  const ParsedCommand& c = game.parser.command;
  return (IsQuitVerb(c.verb) && !c.failed) || w.playerDead || w.gameWon || w.gameEnded;
}

void RunGame(Game& game) {
  do {
    // Worked out once a turn, and only for a console that shows it.
    const int score = game.platform.terminal->ShowsStatus() ? TotalScore(game) : 0;
    DrawStatusLine(game, score);
    WriteEmptyLine(game);
    Write(game, "What Now? ");
    UseInputColours(game);
    InputCursor(game);
    game.parser.previousVerb = " ";
    game.console.keyShortcutsOn = true;
    const LineText typed = ReadInputLine(game, InputKind::kCommand);
    game.console.keyShortcutsOn = false;
    PlayCommandLine(game, typed, score);
  } while (!GameIsOver(game));
}

}  // namespace yol
