#include "fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "compiler/compiler.h"
#include "compiler/decompiler.h"
#include "console/input.h"
#include "control/play.h"
#include "control/session.h"
#include "control/startup.h"
#include "format/format_error.h"
#include "format/tokens.h"
#include "frontends/json/json_reader.h"
#include "frontends/json/protocol.h"
#include "frontends/posix/posix_disk.h"
#include "frontends/remglk/remglk_terminal.h"
#include "platform/null_services.h"
#include "support/files.h"
#include "support/in_process.h"
#include "world/saved_game_file.h"

namespace yol::testing {

TestGame FuzzGame() {
  TestGame game("FUZZ");
  const int hall = game.AddRoom("Hall", {"A hall. Variable 1 is #VAR1#; you said $VERB$ $NOUN$."});
  const int cellar = game.AddRoom("Cellar", {"A dark cellar."});
  const int tower = game.AddRoom("Tower", {"A windy tower."});
  // Both pairs of exits lead back to the hall, so sessions that go DOWN and UP can return to where
  // they began.
  game.Room(hall).exits[static_cast<int>(Direction::kDown)] = static_cast<Int16>(cellar);
  game.Room(hall).exits[static_cast<int>(Direction::kUp)] = static_cast<Int16>(tower);
  game.Room(cellar).exits[static_cast<int>(Direction::kUp)] = static_cast<Int16>(hall);
  game.Room(tower).exits[static_cast<int>(Direction::kDown)] = static_cast<Int16>(hall);
  game.Room(cellar).light = 1;
  game.Room(tower).lockedDoor = true;
  const int lamp = game.AddNoun("LAMP", "A brass lamp.", hall);
  game.Noun(lamp).lightSource = true;
  game.Noun(lamp).adjective = "BRASS";
  const int box = game.AddNoun("BOX", "A wooden box.", hall);
  game.Noun(box).closable = true;
  game.Noun(box).lockable = true;
  game.Noun(box).locked = true;
  const int key = game.AddNoun("KEY", "A small key.", cellar);
  // The box needs the number AddNoun gives the key, so the link is set only once the key exists.
  game.Noun(box).key = static_cast<Int16>(key);
  // The box's own number stands as the place, which puts the coin inside the locked box.
  game.AddNoun("COIN", "A gold coin.", box);
  game.Noun(game.AddNoun("CAKE", "A cake.", hall)).edible = true;
  const int goblin = game.AddCreature("GOBLIN", "A goblin snarls.", tower);
  game.Creature(goblin).hostile = true;
  game.Creature(goblin).attackThreshold = 2;
  game.Creature(goblin).timeThreshold = 3;
  game.Creature(game.AddCreature("DOG", "A dog wags its tail.", hall)).follows = true;
  game.SetMessage(1, {"The goblin grins at $NAME$."});
  game.Header().maxLives = 2;
  CommandRecord rule;
  rule.verb = "ANY";
  rule.noun = "ANY";
  rule.object = "ANY";
  rule.tokens = {};
  // The rule's action carries the parameters 1 and 1, and the hall's description shows variable 1
  // through its #VAR1# marker.
  rule.tokens[0] = static_cast<Int16>(TokenNumber("DO_VAR_ADD"));
  rule.tokens[1] = 1;
  rule.tokens[2] = 1;
  game.AddCommand(0, rule);
  return game;
}

// Lengths and contents grow in two strings because all six lengths must come before the first
// file. A file of 300 bytes, 0x12C, adds 2C 01 00 00 to the lengths.
std::string PackGameFiles(const std::filesystem::path& directory, const std::string& base_name) {
  std::string lengths, bytes;
  for (const char* ext : kGameFileExtensions) {
    const std::string file = ReadBytes(directory / (base_name + "." + ext));
    for (int shift = 0; shift < 32; shift += 8) lengths.push_back(static_cast<char>((file.size() >> shift) & 0xFF));
    bytes += file;
  }
  return lengths + bytes;
}

// Accepts input of any size: length bytes that are not there count as zero, and a length beyond
// the rest is cut to it. With 30 bytes and a first length of 10, the first file gets the 6 bytes
// after the lengths and the other five are written empty.
void UnpackGameFiles(const std::uint8_t* data, std::size_t size, const std::filesystem::path& directory,
                     const std::string& base_name) {
  std::size_t lengths[6] = {};
  std::size_t at = 0;
  for (auto& length : lengths) {
    // The byte is widened before the shift, so one of 0x80 or more moved up by 24 cannot run into
    // the sign of an int.
    for (int shift = 0; shift < 32 && at < size; shift += 8) length |= std::size_t{data[at++]} << shift;
  }
  for (int k = 0; k < 6; ++k) {
    // The index never passes size, so the subtraction cannot wrap round.
    const std::size_t n = std::min(lengths[k], size - at);
    std::ofstream out(directory / (base_name + "." + kGameFileExtensions[k]), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data + at), static_cast<std::streamsize>(n));
    at += n;
  }
}

void FuzzLoader(const std::uint8_t* data, std::size_t size) {
  static TempDir dir;
  UnpackGameFiles(data, size, dir.path(), "GAME");
  try {
    InProcessGame play(dir.path() / "GAME", 1);
    for (const char* line : {"LOOK", "GET ALL", "INVENTORY", "N", "DOWN", "EXAMINE BOX", "DROP ALL"}) {
      if (!play.PlayLine(line, "Y\r")) break;
    }
  } catch (const FormatError&) {
    // A damaged game is refused: that is the sound answer.
  } catch (const InputEnded&) {
    // Its start-up asked for more keys than were given (pauses of a long
    // introduction or first room): the real player ends there too.
  } catch (const ProgramExit&) {
    // The player stops before play, with its exit code.
  }
}

// Each line is played with the next one as its answers, and the next one is then played itself.
// SAVE, GAME1, LOOK runs as SAVE answered by GAME1, GAME1 answered by LOOK, and LOOK answered by a
// bare RETURN.
void FuzzPlay(const std::uint8_t* data, std::size_t size) {
  static const TestGame game = FuzzGame();
  const std::string input(reinterpret_cast<const char*>(data), size);
  auto play = std::make_unique<InProcessGame>(game, 3);
  std::size_t at = 0;
  while (at < input.size()) {
    auto end = input.find('\n', at);
    if (end == std::string::npos) end = input.size();
    // Bytes of a line beyond 200 are dropped, not carried over, since the index moves past the
    // whole line.
    const std::string line = input.substr(at, std::min<std::size_t>(end - at, 200));
    at = end + 1;
    // The line after a line answers the questions it asks.
    std::string answers;
    if (at < input.size()) {
      const auto next = input.find('\n', at);
      answers = input.substr(at, next == std::string::npos ? std::string::npos : next - at);
    }
    answers += '\r';
    // When PlayLine returns false, a fresh game takes the rest of the input, so the later lines
    // are still tried.
    if (!play->PlayLine(line, answers)) play = std::make_unique<InProcessGame>(game, 3);
  }
}

namespace {

// The client's side of the protocol in memory: the input's lines are its
// messages; every event the player sends must read back as a JSON object
// with a type.
class FuzzPort : public json::EventPort {
 public:
  // Keeps only a view, so the input's bytes must outlive the port.
  explicit FuzzPort(std::string_view input) : input_(input) {}
  void Send(std::string_view event) override {
    json::Object object;
    std::string reason;
    if (!json::ReadObject(event, object, reason) || object.Find("type") == nullptr) {
      // The event is a view and need not end in a zero byte, so its length is passed as the
      // precision.
      std::fprintf(stderr, "the player sent a bad event (%s): %.*s\n", reason.c_str(), static_cast<int>(event.size()),
                   event.data());
      std::abort();
    }
  }
  std::optional<std::string> Receive() override {
    // The test is for past the end, not at it: "a\n" gives "a", then an empty message, then
    // nothing more. It also keeps substr within its range.
    if (at_ > input_.size()) return std::nullopt;
    auto end = input_.find('\n', at_);
    if (end == std::string_view::npos) end = input_.size();
    const std::string line(input_.substr(at_, end - at_));
    at_ = end + 1;
    return line;
  }

 private:
  std::string_view input_;
  std::size_t at_ = 0;
};

}  // namespace

void FuzzProtocol(const std::uint8_t* data, std::size_t size) {
  static const TempDir dir;
  static const bool written = (FuzzGame().WriteTo(dir.path()), true);
  (void)written;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  FuzzPort port(input);
  SystemClock instant(true);
  std::string errors;
  const auto play = [&](Terminal& terminal, Clock& clock, Speaker& speaker) {
    PosixDisk disk;
    NoPrinter printer;
    Game game(terminal, printer, clock, speaker, disk);
    game.options.noDelay = true;
    game.options.seeded = true;
    game.options.seed = 7;
    return PlayGame(game, {(dir.path() / "FUZZ").string()}, errors);
  };
  if (input.starts_with(R"({"type":"init")")) {
    // A RemGlk client's events, with its timer for every timed wait.
    remglk::RemglkTerminal terminal(port, nullptr);
    remglk::RemglkClock clock(terminal, instant, false);
    NoSpeaker speaker;
    const int code = play(terminal, clock, speaker);
    terminal.End(code, errors);
    return;
  }
  json::JsonTerminal terminal(port);
  SilentSpeaker speaker(instant);
  terminal.Hello({"FUZZ"}, "fuzz");
  const int code = play(terminal, instant, speaker);
  terminal.End(code, errors);
}

void FuzzRestore(const std::uint8_t* data, std::size_t size) {
  static const TestGame game = FuzzGame();
  InProcessGame play(game, 5);
  const auto path = play.game().files.directory / "SLOT.$AV";
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                               static_cast<std::streamsize>(size));
  // Restored or refused, the game plays on from what it holds.
  if (play.PlayLine("RESTORE", "SLOT\r")) {
    for (const char* line : {"LOOK", "INVENTORY", "GET ALL", "DOWN", "UP", "OPEN BOX", "DROP ALL", "SCORE"}) {
      if (!play.PlayLine(line, "Y\r")) break;
    }
  }
  // The same bytes as the state a page left behind: the session goes on
  // from them, or drops them and starts anew, and its state is taken at
  // every prompt as the page's autosave takes it.
  class StateTaking : public QuietTerminal {
   public:
    void BeginInput(InputKind kind) override {
      if (kind == InputKind::kCommand && session != nullptr) (void)session->SavedState();
    }
    const Session* session = nullptr;
  } terminal;
  terminal.AddKeys("N\r\r\rLOOK\rGET ALL\rDOWN\rSAVE\rSLOT\rY\rSCORE\r");
  NoPrinter printer;
  SystemClock clock(true);
  NoSpeaker speaker;
  PosixDisk disk;
  GameOptions options;
  options.words = {(play.game().files.directory / play.game().files.baseName.str()).string()};
  options.noDelay = true;
  options.seed = 5;
  Session session({terminal, printer, clock, speaker, disk}, options);
  terminal.session = &session;
  (void)session.Resume(std::string_view(reinterpret_cast<const char*>(data), size));
}

void FuzzCompiler(const std::uint8_t* data, std::size_t size) {
  const std::string_view source(reinterpret_cast<const char*>(data), size);
  const compiler::CompileResult result = compiler::CompileSource(source, "FUZZ");
  // Every message as qlnmake shows it, with its source line and caret.
  const auto report = result.diagnostics.Render("FUZZ.qln", source, {});
  if (report.text.find('\x1B') != std::string::npos) __builtin_trap();  // a control byte reached the terminal
  if (!result.Ok()) return;
  (void)compiler::RoomMap(result.game, result.baseName);  // the map reads the commands for their winning rooms
  compiler::DecompileInput input{&result.game, result.baseName, result.title, result.instructions};
  const compiler::CompileResult again = compiler::CompileSource(compiler::DecompileSource(input), "FUZZ");
  if (!again.Ok() || !(again.game == result.game)) __builtin_trap();  // the round trip lost something
}

std::string FuzzGameSave() {
  // The seed is the one FuzzRestore plays with.
  InProcessGame play(FuzzGame(), 5);
  return FormatSavedGame(play.game(), SavedFieldsOf(play.game()));
}

}  // namespace yol::testing
