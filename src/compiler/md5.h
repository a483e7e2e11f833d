// The MD5 digest, for the IFID of a game that has none of its own: the
// archives' records name such a game by the digest of its files. Worked out
// by the system's libmd.
#pragma once

#include <memory>
#include <string>
#include <string_view>

struct MD5Context;

namespace yol::compiler {

class Md5 {
 public:
  Md5();
  ~Md5();
  Md5(const Md5&) = delete;
  Md5& operator=(const Md5&) = delete;
  void Add(std::string_view bytes);
  // The digest as 32 hexadecimal digits in upper case; the object is spent.
  std::string HexDigest();

 private:
  std::unique_ptr<MD5Context> context_;
};

}  // namespace yol::compiler
