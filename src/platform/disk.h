// The disk the game lives on: where the player finds and reads the game's
// own files (NAME.DA1 ... NAME.D$$, the title, the instructions, the order
// form) and keeps saved games. A front end gives one to the game through
// Platform::disk; the POSIX one is the local file system, a browser's may
// keep saved games in the page's storage. Paths are the game's directory as
// typed with a file name after it. None of these calls throws: failures are
// answered as such, and the game reports them in its own words.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "format/readable_file.h"

namespace yol {

class Disk {
 public:
  virtual ~Disk() = default;

  // Opens a regular file for reading, never waiting for one that is not
  // (a FIFO). Nothing when it cannot be opened, with `problem` saying why in
  // the words that follow the file's name in an error ("cannot be opened",
  // "is a FIFO, not a regular file"). The game's description file stays
  // open for the whole game.
  virtual std::unique_ptr<ReadableFile> OpenForReading(const std::filesystem::path& path,
                                                       std::string& problem) = 0;

  // True when an entry of that name is there, whatever it is: a game file
  // that is present, usable or not.
  virtual bool Exists(const std::filesystem::path& path) = 0;

  // True when the path names a directory (the game's, typed with its name).
  virtual bool IsDirectory(const std::filesystem::path& path) = 0;

  // The names (without the directory) of the regular files in the
  // directory, in no particular order; none when it cannot be read. RESTORE
  // lists the saved games from it, and the game's files are looked for in it
  // whatever the case of their names.
  virtual std::vector<std::string> FileNames(const std::filesystem::path& directory) = 0;
  // The names of every entry of the directory that is there, whatever it is
  // (a symbolic link that leads nowhere is not).
  virtual std::vector<std::string> EntryNames(const std::filesystem::path& directory) = 0;

  // The bytes free for the player's files where the directory lies; nothing
  // when it cannot be told (SAVE then asks for no fresh disk).
  virtual std::optional<double> FreeBytes(const std::filesystem::path& directory) = 0;

  // Reads a whole file of at most max_bytes (a saved game). False with the
  // reason, in a few words for the player, when it cannot be read or is
  // larger.
  virtual bool ReadFile(const std::filesystem::path& path, std::size_t max_bytes, std::string& contents,
                        std::string& reason) = 0;

  // Puts the contents into the file (a saved game), or leaves the file as it
  // was. True only once the contents are kept for good; false with the reason
  // on any failure, with nothing of the attempt left behind.
  virtual bool ReplaceFile(const std::filesystem::path& target, std::string_view contents,
                           std::string& reason) = 0;

  // Adds the bytes to the end of the file, made when it is not there (the
  // transcript); the path is the player's own, followed wherever it leads,
  // and the open never waits. False with the reason when the bytes could
  // not all be added. A disk that keeps no such files says so.
  virtual bool AppendToFile(const std::filesystem::path& /*path*/, std::string_view /*bytes*/,
                            std::string& reason) {
    reason = "this disk keeps no such files";
    return false;
  }
};

}  // namespace yol
