// SHA-1 against the published test vectors and against OpenSSL on random
// inputs pushed in random pieces.

#include "detail/Sha1.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <random>
#include <string>
#include <vector>

namespace
{

std::string hex(const flip::Sha1::Digest& digest)
{
  static const char* const kDigits = "0123456789abcdef";
  std::string text;
  for (const uint8_t byte : digest)
  {
    text += kDigits[byte >> 4];
    text += kDigits[byte & 15];
  }
  return text;
}

flip::Sha1::Digest digestOf(const std::string& text)
{
  flip::Sha1 sha1;
  sha1.push(reinterpret_cast<const uint8_t*>(text.data()), text.size());
  return sha1.finalize();
}

flip::Sha1::Digest reference(const std::vector<uint8_t>& data)
{
  flip::Sha1::Digest digest{};
  unsigned int size = 0;
  EXPECT_EQ(EVP_Digest(data.data(), data.size(), digest.data(), &size, EVP_sha1(), nullptr), 1);
  EXPECT_EQ(size, digest.size());
  return digest;
}

TEST(Sha1, PublishedTestVectors)
{
  struct Case
  {
    const char* name;
    std::string message;
    const char* digest;
  };
  const Case cases[] = {
      {"abc", "abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
      {"the 448-bit message", "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
      {"a million a", std::string(1000000, 'a'), "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
      {"nothing", "", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(hex(digestOf(c.message)), c.digest);
  }
}

TEST(Sha1, FinalizeStartsOver)
{
  flip::Sha1 sha1;
  sha1.push(std::vector<uint8_t>{'x', 'y'});
  sha1.finalize();
  sha1.push(std::vector<uint8_t>{'a', 'b', 'c'});
  EXPECT_EQ(hex(sha1.finalize()), "a9993e364706816aba3e25717850c26c9cd0d89d");
  sha1.push(std::vector<uint8_t>{'x'});
  sha1.reset();
  EXPECT_EQ(hex(sha1.finalize()), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
}

TEST(Sha1, MatchesOpenSslOnEveryLengthUpToTwoHundredInRandomPieces)
{
  const unsigned seed = 1804;
  SCOPED_TRACE(::testing::Message() << "seed " << seed);
  std::mt19937 random(seed);
  for (size_t length = 0; length <= 200; ++length)
  {
    SCOPED_TRACE(length);
    std::vector<uint8_t> data(length);
    for (uint8_t& byte : data)
      byte = static_cast<uint8_t>(random());
    flip::Sha1 sha1;
    for (size_t offset = 0; offset < length;)
    {
      const size_t size = std::min(length - offset, std::uniform_int_distribution<size_t>(0, 80)(random));
      sha1.push(data.data() + offset, size);
      offset += size;
    }
    EXPECT_EQ(hex(sha1.finalize()), hex(reference(data)));
  }
}

} // namespace
