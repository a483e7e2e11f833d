// The language reference (docs/LANGUAGE.md) against what it describes: its
// tables are the ones qlnmake prints from the compiler's own tables, its
// fields are the fields the compiler reads, and the words it says the player
// may type for a verb are the ones the player turns into that verb.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <set>
#include <sstream>

#include "compiler/compilation.h"
#include "compiler/folder_files.h"
#include "compiler/reference.h"
#include "compiler/verb_forms.h"
#include "parser/normalise_verb.h"
#include "parser/vocabulary.h"
#include "parser/word_list.h"
#include "support/scripted_terminal.h"
#include "support/test_game.h"
#include "support/test_services.h"

namespace yol::compiler {
namespace {

const std::filesystem::path kReference = std::filesystem::path(YOL_SOURCE_DIR) / "docs" / "LANGUAGE.md";

TEST(LanguageReference, HoldsTheTablesQlnmakePrints) {
  const std::string doc = ReadWholeFile(kReference);
  testing::TempDir dir;
  const std::string qlnmake = (std::filesystem::path(YOL_BINARY).parent_path() / "qlnmake").string();
  for (const std::string option : {"--tokens", "--verbs", "--fields", "--warnings"}) {
    SCOPED_TRACE(option);
    const std::string out = (dir.path() / "out").string();
    ASSERT_EQ(std::system(("'" + qlnmake + "' " + option + " >" + out).c_str()), 0);
    const std::string begin = "<!-- qlnmake " + option + ": generated, keep in step -->\n";
    const std::string end = "<!-- end of qlnmake " + option + " -->\n";
    const auto from = doc.find(begin);
    const auto to = doc.find(end);
    ASSERT_NE(from, std::string::npos) << "docs/LANGUAGE.md lacks " << begin;
    ASSERT_NE(to, std::string::npos) << "docs/LANGUAGE.md lacks " << end;
    EXPECT_EQ(doc.substr(from + begin.size(), to - from - begin.size()), ReadWholeFile(out))
        << "paste the output of qlnmake " << option << " into docs/LANGUAGE.md";
  }
}

TEST(LanguageReference, DescribesEveryFieldTheCompilerReads) {
  for (const char* block : {"room", "noun", "creature"}) {
    SCOPED_TRACE(block);
    std::set<std::string> documented;
    for (const auto& f : FieldDocs()) {
      if (f.block != block) continue;
      std::istringstream names{std::string(f.names)};
      for (std::string name; std::getline(names, name, ',');) documented.insert(name.substr(name.find_first_not_of(' ')));
    }
    const auto read = FieldNames(block);
    EXPECT_EQ(documented, std::set<std::string>(read.begin(), read.end()));
  }
}

TEST(LanguageReference, TheWordsForAVerbAreTheOnesThePlayerTakesForIt) {
  ScriptedTerminal terminal;
  testing::TestServices services;
  const auto owned = services.NewGame(terminal);
  Game& game = *owned;
  BuildVerbVocabulary(game);
  for (const auto& form : BuiltInVerbForms()) {
    SCOPED_TRACE(std::string(form.typed));
    WordList words;
    SplitWords(std::string(form.typed) + " LAMP", words);
    EXPECT_TRUE(NormaliseVerb(game, words));
    EXPECT_EQ(words[1].str(), form.verb);
    EXPECT_EQ(words[2].str(), "LAMP");
  }
}

}  // namespace
}  // namespace yol::compiler
