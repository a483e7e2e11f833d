#include "frontends/posix/command_line.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <string_view>

namespace yol {
namespace {

// What an option sets: a flag, or a value (given as text, empty when the
// command line gave none), with an error when the value is not one it takes.
using Taken = std::optional<std::string>;
using Take = Taken (*)(CommandLine& line, const std::string& value);

Taken Plain(CommandLine& l, const std::string&) { return l.plain = true, std::nullopt; }
Taken Json(CommandLine& l, const std::string&) { return l.json = true, std::nullopt; }
Taken Remglk(CommandLine& l, const std::string&) { return l.remglk = true, std::nullopt; }
Taken NoDelay(CommandLine& l, const std::string&) { return l.game.noDelay = true, std::nullopt; }
Taken NoPause(CommandLine& l, const std::string&) { return l.game.noPause = true, std::nullopt; }
Taken StatusLine(CommandLine& l, const std::string&) { return l.statusLine = true, std::nullopt; }
Taken NoHistory(CommandLine& l, const std::string&) { return l.noHistory = true, std::nullopt; }
Taken Help(CommandLine& l, const std::string&) { return l.help = true, std::nullopt; }
Taken Version(CommandLine& l, const std::string&) { return l.version = true, std::nullopt; }

Taken Seed(CommandLine& l, const std::string& text) {
  std::uint32_t seed = 0;
  const auto read = std::from_chars(text.data(), text.data() + text.size(), seed);
  if (text.empty() || read.ec != std::errc() || read.ptr != text.data() + text.size()) {
    return "option --seed needs a whole number from 0 to 4294967295";
  }
  l.game.seed = seed;
  return std::nullopt;
}

Taken Restore(CommandLine& l, const std::string& text) {
  if (text.empty()) return "option --restore needs a saved game's name";
  l.game.restore = text;
  return std::nullopt;
}

Taken Printer(CommandLine& l, const std::string& text) {
  if (text.empty()) return "option --printer needs a file name";
  l.game.printer = text;
  return std::nullopt;
}

Taken Transcript(CommandLine& l, const std::string& text) {
  if (text.empty()) return "option --transcript needs a file name";
  l.game.transcript = text;
  return std::nullopt;
}

// One option: its name, the name of its value (none for a flag), its help
// (lines after the first begin on the help's second column) and what it
// sets.
struct Option {
  std::string_view name;
  std::string_view value;
  std::string_view help;
  Take take;
};

// clang-format off
constexpr std::array<Option, 13> kOptions = {{
    {"--plain", "", "plain console: text on standard output, keys from standard input\n"
                    "(chosen by itself when either is not a terminal)", Plain},
    {"--json", "", "the protocol for programs: one JSON event a line on standard\n"
                   "output, one JSON message a line on standard input\n"
                   "(docs/protocol.md)", Json},
    {"--remglk", "", "the RemGlk protocol, for RegTest, GlkOte pages and the other\n"
                     "clients of interpreters that speak it (docs/remglk.md)", Remglk},
    {"--no-delay", "", "skip every timed wait (credits pause, waits, tones)", NoDelay},
    {"--no-pause", "", "never pause for a full screen (\"-- Hit <RETURN> to continue --\");\n"
                       "pauses the game itself asks for, the one before a clear\n"
                       "and the one after the key chart still happen", NoPause},
    {"--status-line", "", "in the plain console, write the room, score and moves as a\n"
                          "line before a prompt whenever they changed", StatusLine},
    {"--seed", "N", "seed the random generator with N, to repeat a game exactly", Seed},
    {"--restore", "NAME", "start from the saved game NAME (as RESTORE names it), after\n"
                          "the title, the introduction and the instructions", Restore},
    {"--printer", "PATH", "the file that SCRIPT appends its copy of the play to\n"
                          "(default: NAME.PRN in the game's directory)", Printer},
    {"--transcript", "PATH", "append the whole session to PATH as it was shown (UTF-8):\n"
                             "the game's text and each line as entered, no pauses", Transcript},
    {"--no-history", "", "keep no command history between sessions (the full-screen\n"
                         "console keeps it in $XDG_STATE_HOME/yol/history)", NoHistory},
    {"--help", "", "show this text", Help},
    {"--version", "", "show the version", Version},
}};
// clang-format on

const Option* Find(std::string_view name) {
  for (const Option& option : kOptions) {
    if (option.name == name) return &option;
  }
  return nullptr;
}

}  // namespace

CommandLineResult ParseCommandLine(const std::vector<std::string>& args) {
  CommandLineResult result;
  for (std::size_t i = 0; i < args.size() && result.error.empty(); ++i) {
    const std::string& arg = args[i];
    if (!arg.starts_with("--")) {
      result.line.game.words.push_back(arg);
      continue;
    }
    // "--name=value" or "--name value".
    const auto eq = arg.find('=');
    const std::string name = arg.substr(0, eq);
    const Option* option = Find(name);
    if (option == nullptr) {
      result.error = "unknown option " + name;
      break;
    }
    std::string value;
    if (option->value.empty()) {
      if (eq != std::string::npos) {
        result.error = "option " + name + " takes no value";
        break;
      }
    } else if (eq != std::string::npos) {
      value = arg.substr(eq + 1);
    } else if (i + 1 < args.size() && !args[i + 1].starts_with("--")) {
      value = args[++i];  // a word that begins with "--" is an option of its own, never a value
    }
    if (const auto error = option->take(result.line, value)) result.error = *error;
  }
  const CommandLine& l = result.line;
  if (result.error.empty() && (l.json ? 1 : 0) + (l.remglk ? 1 : 0) + (l.plain ? 1 : 0) > 1) {
    result.error = std::string("options ") + (l.json ? "--json" : "--remglk") + " and " +
                   (l.plain ? "--plain" : "--remglk") + " cannot be used together";
  }
  return result;
}

std::string CommandLineHelp() {
  std::string help =
      "Usage: yol [OPTIONS] NAME [/L] [/B]\n"
      "Plays the compiled Quillorn game NAME (NAME.DA1 ... NAME.D$$ in NAME's directory).\n"
      "\n"
      "  /L              echo typed letters as typed instead of in upper case\n"
      "  /B              accepted for compatibility; no effect on this system\n";
  for (const Option& option : kOptions) {
    std::string head = std::string(option.name);
    if (!option.value.empty()) head += " " + std::string(option.value);
    head.resize(std::max<std::size_t>(head.size() + 2, 16), ' ');
    std::string_view text = option.help;
    help += "  " + head;
    while (true) {
      const auto end = text.find('\n');
      help += std::string(text.substr(0, end)) + "\n";
      if (end == std::string_view::npos) break;
      text.remove_prefix(end + 1);
      help += std::string(18, ' ');
    }
  }
  help +=
      "\n"
      "On a terminal the game fills the screen: the status line on top, F1-F10 and the\n"
      "cursor keys as shortcuts, \"?\" for the key chart. Ctrl-C does not stop a game\n"
      "in progress: a second Ctrl-C while its hint shows, or Ctrl-D on an empty line\n"
      "at the prompt, ends the game with its score report, as at the end of input.\n"
      "QUIT ends it from the game. Ctrl-U erases the line, Ctrl-W a word, Ctrl-K the\n"
      "rest of it; Ctrl-A, Ctrl-E, Ctrl-B and Ctrl-F move in it; Ctrl-L redraws;\n"
      "Ctrl-P and Ctrl-N recall the commands typed before, in this and earlier\n"
      "sessions; Shift-PgUp and Shift-PgDn (or Alt-PgUp, Alt-PgDn) scroll back.\n"
      "UNDO, typed as a whole line, takes back the last line that changed the game\n"
      "(as far back as 100 lines), unless the game gives the word a meaning of its own.\n";
  return help;
}

}  // namespace yol
