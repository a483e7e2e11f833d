// The mistakes authors make, one at a time, in a real game (BEACON): each
// copy of the game with one edit gets exactly one message, at the edit's
// own line, that names the cause.
#include <gtest/gtest.h>

#include "compiler/compiler.h"
#include "support/test_game.h"

namespace yol::compiler {
namespace {

const std::filesystem::path kBeacon =
    std::filesystem::path(YOL_SOURCE_DIR) / "tests" / "compiler" / "games" / "BEACON.qln";

struct Edit {
  std::string from, to;  // the first `from` of the game becomes `to`
  std::string message;   // the one message, as qlnmake's first line gives it
};

std::string Edited(const std::string& game, const Edit& e) {
  const auto at = game.find(e.from);
  EXPECT_NE(at, std::string::npos) << e.from;
  return at == std::string::npos ? game : game.substr(0, at) + e.to + game.substr(at + e.from.size());
}

// Errors and warnings, the first line of each, in the order of the source.
std::string Messages(const CompileResult& result) {
  return result.diagnostics.Format("BEACON.qln") + result.diagnostics.FormatWarnings("BEACON.qln");
}

TEST(Mistakes, TheGameItselfCompilesWithoutAWord) {
  EXPECT_EQ(Messages(CompileSource(ReadWholeFile(kBeacon), "BEACON")), "");
}

TEST(Mistakes, EachGetsOneMessageAtItsLineWithItsCause) {
  const std::string game = ReadWholeFile(kBeacon);
  const std::vector<Edit> errors = {
      {"max_score 100", "max_scor 100", "8:1: error: unknown statement \"max_scor\" (did you mean max_score?)"},
      // A misspelt block: neither its fields nor the uses of its name follow on.
      {"room rocks", "rom rocks", "23:1: error: unknown statement \"rom\" (did you mean room?)"},
      // A block copied and not renamed: its name is the one used but never declared.
      {"noun oil\n", "noun key\n",
       "84:6: error: the name \"key\" already names the noun of line 66; was it to be \"oil\", which is used but "
       "never declared?"},
      // A block copied twice.
      {"noun oil\n", "noun torch\nend\n\nnoun oil\n",
       "84:6: error: the name \"torch\" already names the noun of line 75"},
      {"IF_FLAG_CLEAR lit", "IF_FLAG_CLEAR lti", "146:17: error: unknown name \"lti\" (did you mean lit?)"},
      // A misspelt declaration: the uses of its name follow on.
      {"flag lit", "flg lit", "10:1: error: unknown statement \"flg\" (did you mean flag?)"},
      {"verb climb scale", "verbb climb scale", "11:1: error: unknown statement \"verbb\" (did you mean verb?)"},
      {"    wet rocks lie east.\n  }\n", "    wet rocks lie east.\n  }\n  }\n",
       "21:3: error: this \"}\" ends no text: the text before it was closed already"},
      {"    wet rocks lie east.\n  }\n", "    wet rocks lie east.\n",
       "17:3: error: the text that begins here has no closing \"}\" before line 20, which reads as a statement"},
      {"  description {\n    You slip", "  description\n    You slip",
       "25:14: error: the text of \"description\" begins with \"{\" at the end of this line"},
      {"    wet rocks lie east.\n  }", "    wet rocks lie east. }",
       "19:25: error: the \"}\" that ends a text stands on a line of its own"},
      {"message no_oil \"The lamp has no oil.\"", "message no_oil {\n  The lamp has no oil.",
       "115:1: error: the text that begins here has no closing \"}\" before line 117, which reads as a statement"},
      {"description {\n    A spiral stair winds up into the tower.\n  }",
       "description \"A spiral stair winds up\n    into the tower.\"", "44:15: error: the string has no closing quote"},
      {"DO_MESSAGE shut", "DO_MESAGE shut", "133:3: error: unknown token \"DO_MESAGE\" (did you mean DO_MESSAGE?)"},
      {"  north door_step", "  north torch", "15:9: error: \"torch\" is a noun; an exit leads to a room"},
      {"message shut \"The iron door is locked.\"", "message shut \"The iron door is locked.",
       "114:14: error: the string has no closing quote"},
      {"command NORTH", "command TAKE",
       "130:9: error: \"TAKE\" is a word the player types for GET; a command "
       "answers GET"},
      {"  weapon oil", "  weapon stair", "109:10: error: \"stair\" is a room; a weapon is a noun"},
      {"  IF_LOCKED gate", "  IF_LOCKED gate gate", "132:18: error: IF_LOCKED takes 1 value; \"gate\" is one too many"},
      // Suggestions by meaning as well as by spelling.
      {"NOT IF_CARRIED oil", "NOT IF_HAS oil", "139:7: error: unknown token \"IF_HAS\" (did you mean IF_CARRIED?)"},
      {"NOT IF_CARRIED oil", "NOT IF_HERE oil",
       "139:7: error: unknown token \"IF_HERE\" (did you mean IF_AT_HAND or IF_LYING_HERE?)"},
      {"NOT IF_CARRIED oil", "NOT here oil",
       "139:7: error: unknown token \"here\" (did you mean IF_AT_HAND or IF_LYING_HERE?)"},
      {"  in shore\n  light_source", "  in player\n  light_source",
       "78:6: error: unknown name \"player\" (did you mean carried?)"},
      {"IF_ROOM_EQ stair", "IF_ROOM_EQ \"Dark Stair\"",
       "120:14: error: expected a room, found \"Dark Stair\": use the room's name, stair"},
      {"IF_ROOM_EQ stair", "IF_ROOM_EQ Dark Stair",
       "120:14: error: unknown name \"Dark\": \"Dark Stair\" is the shown name of a room; use the room's name, stair"},
      {"NOT IF_CARRIED oil", "NOT IF_CARRIED \"oil\"",
       "139:18: error: expected a noun or creature, found \"oil\": a name is written without quotes, oil"},
      {"message shut \"The iron door is locked.\"", "message shut \"The \"iron\" door is locked.\"",
       "114:14: error: the string ends at the quote before \"iron\": a quote inside a string is written \\\""},
      {"room shore \"Rocky Shore\"", "room shore \xE2\x80\x9CRocky Shore\xE2\x80\x9D",
       "14:12: error: the character '\xE2\x80\x9C' (U+201C) is not in code page 437: use a straight quote (\")"},
      {"A sea chest lies", "A sea chest lies\xA0",
       "59:26: error: the file is not UTF-8 from here on: save the file as UTF-8"},
  };
  const std::vector<Edit> warnings = {
      {"synonyms EXAMINE inspect", "synonyms EXAMINE inspect climb",
       "12:26: warning: \"CLIMB\" is the game's verb CLIMB (line 11); as a synonym of EXAMINE it is never seen "
       "[-Wsynonym-is-verb]"},
      {"\"The great lamp.\"", "\"The great lamp.\x07\"",
       "163:25: warning: a control character, U+0007, in the text: the player shows it as the picture code page 437 "
       "has for it; write \\x07 if that is meant, or take it out [-Wcontrol-character]"},
      {"  weapon oil\n", "",
       "108:3: warning: the hostile creature \"gull\" can never be defeated: it has no weapon, "
       "and no action removes it [-Winvincible-creature]"},
      {"  light_source\n", "",
       "42:3: warning: the dark room \"stair\" can never be lit: no light_source can be brought here [-Wunlit-room]"},
      {"max_score 100", "max_score 120",
       "8:11: warning: the points to be had add up to 100, less than max_score 120 (rooms, nouns, creatures and "
       "DO_ADD_POINTS): no one gets a full score [-Wpoints-under-max-score]"},
      {"  DO_FLAG_SET lit\n", "",
       "146:3: warning: the flag \"lit\" may never be set: no command sets it (DO_FLAG_SET or DO_FLAG_TOGGLE), so it "
       "stays clear [-Wnever-set]"},
      {"  in chest\n", "  in torch\n",
       "69:3: warning: \"key\" lies in \"torch\", which is no container (neither open nor closable): the player never "
       "sees or reaches it [-Wnot-a-container]"},
      {"  DO_WIN_HERE\n", "",
       "5:1: warning: nothing wins the game: no room has wins_game and no command does DO_WIN_HERE [-Wunwinnable]"},
      {"  lockable\n", "",
       "100:3: warning: \"gate\" has a key, \"key\", but is not lockable: the key never locks or "
       "unlocks it [-Wkey-without-lock]"},
      {"  closable\n  lockable", "  lockable",
       "98:3: warning: \"gate\" is lockable but not closable: OPEN never opens it, locked or not "
       "[-Wlock-without-close]"},
      {"start shore\n", "start shore\nstart stair\n",
       "7:1: warning: a second \"start\" (the first is on line 6): this one counts [-Wrepeated-statement]"},
      {"  east rocks\n", "",
       "22:6: warning: the room \"rocks\" cannot be reached: no exit, special move or action leads to it "
       "[-Wunreachable-room]"},
      {"\"A pocket torch.\"", "\"A pocket $NOUN$.\"",
       "77:19: warning: \"$NOUN$\" is shown as written here: only descriptions and messages show markers replaced, "
       "never a short line [-Wmarker-shown-as-written]"},
      {"command EXAMINE lamp\n  IF_FLAG_SET lit",
       "command EXAMINE lamp\n  redirect EXAMINE noun object\n  IF_FLAG_SET lit",
       "156:3: warning: this redirection hands the sentence back to the command it stands in, which redirects it "
       "again: it never ends [-Wredirect-loop]"},
  };
  for (const auto& list : {errors, warnings}) {
    for (const auto& e : list) {
      SCOPED_TRACE(e.to);
      EXPECT_EQ(Messages(CompileSource(Edited(game, e), "BEACON")), "BEACON.qln:" + e.message + "\n");
    }
  }
  // Two mistakes in one copy, two messages: a block copied and not renamed
  // explains the name its own lines show it was to have, though another
  // copy, or a misspelt use of another name, stands beside it.
  const std::string copied = Edited(game, {"noun oil\n", "noun key\n", ""});
  const std::string refused =
      "BEACON.qln:84:6: error: the name \"key\" already names the noun of line 66; was it to be \"oil\", which is "
      "used but never declared?\n";
  EXPECT_EQ(Messages(CompileSource(Edited(copied, {"noun lamp\n", "noun torch\n", ""}), "BEACON")),
            refused + "BEACON.qln:161:6: error: the name \"torch\" already names the noun of line 75\n");
  EXPECT_EQ(Messages(CompileSource(Edited(copied, {"  key key\n", "  key kye\n", ""}), "BEACON")),
            refused + "BEACON.qln:101:7: error: unknown name \"kye\" (did you mean key?)\n");
  // Two copies that show nothing of the names they were to have, and two
  // such names: each copy was one of them.
  const std::string rooms = Edited(game + "\nroom rocks\nend\n\nroom rocks\nend\n",
                                   {"  east rocks\n", "  east rocks\n  west cove\n  up cliff\n", ""});
  const std::string one_of =
      "error: the name \"rocks\" already names the room of line 25; was it to be one of \"cove\" or \"cliff\", which "
      "are used but never declared?\n";
  EXPECT_EQ(Messages(CompileSource(rooms, "BEACON")), "BEACON.qln:170:6: " + one_of + "BEACON.qln:173:6: " + one_of);
  // The order the reference gives, and the other, compile.
  for (const std::string room : {"room shore \"Rocky Shore\" = 9", "room shore = 9 \"Rocky Shore\""}) {
    const CompileResult result = CompileSource(Edited(game, {"room shore \"Rocky Shore\"", room, ""}), "BEACON");
    EXPECT_EQ(Messages(result), "") << room;
    ASSERT_GE(result.game.rooms.size(), 8u);
    EXPECT_EQ(result.game.rooms[7].name, "Rocky Shore");
  }
}

}  // namespace
}  // namespace yol::compiler
