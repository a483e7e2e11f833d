#include "compiler/md5.h"

#include <md5.h>

#include <cstdint>

namespace yol::compiler {

Md5::Md5() : context_(std::make_unique<MD5Context>()) { MD5Init(context_.get()); }

Md5::~Md5() = default;

void Md5::Add(std::string_view bytes) {
  MD5Update(context_.get(), reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

std::string Md5::HexDigest() {
  std::uint8_t digest[MD5_DIGEST_LENGTH];
  MD5Final(digest, context_.get());
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string hex;
  for (const std::uint8_t byte : digest) {
    hex.push_back(kDigits[byte >> 4]);
    hex.push_back(kDigits[byte & 15]);
  }
  return hex;
}

}  // namespace yol::compiler
