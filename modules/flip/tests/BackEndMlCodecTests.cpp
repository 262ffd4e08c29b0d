#include "flip/BackEndMlCodec.h"

#include <gtest/gtest.h>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using Bytes = std::vector<uint8_t>;
using Codec = flip::BackEndMlCodec;

Bytes bytesOf(const std::string& text)
{
  return Bytes(text.begin(), text.end());
}

TEST(TextCodecs, Base64MatchesTheRfc4648TestVectors)
{
  struct Case
  {
    const char* plain;
    const char* base64;
    const char* hexadecimal;
  };
  const Case cases[] = {
      {"", "", ""},
      {"f", "Zg==", "66"},
      {"fo", "Zm8=", "666f"},
      {"foo", "Zm9v", "666f6f"},
      {"foob", "Zm9vYg==", "666f6f62"},
      {"fooba", "Zm9vYmE=", "666f6f6261"},
      {"foobar", "Zm9vYmFy", "666f6f626172"},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.plain);
    EXPECT_EQ(Codec::encode_base64_bare(bytesOf(c.plain)), c.base64);
    EXPECT_EQ(Codec::decode_base64(c.base64), bytesOf(c.plain));
    EXPECT_EQ(Codec::encode_hexadecimal_bare(bytesOf(c.plain)), c.hexadecimal);
    EXPECT_EQ(Codec::decode_hexadecimal(std::string(c.hexadecimal)), bytesOf(c.plain));
  }
}

TEST(TextCodecs, LabelledEncodersWrapTheBareText)
{
  const Bytes ab = bytesOf("ab");
  EXPECT_EQ(Codec::encode_base64(ab), "Base64 (YWI=)");
  EXPECT_EQ(Codec::encode_hexadecimal(ab), "Hexadecimal (6162)");
  EXPECT_EQ(Codec::encode_escaped_ascii(ab), "EscapedAscii (ab)");
  EXPECT_EQ(Codec::encode_escaped_ascii(Bytes{}), "EscapedAscii ()");
  EXPECT_EQ(Codec::encode_base64(Bytes{}), "Base64 ()");
  EXPECT_EQ(Codec::encode_hexadecimal(Bytes{}), "Hexadecimal ()");
}

TEST(TextCodecs, EscapedAsciiEscapesTheBackslashControlAndHighBytes)
{
  const Bytes bytes{0x41, 0x5C, 0x0A, 0x00, 0xFF, 0x09, 0x0D, 0x7F, 0x20};
  const std::string text = "A\\\\\\n\\x00\\xff\\t\\r\\x7f ";
  EXPECT_EQ(Codec::encode_escaped_ascii_bare(bytes), text);
  EXPECT_EQ(Codec::decode_escaped_ascii(text), bytes);
  // Upper-case digits are read, though never written; unescaped bytes pass as they are.
  EXPECT_EQ(Codec::decode_escaped_ascii("\\xAB\x01"), (Bytes{0xAB, 0x01}));
}

TEST(TextCodecs, SingleValueFormsMapDigitsAndTheAlphabet)
{
  EXPECT_EQ(Codec::encode_hexadecimal(uint8_t(0xA5)), "a5");
  EXPECT_EQ(Codec::decode_hexadecimal('F', '0'), 0xF0);
  EXPECT_EQ(Codec::decode_hexadecimal('b'), 11);
  EXPECT_EQ(Codec::encode_base64(uint8_t(0)), 'A');
  EXPECT_EQ(Codec::encode_base64(uint8_t(63)), '/');
  EXPECT_EQ(Codec::encode_base64(uint8_t(64)), '\0');
  EXPECT_EQ(Codec::decode_base64('+'), 62);
  // A lone last digit is the high digit of a last byte.
  EXPECT_EQ(Codec::decode_hexadecimal(std::string("f")), Bytes{0xF0});
  // "=" is skipped wherever it stands.
  EXPECT_EQ(Codec::decode_base64("YQ==YQ=="), Codec::decode_base64("YQYQ"));
  EXPECT_EQ(Codec::decode_base64("YQYQ").size(), 3u);
}

TEST(TextCodecs, RandomBytesRoundTripThroughEveryForm)
{
  const uint32_t seed = 515;
  SCOPED_TRACE(::testing::Message() << "seed " << seed);
  std::mt19937 random(seed);
  for (int i = 0; i < 300; ++i)
  {
    Bytes bytes(std::uniform_int_distribution<size_t>(0, 40)(random));
    for (auto& byte : bytes)
      byte = static_cast<uint8_t>(random());
    ASSERT_EQ(Codec::decode_base64(Codec::encode_base64_bare(bytes)), bytes) << "case " << i;
    ASSERT_EQ(Codec::decode_hexadecimal(Codec::encode_hexadecimal_bare(bytes)), bytes) << "case " << i;
    ASSERT_EQ(Codec::decode_escaped_ascii(Codec::encode_escaped_ascii_bare(bytes)), bytes) << "case " << i;
  }
}

TEST(TextCodecs, MalformedTextIsRefusedWithTheRefusingOperation)
{
  constexpr const char* kEscaped =
      "static std::vector<uint8_t> flip::BackEndMlCodec::decode_escaped_ascii(const std::string &)";
  constexpr const char* kHexDigit = "static uint8_t flip::BackEndMlCodec::decode_hexadecimal(char)";
  constexpr const char* kBase64 =
      "static std::vector<uint8_t> flip::BackEndMlCodec::decode_base64(const std::string &)";
  constexpr const char* kBase64Char = "static uint8_t flip::BackEndMlCodec::decode_base64(char)";
  struct Case
  {
    const char* name;
    std::vector<uint8_t> (*decode)(const std::string&);
    std::string text;
    const char* message;
  };
  const Case cases[] = {
      {"backslash at the end", Codec::decode_escaped_ascii, "ab\\", kEscaped},
      {"unknown escape", Codec::decode_escaped_ascii, "\\q", kEscaped},
      {"x without digits", Codec::decode_escaped_ascii, "\\x", kEscaped},
      {"x with one digit", Codec::decode_escaped_ascii, "\\xf", kEscaped},
      {"x with a bad digit", Codec::decode_escaped_ascii, "\\xg0", kHexDigit},
      {"bad hexadecimal digit", Codec::decode_hexadecimal, "0g", kHexDigit},
      {"space in hexadecimal", Codec::decode_hexadecimal, "0 ", kHexDigit},
      {"unused bits of a two-character group", Codec::decode_base64, "YR==", kBase64},
      {"unused bits of a three-character group", Codec::decode_base64, "YWJ=", kBase64},
      {"one character left over", Codec::decode_base64, "YWJjZ", kBase64},
      {"space", Codec::decode_base64, "YW Jj", kBase64Char},
      {"line break", Codec::decode_base64, "YWJj\n", kBase64Char},
      {"high byte", Codec::decode_base64, "YWJ\xC3", kBase64Char},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    try
    {
      c.decode(c.text);
      ADD_FAILURE() << "expected a refusal";
    }
    catch (const std::runtime_error& error)
    {
      EXPECT_STREQ(error.what(), c.message);
    }
  }
}

} // namespace
