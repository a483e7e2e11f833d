// Publishing a compiled game (qlnmake --release DIR): the folder a static
// web host serves (index.html, the web player's files and the game's files),
// the same page as one self-contained NAME.html that plays from the disk,
// and NAME.iFiction, the game's record for the interactive-fiction archives.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "compiler/compiler.h"

namespace yol::compiler {

// The web player's files, as ./web.sh builds them and the package installs
// them: the page, its style and script, its service worker (play with no
// network after a visit) and the player itself.
const std::vector<std::string>& WebPlayerFiles();

// Where a program in `program_dir` looks for the web player, in order: the
// installed one beside its bin/ (../share/yol/web), then, for a program of a
// build folder, the one ./web.sh builds beside it (../build-web/site). A
// build folder holds no web player of its own, so none can be older than the
// one ./web.sh last built.
std::vector<std::filesystem::path> WebPlayerPlaces(const std::filesystem::path& program_dir);
// The first of those places that holds every file of the web player.
std::optional<std::filesystem::path> FindWebPlayer(const std::filesystem::path& program_dir);

struct CoverImage {
  std::filesystem::path path;
  std::string bytes;
  int width = 0, height = 0;
};

// The source's cover, read from the source's directory; nullopt when it
// names none. Throws FormatError when the file cannot be read or is not a
// PNG image.
std::optional<CoverImage> ReadCover(const CompileResult& result, const std::filesystem::path& source_dir);

// The game's record: the ifindex document of the Treaty of Babel.
std::string IFictionRecord(const CompileResult& result, const std::string& ifid, const CoverImage* cover);

// Writes the release, with the cover read by ReadCover, into `directory`: everything goes into a new folder
// beside it first, which then takes the directory's place, so a failure
// leaves the directory as it was. A directory already there is replaced
// only when it is empty or an earlier release of the same game. Throws
// FormatError. Gives the IFID the release records: the source's own, else
// the MD5 digest of the compiled files (NAME.DA1 to NAME.DA5, NAME.D$$,
// NAME.TTL, NAME.INS, those the game has, in that order), so the same game
// always gets the same one.
std::string WriteRelease(const CompileResult& result, const std::optional<CoverImage>& cover,
                         const std::filesystem::path& web_player, const std::filesystem::path& directory);

}  // namespace yol::compiler
