// The MD5 digest behind a worked-out IFID, against known digests: the empty
// input, short ones, and lengths at the edges of the padding (55, 56 and 64
// bytes) and across many blocks, added whole or in pieces.
#include "compiler/md5.h"

#include <gtest/gtest.h>

namespace yol::compiler {
namespace {

TEST(Md5, GivesTheKnownDigests) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", "D41D8CD98F00B204E9800998ECF8427E"},
      {"abc", "900150983CD24FB0D6963F7D28E17F72"},
      {std::string(55, 'a'), "EF1772B6DFF9A122358552954AD0DF65"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", "8215EF0796A20BCAAAE116D3876C664A"},
      {std::string(64, 'a'), "014842D480B571495A4A0363793F7367"},
      {std::string(1000, 'a'), "CABE45DCC9AE5B66BA86600CCA6B8BA8"},
  };
  for (const auto& [input, digest] : cases) {
    SCOPED_TRACE(input.size());
    Md5 whole;
    whole.Add(input);
    EXPECT_EQ(whole.HexDigest(), digest);
    Md5 pieces;
    for (std::size_t at = 0; at < input.size(); at += 7) pieces.Add(std::string_view(input).substr(at, 7));
    EXPECT_EQ(pieces.HexDigest(), digest);
  }
}

}  // namespace
}  // namespace yol::compiler
