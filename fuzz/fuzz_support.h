// Shared pieces of the fuzz targets: a small game with something of every
// kind, and the packing of a whole compiled game into one input.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "support/test_game.h"

namespace yol::testing {

// Rooms with exits, a dark room, containers, a locked door and its key, a
// hostile and a following creature, texts with markers and a few rules.
TestGame FuzzGame();

inline constexpr const char* kGameFileExtensions[] = {"DA1", "DA2", "DA3", "DA4", "DA5", "D$$"};

// One input holding all six files: six 32-bit little-endian lengths, then
// the files' bytes in the order DA1, DA2, DA3, DA4, DA5, D$$.
std::string PackGameFiles(const std::filesystem::path& directory, const std::string& base_name);
// Writes the files of a packed input (as much of each as the input holds).
void UnpackGameFiles(const std::uint8_t* data, std::size_t size, const std::filesystem::path& directory,
                     const std::string& base_name);

// The bodies of the fuzz targets, also replayed over the seed and regression
// inputs by the test suite.
void FuzzLoader(const std::uint8_t* data, std::size_t size);
void FuzzPlay(const std::uint8_t* data, std::size_t size);
void FuzzRestore(const std::uint8_t* data, std::size_t size);
// Any bytes as the lines a client sends through the protocol for programs,
// in the same game: the player never crashes, and every event it sends is
// a JSON object. Bytes that begin as a RemGlk client's init are that
// client's events instead, answered with updates.
void FuzzProtocol(const std::uint8_t* data, std::size_t size);
// Any text as a game source: it compiles or is refused with its errors, and
// a game that compiles decompiles to a source that compiles to the same game.
void FuzzCompiler(const std::uint8_t* data, std::size_t size);

// A saved game of the fuzz game as it stands after start-up.
std::string FuzzGameSave();

}  // namespace yol::testing
