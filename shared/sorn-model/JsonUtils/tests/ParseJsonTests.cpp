#include "JsonUtilsTestHelpers.h"
#include "vantrel/json_utils/ParseUtils.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <random>

using namespace vantrel::json_utils;
using vantrel::json_utils::testing::compact;
using vantrel::json_utils::testing::nested;

namespace
{
std::string errorOf(const std::string& bytes)
{
  ParseResult result = parseJson(bytes.data(), bytes.size());
  const auto* error = std::get_if<std::string>(&result);
  return error ? *error : "parsed: " + compact(std::get<rapidjson::Document>(result));
}

std::string repeat(const std::string& part, std::size_t count)
{
  std::string result;
  for (std::size_t i = 0; i < count; ++i)
    result += part;
  return result;
}

const std::string kTooDeep = "Objects and arrays nested deeper than 512 levels.";
} // namespace

TEST(ParseJson, ReportsErrorsWithTheirByteOffset)
{
  using namespace std::string_literals;
  struct Case
  {
    const char* name;
    std::string bytes;
    std::string expected;
  };
  const Case cases[] = {
      {"empty text", "", "Parse error at offset 0: The document is empty."},
      {"whitespace only", " \n\t ", "Parse error at offset 4: The document is empty."},
      {"byte-order mark then a document", "\xEF\xBB\xBF{\"a\":1}", "parsed: {\"a\":1}"},
      {"error after a byte-order mark counts its bytes", "\xEF\xBB\xBF{\"a\":}",
       "Parse error at offset 8: Invalid value."},
      {"second root value", "{} {}",
       "Parse error at offset 3: The document root must not be followed by other values."},
      {"zero byte then a second value", "{}\0{}"s,
       "Parse error at offset 2: The document root must not be followed by other values."},
      {"zero byte after whitespace", "[1] \0"s,
       "Parse error at offset 4: The document root must not be followed by other values."},
      {"trailing comma", "[1,]", "Parse error at offset 3: Invalid value."},
      {"comment", "// c\n{}", "Parse error at offset 0: Invalid value."},
      {"NaN literal", "[NaN]", "Parse error at offset 1: Invalid value."},
      {"missing member name", "{1:2}", "Parse error at offset 1: Missing a name for object member."},
      {"number beyond a double", "1e400", "Parse error at offset 0: Number too big to be stored in double."},
      {"a zero with a large exponent", "[0E44,-0e300,0.000e300]", "parsed: [0.0,-0.0,0.0]"},
      {"integers keep their types up to 64 bits",
       "[4294967295,4294967296,-2147483648,-2147483649,18446744073709551615,-9223372036854775808,-0]",
       "parsed: [4294967295,4294967296,-2147483648,-2147483649,18446744073709551615,-9223372036854775808,0]"},
      {"integers beyond 64 bits become doubles", "[18446744073709551616,-9223372036854775809]",
       "parsed: [18446744073709553000.0,-9223372036854776000.0]"},
      {"underflow", "[1e-400,3e-324]", "parsed: [0.0,5e-324]"},
      {"a number beyond a double after its exponent", "[1,1.8e308]",
       "Parse error at offset 3: Number too big to be stored in double."},
      {"deepest nesting allowed", nested(512), "parsed: " + nested(512)},
      {"one level deeper", nested(513), "Parse error at offset 512: " + kTooDeep},
      {"far deeper than a stack allows", nested(1000000), "Parse error at offset 512: " + kTooDeep},
      {"deep objects", repeat("{\"a\":", 600), "Parse error at offset 2560: " + kTooDeep},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(errorOf(c.bytes), c.expected);
  }
}

TEST(ParseJson, ReadsExactlyTheGivenBytes)
{
  const char text[] = "[1,2]garbage";
  ParseResult result = parseJson(text, 5);
  ASSERT_EQ(result.index(), 0u);
  EXPECT_EQ(compact(std::get<0>(result)), "[1,2]");
  EXPECT_EQ(std::get<1>(parseJson(text, 4)), "Parse error at offset 4: Missing a comma or ']' after an array element.");
  EXPECT_EQ(std::get<1>(parseJson(nullptr, 0)), "Parse error at offset 0: The document is empty.");
}

TEST(ParseJson, NumbersAreTheDoublesNearestTheirText)
{
  const char* texts[] = {
      "0.1000000000000000055511151231257827021181583404541015625",
      "2.2250738585072011e-308",
      "2.4703282292062327208828439643411068618252990130716238221279284125033775364e-324",
      "9007199254740993.0000000000000000000001",
      "1.7976931348623157e308",
      "123456789012345678901234567890e-10",
      "0.00000000000000000000000000000000000000000000000000000000000000000000000000000000000000000001e90"};
  for (const char* text : texts)
  {
    SCOPED_TRACE(text);
    ParseResult result = parseJson(text, std::strlen(text));
    ASSERT_EQ(result.index(), 0u);
    EXPECT_EQ(std::get<0>(result).GetDouble(), std::strtod(text, nullptr));
  }
}

TEST(WriteJson, IndentsByTwoSpacesAndEndsWithALineFeed)
{
  EXPECT_EQ(writeJson(std::get<0>(parseJson("{}", 2))), "{}\n");
  const std::string text = R"({"a":[1,-2.5,"x\n\u00e9"],"b":{},"c":[],"d":{"e":null,"f":true}})";
  EXPECT_EQ(writeJson(std::get<0>(parseJson(text.data(), text.size()))), "{\n"
                                                                         "  \"a\": [\n"
                                                                         "    1,\n"
                                                                         "    -2.5,\n"
                                                                         "    \"x\\n\xC3\xA9\"\n"
                                                                         "  ],\n"
                                                                         "  \"b\": {},\n"
                                                                         "  \"c\": [],\n"
                                                                         "  \"d\": {\n"
                                                                         "    \"e\": null,\n"
                                                                         "    \"f\": true\n"
                                                                         "  }\n"
                                                                         "}\n");
}

TEST(WriteJson, RefusesNumbersThatJsonCannotHold)
{
  rapidjson::Document document(rapidjson::kArrayType);
  document.PushBack(rapidjson::Value(std::nan("")), document.GetAllocator());
  EXPECT_THROW(writeJson(document), std::runtime_error);
}

// Every finite double written and read back is the same double, and full precision reads a number's
// text exactly as the C library does.
TEST(WriteJson, DoublesSurviveAWriteAndAReadBitForBit)
{
  const std::uint64_t seed = 20261218;
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937_64 random(seed);
  std::vector<double> values = {
      0.1,  0.30000000000000004, 1e-300, 2.2250738585072014e-308, 5e-324, 1.7976931348623157e308, 9007199254740993.0,
      -0.0, 123456.789};
  while (values.size() < 20000)
  {
    double value = 0;
    const std::uint64_t bits = random();
    std::memcpy(&value, &bits, sizeof value);
    if (std::isfinite(value))
      values.push_back(value);
  }
  for (const double value : values)
  {
    rapidjson::Document document(rapidjson::kArrayType);
    document.PushBack(value, document.GetAllocator());
    const std::string text = writeJson(document);
    ParseResult back = parseJson(text.data(), text.size());
    ASSERT_EQ(back.index(), 0u) << text;
    const double read = std::get<0>(back)[0].GetDouble();
    ASSERT_EQ(std::memcmp(&read, &value, sizeof value), 0) << text;
    ASSERT_EQ(read, std::strtod(text.c_str() + text.find_first_not_of("[ \n"), nullptr)) << text;
  }
}
