/*
 * Turns the argument list into a ProgramOptions or a one-line error. ParseProgramOptions walks the
 * arguments from left to right, collects words without a leading "--" in their order, and sends
 * the others through SplitOption and a chain of name tests. Two lambdas, made anew for each
 * option, settle the question of values: take_value may consume the next argument and so move the
 * loop index, while no_value records an error. OptionsHelp is a fixed text, so a change to the
 * chain has to be repeated there by hand.
 */
#include "control/options.h"

#include <charconv>

namespace yol {
namespace {

// Splits "--name=value" into its two parts.
std::pair<std::string, std::optional<std::string>> SplitOption(const std::string& arg) {
  // The first "=" splits, so "--restore=a=b" gives "--restore" and "a=b". "--printer=" gives an
  // empty value, which differs from the missing value of "--printer".
  const auto eq = arg.find('=');
  if (eq == std::string::npos) return {arg, std::nullopt};
  return {arg.substr(0, eq), arg.substr(eq + 1)};
}

}  // namespace

OptionsResult ParseProgramOptions(const std::vector<std::string>& args) {
  OptionsResult result;
  ProgramOptions& o = result.options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // "/L" and "/B" pass through here as plain words for ReadCommandLine. A bare "--" does count
    // as an option and ends as an unknown one.
    if (!arg.starts_with("--")) {
      o.words.push_back(arg);
      continue;
    }
    const auto split = SplitOption(arg);
    const std::string name = split.first;
    const std::optional<std::string> value = split.second;
    // An attached value wins. Otherwise the next argument is used and i advances past it, so in
    // "--seed 5" the "5" does not also land in words. Call it at most once for each option, or it
    // could swallow another word.
    const auto take_value = [&]() -> std::optional<std::string> {
      if (value) return value;
      // A word that begins with "--" is an option of its own, never a value.
      if (i + 1 < args.size() && !args[i + 1].starts_with("--")) return args[++i];
      return std::nullopt;
    };
    // The flag is already set when this runs, so callers must look at error before they use the
    // options.
    const auto no_value = [&] {
      if (value) result.error = "option " + name + " takes no value";
    };
    if (name == "--plain") {
      o.plain = true;
      no_value();
    } else if (name == "--json") {
      o.json = true;
      no_value();
    } else if (name == "--no-delay") {
      o.noDelay = true;
      no_value();
    } else if (name == "--no-pause") {
      o.noPause = true;
      no_value();
    } else if (name == "--status-line") {
      o.statusLine = true;
      no_value();
    } else if (name == "--help") {
      // This only sets a mark and the walk goes on, so "--help --bogus" is still an error.
      o.help = true;
      no_value();
    } else if (name == "--version") {
      o.version = true;
      no_value();
    } else if (name == "--seed") {
      const auto text = take_value();
      std::uint32_t seed = 0;
      // from_chars takes no leading blank or plus sign, and the unsigned type rules out a minus.
      // Without a text the default result stands in, so the empty optional is not dereferenced.
      const auto read = text ? std::from_chars(text->data(), text->data() + text->size(), seed)
                             : std::from_chars_result{};
      // The default result carries no error code, so !text has to be tested first. The end pointer
      // catches trailing characters: "12x" stops at the "x". 4294967296 fails through ec as out of
      // range.
      if (!text || text->empty() || read.ec != std::errc() || read.ptr != text->data() + text->size()) {
        result.error = "option --seed needs a whole number from 0 to 4294967295";
      } else {
        // When the option is repeated, the last value wins.
        o.seed = seed;
      }
    } else if (name == "--restore") {
      const auto text = take_value();
      // The empty test catches "--restore=" as well as an empty argument after the option.
      if (!text || text->empty()) {
        result.error = "option --restore needs a saved game's name";
      } else {
        o.restore = *text;
      }
    } else if (name == "--printer") {
      const auto text = take_value();
      if (!text || text->empty()) {
        result.error = "option --printer needs a file name";
      } else {
        o.printer = *text;
      }
    } else {
      result.error = "unknown option " + name;
    }
    // Leaving at the first error keeps a later one from replacing it; the options are then only
    // partly filled.
    if (!result.error.empty()) return result;
  }
  // Tested after the walk because the two may come in either order.
  if (o.json && o.plain) result.error = "options --json and --plain cannot be used together";
  return result;
}

std::string OptionsHelp() {
  return "Usage: yol [OPTIONS] NAME [/L] [/B]\n"
         "Plays the compiled Quillorn game NAME (NAME.DA1 ... NAME.D$$ in NAME's directory).\n"
         "\n"
         "  /L              echo typed letters as typed instead of in upper case\n"
         "  /B              accepted for compatibility; no effect on this system\n"
         "  --plain         plain console: text on standard output, keys from standard input\n"
         "                  (chosen by itself when either is not a terminal)\n"
         "  --json          the protocol for programs: one JSON event a line on standard\n"
         "                  output, one JSON message a line on standard input\n"
         "                  (docs/protocol.md)\n"
         "  --no-delay      skip every timed wait (credits pause, waits, tones)\n"
         "  --no-pause      never pause for a full screen (\"-- Hit <RETURN> to continue --\");\n"
         "                  pauses the game itself asks for still happen\n"
         "  --status-line   in the plain console, write the room, score and moves as a\n"
         "                  line before a prompt whenever they changed\n"
         "  --seed N        seed the random generator with N, to repeat a game exactly\n"
         "  --restore NAME  start from the saved game NAME (as RESTORE names it), after\n"
         "                  the title, the introduction and the instructions\n"
         "  --printer PATH  the file that SCRIPT appends its copy of the play to\n"
         "                  (default: NAME.PRN in the game's directory)\n"
         "  --help          show this text\n"
         "  --version       show the version\n"
         "\n"
         "On a terminal the game fills the screen: the status line on top, F1-F10 and the\n"
         "cursor keys as shortcuts, \"?\" for the key chart. Ctrl-C does not stop a game\n"
         "in progress: a second Ctrl-C while its hint shows, or Ctrl-D on an empty line,\n"
         "ends the game with its score report, as at the end of input. QUIT ends it from\n"
         "the game. Ctrl-U erases the line, Ctrl-W a word; Ctrl-P and Ctrl-N recall the\n"
         "commands typed before; Shift-PgUp and Shift-PgDn scroll back through the play.\n"
         "UNDO, typed as a whole line, takes back the last line that changed the game\n"
         "(as far back as 100 lines), unless the game gives the word a meaning of its own.\n";
}

}  // namespace yol
