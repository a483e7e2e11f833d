// The working state of one compilation, shared by its passes: the symbols
// and their numbers, the game being built, and the helpers that read the
// values of a statement.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "compiler/compiler.h"
#include "compiler/parameter_kinds.h"
#include "compiler/statements.h"

namespace yol::compiler {

enum class SymbolKind { kRoom, kNoun, kCreature, kMessage, kQuestion, kFlag, kCounter, kVariable, kVerb };

struct Symbol {
  SymbolKind kind = SymbolKind::kRoom;
  int number = 0;
  SourcePosition at;
};

std::string KindName(SymbolKind kind);

// The keywords of a room's exits, in the order of its exit table: the word
// the source writes, and its short form.
inline constexpr std::array<std::array<std::string_view, 2>, kExitCount> kExitWords = {{
    {"north", "n"}, {"south", "s"}, {"east", "e"}, {"west", "w"}, {"northeast", "ne"}, {"northwest", "nw"},
    {"southeast", "se"}, {"southwest", "sw"}, {"up", "u"}, {"down", "d"}, {"enter", "in"}, {"exit", "out"},
}};

// Set by the source rather than computed.
struct Overrides {
  std::map<int, Int16> itemCounts;  // by room, noun or creature number
  std::optional<Int16> roomCount, lastNoun, lastCreature, commandCount, carriedCount, wornCount;
  std::optional<bool> hasCommands;
  bool rawIndex = false;
  bool rawLines = false;
  bool resurrectionGiven = false;
  bool startChecked = true, resurrectionChecked = true;  // false when its statement was reported already
  bool anyRoom = false;  // some room statement, declared or not
  SourcePosition startAt{1, 1}, resurrectionAt{1, 1};
  std::map<std::string, SourcePosition> countAt;  // "room", "noun", "creature", "command": where given
  std::vector<std::pair<DescriptionRange, SourcePosition>> ranges;  // given as numbers, where
};

class Compilation {
 public:
  explicit Compilation(Diagnostics& diagnostics) : d(diagnostics) {}

  Diagnostics& d;
  std::map<std::string, Symbol> symbols;  // by lower-case name
  CompileResult* result = nullptr;
  Overrides overrides;
  int firstRoom = 0;
  // By record, the command statement it was compiled from; nothing for a
  // redirection's target.
  std::vector<const Statement*> commandSources;

  // Names refused because another thing has them (with the block that
  // was refused), and names used but never declared, with the index of
  // their error: a block copied and not renamed explains the unknown name
  // its copy was meant to declare. The names of misspelt declarations
  // ("flg lit") explain the uses of those names.
  struct NameError {
    std::optional<SymbolKind> kind;
    std::string name;
    std::size_t error;
    const Statement* block = nullptr;
  };
  std::vector<NameError> refusedNames, unknownNames;
  std::set<std::string> misspeltDeclarations;
  // The rooms by their shown names in lower case (the room's name, and the
  // shown name as written), for a shown name written where the name belongs.
  std::map<std::string, std::pair<std::string, std::string>> roomsByShownName;
  void ExplainUnknownNames();

  CompiledGame& game() { return result->game; }
  GameHeader& header() { return result->game.header; }

  // Gives a name its number: the one given, or the next after the highest
  // of its kind so far. Reports clashes and numbers outside the limits.
  std::optional<int> Declare(const Token& name, SymbolKind kind, std::optional<int> number);
  const Symbol* Find(std::string_view name) const;
  // "\"gate\"" for a number some room, noun or creature has, else the number.
  std::string NameOfNumber(int number) const;
  int HighestOf(SymbolKind kind) const;

  // Readers of a statement's values; each reports what is wrong at the
  // token's position and gives a harmless value then.
  bool NeedArgs(const Statement& s, std::size_t count);
  void NoMoreArgs(const Statement& s, std::size_t count);
  // A number, or a name of the kind wanted: carried (1), worn (1000) and
  // nowhere (0) are places. A name of another kind is reported as
  // `"hall" is a room; ` and the role ("an exit leads to a room"); an
  // unknown name with the nearest name of the kind, if one is near.
  Int16 Value(const Token& token, ParameterKind kind = ParameterKind::kNumber, std::string_view role = {});
  Int16 ValueArg(const Statement& s, std::size_t index = 0, ParameterKind kind = ParameterKind::kNumber,
                 std::string_view role = {});
  // " (did you mean X?)" for the name of the kind nearest to a mistyped one.
  std::string DidYouMean(std::string_view typed, std::optional<SymbolKind> kind) const;
  // The same among the names given.
  std::string DidYouMean(std::string_view typed, const std::vector<std::string>& names) const;
  // A source of nothing but mistakes gets suggestions for its first ones only.
  bool MaySuggest() const { return ++suggestions_ <= 200; }
  bool FlagArg(const Statement& s);
  // A quoted string exactly, or the words joined by blanks; cut reported.
  std::string TextArgs(const Statement& s, std::size_t capacity, bool upper, std::size_t first = 0);
  // Words as " A B C " (the form every synonym line has), or a string exactly.
  std::string WordListArgs(const Statement& s, std::size_t first = 0);
  // "{" text "}", a one-line string, or "range START COUNT".
  DescriptionRange TextValue(const Statement& s);
  DescriptionRange AddLines(const std::vector<std::string>& lines, SourcePosition at);

 private:
  mutable int suggestions_ = 0;
};

// The statement without its name and "= N": what is left are its values.
Statement ValuesAfterName(const Statement& s);
// The number the statement's name was given, 0 when the name was refused
// (it may then name something of another kind, declared before).
int NumberOf(const Compilation& c, const Statement& s, SymbolKind kind);

// Records of numbers the game leaves unused.
RoomRecord FillerRoom();
NounRecord FillerNoun();
CreatureRecord FillerCreature();
// The fields of a room, noun or creature block into the record of its number.
void BuildRoom(Compilation& c, const Statement& s, int number);
void BuildNoun(Compilation& c, const Statement& s, int number);
void BuildCreature(Compilation& c, const Statement& s, int number);

// The field keywords of a "room", "noun" or "creature" block, as the
// compiler reads them.
std::vector<std::string> FieldNames(std::string_view block);

// The passes, in order.
void DeclareSymbols(Compilation& c, const std::vector<Statement>& statements);
void BuildWorld(Compilation& c, const std::vector<Statement>& statements);
void BuildCommands(Compilation& c, const std::vector<Statement>& statements);
void FinishHeader(Compilation& c);
// On a game that compiled: what will not play as meant, as warnings.
void CheckForWarnings(Compilation& c, const std::vector<Statement>& statements);
// On a game that compiled: what makes it unwinnable or mis-scored.
void CheckTheWholeGame(Compilation& c, const std::vector<Statement>& statements);

// The vocabulary verb of a word (0 .. 105), -1 when none.
int StandardVerbNumber(std::string_view upper_word);
// The verb number of the game's own verb k (1 .. 50): DUMMY_VERBk.
int DummyVerbNumber(int k);
// The verb number of a word: a vocabulary verb or one of the game's own
// verbs; -1 when it is neither.
int VerbOf(const Compilation& c, const Token& word);
// The number of "= N" after the name at args[index], if given; reports a
// malformed clause.
std::optional<int> NumberClause(Compilation& c, const Statement& s, std::size_t index);

}  // namespace yol::compiler
