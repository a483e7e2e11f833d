#include "engine/interpreter.h"

#include <algorithm>
#include <string>
#include <utility>

#include "console/output.h"
#include "engine/tokens.h"
#include "format/tokens.h"
#include "parser/vocabulary.h"
#include "text/words.h"

namespace yol {
namespace {

// A redirection may lead back to a command that redirects again; a call ends
// after this many redirections instead of running for ever.
constexpr int kMaxRedirections = 100;

std::string Num(int n) { return std::to_string(n); }

int TokenOf(Int16 word) { return static_cast<std::uint16_t>(word) & 0xFF; }

// The working state of one call.
struct Call {
  Game& game;
  WordText& verb;
  WordText& noun;
  WordText& object;
  bool trace = false;
  int i = 0;     // the command being run
  int last = 0;  // the last command to examine
  int redirections = 0;
  bool redirected = false;  // the command just run redirected the sentence
  bool done = false;        // the call returns at once
};

struct IndexRange {
  int start = 0;
  int end = -1;
};

// An entry outside the index has nothing filed under it.
IndexRange EntryRange(const Game& game, int entry) {
  if (entry < 0 || entry >= kIndexEntries) return {};
  return {game.world.header.commandStart[entry], game.world.header.commandEnd[entry]};
}

int CommandLimit(const Game& game) { return std::clamp<int>(game.world.header.commandCount, 0, kMaxCommands); }

// Every command of a pass is matched against the call's words, so "ANY" is
// recognised letter by letter rather than through a general comparison.
bool IsAny(const WordText& word) { return word.size() == 3 && word[0] == 'A' && word[1] == 'N' && word[2] == 'Y'; }

// Inline: three of these for every command of every pass.
inline bool WordFitsRecord(const WordText& record, const WordText& word) {
  return IsAny(record) || SameWord(record, word);
}

// Most every-turn rules of a game open with IF_ROOM_EQ: a command whose
// stream begins with it, for another room than the player's and with no OR
// after it, does nothing whatever its words, so it is passed over before its
// words are compared. With the trace on it is considered as usual, since the
// trace shows it. The commands' opening rooms are the table's; they are
// nothing when the call passes no command over.
const std::int32_t* OpeningRooms(const Call& call) {
  const bool passes_over = !call.trace && TokenParameterCount(CommandTable::kIfRoomEq) == 1;
  return passes_over ? call.game.world.commands.OpeningRooms() : nullptr;
}
bool FailsAtOnce(const Call& call, const std::int32_t* opening_rooms) {
  if (opening_rooms == nullptr) return false;
  const std::int32_t room = opening_rooms[call.i];
  return room != CommandTable::kAnyRoom && room != call.game.world.currentRoom;
}

bool Matches(const Call& call, const CommandRecord& r) {
  return r.verbCode < 2000 && WordFitsRecord(r.verb, call.verb) && WordFitsRecord(r.noun, call.noun) &&
         WordFitsRecord(r.object, call.object);
}

// "VERB", "NOUN", "OBJECT" and "NAME" in a redirection target stand for the
// call's words and the name the line was addressed with.
WordText TargetWord(const Call& call, const WordText& word) {
  if (word == "VERB") return call.verb;
  if (word == "NOUN") return call.noun;
  if (word == "OBJECT") return call.object;
  if (word == "NAME") return WordText::Cut(TrimUpper(call.game.parser.addressedName));
  return word;
}

// The command after the redirecting one names the verb whose commands run
// next and the sentence's new words.
void Redirect(Call& call) {
  Game& game = call.game;
  if (++call.redirections > kMaxRedirections) {
    if (call.trace) WriteLine(game, "Re-Directing stopped after " + Num(kMaxRedirections) + " Re-Directions");
    call.done = true;
    return;
  }
  ++call.i;
  if (call.i > CommandLimit(game)) {  // no target record follows
    call.done = true;
    return;
  }
  const CommandRecord& target = std::as_const(game.world.commands)[call.i];
  const int m = target.verbCode - 2000;
  const WordText verb = TargetWord(call, target.verb);
  const WordText noun = TargetWord(call, target.noun);
  const WordText object = TargetWord(call, target.object);
  call.verb = verb;
  call.noun = noun;
  call.object = object;
  const IndexRange range = EntryRange(game, m);
  call.last = range.end;
  if (range.end < 0) {
    call.done = true;
    return;
  }
  call.i = std::clamp(range.start - 1, 0, CommandLimit(game));
  call.redirected = true;
  if (call.trace) {
    WriteLine(game, "Re-Directing to " + call.verb + " " + call.noun + " " + call.object);
    WriteLine(game, "Verb# = " + Num(m) + "  Start = " + Num(range.start) + "  End = " + Num(range.end));
  }
}

void TraceToken(Call& call, Int16 word, int count, Int16 p1, Int16 p2) {
  std::string line = "Token #" + Num(word) + " " + Num(count) + " parameters ";
  if (count >= 1) line += Num(p1) + " ";
  if (count >= 2) line += Num(p2) + " ";
  WriteLine(call.game, line + " ");
}

// Runs one token: a condition gives its truth, an action its work; any other
// number is reported and leaves the truth as it was.
bool RunToken(Call& call, int token, Int16 word, Int16 p1, Int16 p2, bool ok) {
  Game& game = call.game;
  const TokenCall token_call{game, token, p1, p2, call.verb, call.noun, call.object, call.trace};
  if (ConditionTest test = ConditionFor(token)) return test(token_call);
  ActionRun run = ActionFor(token);
  if (run == nullptr) {
    WriteLine(game, "ERROR: Illegal Token # " + Num(word) + " in CMD # " + Num(call.i));
    return ok;
  }
  switch (run(token_call)) {
    case Flow::kGoOn:
      return true;
    case Flow::kNextCommand:
      return false;
    case Flow::kEndTurn:
      game.world.continueTurn = false;
      [[fallthrough]];
    case Flow::kStopCommands:
      call.i = call.last;
      return false;
    case Flow::kRedirect:
      Redirect(call);
      return false;
  }
  return ok;
}

// The items of a command's stream, until a condition fails or an action
// stops it. A stream that would run past the record's words stops there.
void RunStream(Call& call, const CommandRecord& r) {
  const auto& words = r.tokens;
  const auto token_at = [&](int k) { return k < kTokenWords ? TokenOf(words[k]) : 0; };
  int k = 0;
  bool ok = true;
  bool in_group = false;
  bool group_result = false;
  bool term_result = true;
  while (ok && !call.done) {
    if (k >= kTokenWords) return;
    int token = token_at(k);
    const bool negate = token == kTokenNot;
    if (negate) {
      if (call.trace) Write(call.game, "NOT ");
      if (++k >= kTokenWords) return;
      token = token_at(k);
    }
    const int count = TokenParameterCount(token);
    if (k + count >= kTokenWords) return;
    const Int16 p1 = count >= 1 ? words[k + 1] : Int16{0};
    const Int16 p2 = count >= 2 ? words[k + 2] : Int16{0};
    if (call.trace) TraceToken(call, words[k], count, p1, p2);
    ok = RunToken(call, token, words[k], p1, p2, ok);
    if (call.done) return;
    if (call.redirected) {  // a redirection leaves no group open
      call.redirected = false;
      in_group = false;
    }
    if (negate) ok = !ok;
    k += count + 1;
    const int next = token_at(k);
    if (in_group) {
      term_result = ok && term_result;
      ok = true;
      if (next > kTokenOr) {  // the first action after the group resolves it
        ok = group_result || term_result;
        in_group = false;
        group_result = false;
      }
    }
    if (k < kTokenWords && next == kTokenOr) {
      if (call.trace) WriteLine(call.game, "OR");
      group_result = in_group ? (group_result || term_result) : (group_result || ok);
      in_group = true;
      ok = true;
      term_result = true;
      ++k;
    }
  }
}

// The index entry of a verb word: its number in the verb vocabulary, or 0
// ("ANY") for a word that is no verb.
int VerbEntryNumber(const Game& game, std::string_view verb) { return std::max(0, VerbNumber(game, verb)); }

}  // namespace

void RunMetacommands(Game& game, WordText& verb, WordText& noun, WordText& object) {
  ParserState& p = game.parser;
  Call call{game, verb, noun, object};
  call.trace = game.world.flags[0];
  int entry = VerbEntryNumber(game, verb);
  if (p.addressedCreature != 0) {
    entry = p.addressedCreature;
    p.addressedCreature = p.addressedCreatureSaved;
  }
  if (call.trace) {
    WriteLine(game, "For  Verb\"" + verb + "\"  Noun \"" + noun + "\"  Object \"" + object + "\"");
    WriteLine(game, "For  Verb# or Name#=" + Num(entry) + "  Noun#=" + Num(p.command.nounNum) +
                        "  Object#=" + Num(p.command.objectNum));
  }
  const IndexRange range = EntryRange(game, entry);
  call.last = range.end;
  if (call.trace) {
    WriteLine(game, "Verb#= " + Num(entry) + "  StartIndex= " + Num(range.start) + " EndIndex= " + Num(range.end));
  }
  if (range.end < 0) return;
  // Asked once: the table and the tokens' parameter counts stay as they
  // are through play.
  const int limit = CommandLimit(game);
  const std::int32_t* const opening_rooms = OpeningRooms(call);
  const CommandRecord* const commands = std::as_const(game.world.commands).data();
  call.i = std::clamp(range.start - 1, 0, limit);
  do {
    ++call.i;
    if (call.i > limit) return;  // no command lies beyond the table
    if (FailsAtOnce(call, opening_rooms)) {
      // So do the commands before the next that may run in this room: they
      // are passed over together (the loop's end still stops at the last).
      call.i = game.world.commands.NextOpeningOn(call.i, game.world.currentRoom) - 1;
      continue;
    }
    const CommandRecord& r = commands[call.i];
    if (!Matches(call, r)) continue;
    if (call.trace) {
      WriteEmptyLine(game);
      WriteLine(game, "Considering CMD #" + Num(call.i) + " " + r.verb + " " + r.noun + " " + r.object);
    }
    RunStream(call, r);
    if (call.done) return;
  } while (call.i < call.last && call.i < kMaxCommands);
}

}  // namespace yol
