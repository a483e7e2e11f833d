// The session: the whole of what a front end sees of the game. A front end
// builds its Services once, makes one Session with them and the options the
// game needs, and plays it to the end; while the game waits for input (in
// a call of the front end's own Terminal) it may take the game's state, and
// a later session may go on from that state at the command prompt.
//
//   yol::Services services{terminal, printer, clock, speaker, disk};
//   yol::Session session(services, options);
//   const yol::Ending ending = session.Play();
//   std::cerr << ending.reason;
//   return ending.exitCode;
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services.h"

namespace yol {

struct Game;

// What the game takes from the command line.
struct GameOptions {
  // The words of the start-up rules: the game's name, then the switches /L
  // and /B; or "?" or "HELP" for the usage text.
  std::vector<std::string> words;
  bool noDelay = false;                          // every timed wait is skipped
  bool noPause = false;                          // no pause for a full screen
  std::optional<std::uint32_t> seed;             // the random generator's seed; else the clock's
  std::optional<std::string> restore;            // the saved game to start from, as RESTORE names it
  std::optional<std::filesystem::path> printer;  // SCRIPT's file; else NAME.PRN in the player's folder
  // The file the session's transcript is appended to (see TranscriptSink);
  // one that cannot be written to stops the game before it starts.
  std::optional<std::filesystem::path> transcript;
  // The file the command lines typed at the prompt are kept in between
  // sessions, for recalling them (the last 500); none keeps them for this
  // session only.
  std::optional<std::filesystem::path> history;
  // Gives the folders of installed games, each holding one folder a game,
  // looked in for a NAME without a directory that is not in the current
  // one; asked only then (finding them may cost the program a look at where
  // it lies). None when empty.
  std::function<std::vector<std::filesystem::path>()> installedGames;
  // Resume goes on at the command prompt at once, for a front end that
  // still shows the screen of the game left: no title, credits,
  // introduction or instructions, and the room is not described again. A
  // state that does not fit starts the game anew at its first room.
  bool resumeAtPrompt = false;
};

// How a session ended.
struct Ending {
  // 0 after a game that was played (and after the usage text asked for), 1
  // when the game could not be played, 2 for a command line that is wrong.
  int exitCode = 0;
  // The lines for standard error, each "yol: " and a reason ended by "\n":
  // what the game noted on the way (an order form it could not read), then
  // why the game could not be played; empty when there is neither.
  std::string reason;
};

// The largest saved state that Resume takes.
inline constexpr std::size_t kMaxSavedStateBytes = 1 << 20;

class Session {
 public:
  Session(const Services& services, GameOptions options);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Plays the game from its start-up (the title, the introduction, the
  // instructions) to its end. Call it, or Resume, once.
  Ending Play();

  // The same, but once the game is loaded the saved state is put in place
  // and play goes on at the command prompt, as it stood when the state was
  // taken (the counts of saves and restores too). A state that does not fit
  // this game is dropped, and the game starts anew.
  Ending Resume(std::string_view saved_state);

  // The game's state as a saved game, whole at any wait for input once the
  // game is loaded; nothing before that.
  std::optional<std::string> SavedState() const;

  // Why a saved game's text, from the file file_name, would not restore
  // into the game loaded, as RESTORE says it ("Saved from game ... - can't
  // restore"); empty when it would. Asked at a wait for input once the game
  // is loaded; before that, every text is refused.
  std::string SavedGameRefusal(std::string_view text, std::string_view file_name) const;

 private:
  Ending Run(std::optional<std::string> resume_from);

  std::unique_ptr<Game> game_;
  GameOptions options_;
};

}  // namespace yol
