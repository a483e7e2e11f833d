#include "engine/actions_questions.h"

#include <array>
#include <string>

#include "console/input.h"
#include "console/output.h"
#include "text/words.h"

namespace yol {
namespace {

// Asks until the number typed lies from P1 to P2 (any number when they are
// equal). With P1 above P2 no number could lie between them, so the number
// typed is taken as it is rather than asking for ever.
Flow AskNumber(const TokenCall& c) {
  Game& game = c.game;
  while (true) {
    Write(game, "What number");
    if (c.p1 == c.p2) {
      Write(game, " ? ");
    } else {
      Write(game, " (from " + std::to_string(c.p1) + " to " + std::to_string(c.p2) + ") ? ");
    }
    const Int16 n = FirstNumber(ReadInputLine(game, InputKind::kNumber));
    if (c.p1 >= c.p2 || (n >= c.p1 && n <= c.p2)) {
      game.world.enteredNumber = n;
      return Flow::kGoOn;
    }
  }
}

std::string WithoutBlanks(std::string_view text) {
  std::string out;
  for (char ch : text) {
    if (ch != ' ') out.push_back(ch);
  }
  return out;
}

// The answer is right when it occurs as a whole word of the typed line. The
// question and its answer keep the tidied form in their tables.
Flow AskQuestion(const TokenCall& c) {
  World& w = c.game.world;
  w.answerCorrect = false;
  if (c.p1 < 1 || c.p1 > kMaxQuestions || w.header.questions[c.p1] == "NONE") return Flow::kGoOn;
  LineText& answer = w.header.answers[c.p1];
  answer = LineText::Cut(" " + WithoutBlanks(answer) + " ");
  LineText& question = w.header.questions[c.p1];
  const std::string asked = question.str();
  question = LineText::Cut(asked.substr(std::min(asked.size(), asked.find_first_not_of(' '))));
  Write(c.game, question);
  const LineText typed = LineText::Cut(std::string("   ") + ReadInputLine(c.game, InputKind::kAnswer) + "   ");
  w.answerCorrect = typed.view().find(answer.view()) != std::string_view::npos;
  return Flow::kGoOn;
}

constexpr std::array<ActionEntry, 2> kEntries = {{
    {151, "DO_ASK_NUMBER", AskNumber},
    {152, "DO_ASK_QUESTION", AskQuestion},
}};

}  // namespace

std::span<const ActionEntry> QuestionActions() { return kEntries; }

}  // namespace yol
