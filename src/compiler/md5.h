// The MD5 digest (RFC 1321), for the IFID of a game that has none of its
// own: the archives' records name such a game by the digest of its files.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace yol::compiler {

class Md5 {
 public:
  Md5();
  void Add(std::string_view bytes);
  // The digest as 32 hexadecimal digits in upper case; the object is spent.
  std::string HexDigest();

 private:
  void Block(const unsigned char* block);

  std::array<std::uint32_t, 4> state_;
  std::array<unsigned char, 64> pending_{};
  std::size_t pendingSize_ = 0;
  std::uint64_t length_ = 0;  // in bytes
};

}  // namespace yol::compiler
