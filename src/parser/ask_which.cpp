/*
 * Settles a word that fits several things by asking the player. It works on the candidates
 * ResolveNoun left in the parser state, so it must run before another search replaces them. The
 * choice goes into nounNum or objectNum, which ResolveNoun then returns for the same word without
 * searching again.
 */
#include "parser/ask_which.h"

#include <algorithm>
#include <string>

#include "console/input.h"
#include "console/output.h"

namespace yol {

void AskWhich(Game& game, WhichWord which) {
  ParserState& p = game.parser;
  ParsedCommand& c = p.command;
  const WordText word = which == WhichWord::kNoun ? c.noun : c.object;
  ObjectNumber& chosen_num = which == WhichWord::kNoun ? c.nounNum : c.objectNum;
  p.ambiguous = false;
  bool chosen = false;
  // The count can exceed the stored candidates; then no question is put and the sentence fails.
  if (p.candidateCount >= 1 && p.candidateCount <= kMaxCandidates) {
    const int count = p.candidateCount;
    std::string question = std::string("Which \"") + word + "\", the ";
    for (int i = 0; i < count; ++i) {
      if (i > 0) question += " or the ";
      question += p.candidates[i].adjective + " " + p.candidates[i].name;
    }
    WriteLine(game, question + "?");
    const LineText answer = ReadInputLine(game, InputKind::kWhich);
    WriteEmptyLine(game);
    // The loop runs on after a match, so an answer holding two of the adjectives takes the later
    // candidate.
    for (int i = 0; i < count; ++i) {
      const WordText& adjective = p.candidates[i].adjective;
      // An empty adjective occurs nowhere, so it never chooses.
      if (!adjective.empty() && answer.view().find(adjective.view()) != std::string_view::npos) {
        chosen_num = p.candidates[i].number;
        chosen = true;
      }
    }
  }
  if (chosen) return;
  WriteLine(game, "Please repeat your command again and this time try to");
  WriteLine(game, std::string("be more specific about which \"") + word + "\" you mean.");
  c.failed = true;
}

}  // namespace yol
