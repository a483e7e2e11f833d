// The conditions and actions of a compiled command, read back from its
// record's token words, for the checks and the map that reason about what a
// command can do.
#pragma once

#include <vector>

#include "format/records.h"

namespace yol::compiler {

struct CommandItem {
  int token = 0;
  bool negated = false;  // NOT stands before it
  bool afterOr = false;  // an OR stands somewhere before it
  Int16 a = 0, b = 0;    // its values
};

// The items in the order they run, up to the end of the stream: the words
// after it are zeros, which read as IF_ROOM_EQ of no room, or a word that is
// no token.
std::vector<CommandItem> ItemsOf(const CommandRecord& record);

// Whether the record is a redirection's target rather than a command.
inline bool IsRedirectionTarget(const CommandRecord& record) { return record.verbCode >= 2000; }

// The first action of the record is a redirection, and a target follows it.
bool RedirectsFirst(const std::vector<CommandRecord>& records, std::size_t index);

// ANY, the word of a command that fits every word of a sentence.
bool IsAnyWord(const WordText& word);

}  // namespace yol::compiler
