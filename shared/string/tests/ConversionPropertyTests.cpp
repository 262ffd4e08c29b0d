// Compares the strict conversions with a small reference written straight from
// the rules: UTF-8 well-formedness as the table of well-formed byte sequences,
// the claimed length of a lead byte as its count of leading one bits.

#include <algorithm>
#include <bit>
#include <cstdint>
#include <iostream>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vantrel/string/Conversions.h>

using namespace vantrel::string;

namespace
{

constexpr std::uint32_t kSeed = 0x5EED2026;
constexpr int kRounds = 20000;
constexpr char32_t kReplacement = 0xFFFD;

struct Reference
{
  std::u32string text;
  bool valid = true;
};

// Rows of well-formed UTF-8: lead byte range, second byte range, length.
struct Row
{
  unsigned leadFirst, leadLast, secondFirst, secondLast;
  int length;
};
constexpr Row kWellFormed[] = {
    {0x00, 0x7F, 0x00, 0xFF, 1}, {0xC2, 0xDF, 0x80, 0xBF, 2}, {0xE0, 0xE0, 0xA0, 0xBF, 3},
    {0xE1, 0xEC, 0x80, 0xBF, 3}, {0xED, 0xED, 0x80, 0x9F, 3}, {0xEE, 0xEF, 0x80, 0xBF, 3},
    {0xF0, 0xF0, 0x90, 0xBF, 4}, {0xF1, 0xF3, 0x80, 0xBF, 4}, {0xF4, 0xF4, 0x80, 0x8F, 4},
};

std::size_t claimedLength(unsigned char lead)
{
  return static_cast<std::size_t>(std::clamp(std::countl_one(lead), 1, 6));
}

// Length of the well-formed sequence at `at`, or 0.
int wellFormedLength(const std::string& bytes, std::size_t at)
{
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[at + i]); };
  for (const Row& row : kWellFormed)
  {
    if (byte(0) < row.leadFirst || byte(0) > row.leadLast)
      continue;
    if (row.length == 1)
      return 1;
    if (byte(1) < row.secondFirst || byte(1) > row.secondLast)
      return 0;
    for (int i = 2; i < row.length; ++i)
    {
      if (byte(i) < 0x80 || byte(i) > 0xBF)
        return 0;
    }
    return row.length;
  }
  return 0;
}

Reference decodeUtf8(const std::string& bytes)
{
  static constexpr unsigned kLeadMask[] = {0x7F, 0x1F, 0x0F, 0x07};
  Reference out;
  std::size_t at = 0;
  while (at < bytes.size())
  {
    if (bytes.size() - at < claimedLength(static_cast<unsigned char>(bytes[at])))
    {
      // Truncated: one replacement for all the rest.
      out.text += kReplacement;
      out.valid = false;
      break;
    }
    const int length = wellFormedLength(bytes, at);
    if (length == 0)
    {
      out.text += kReplacement;
      out.valid = false;
      ++at;
      continue;
    }
    char32_t value = static_cast<unsigned char>(bytes[at]) & kLeadMask[length - 1];
    for (int i = 1; i < length; ++i)
      value = (value << 6) | (static_cast<unsigned char>(bytes[at + i]) & 0x3F);
    out.text += value;
    at += length;
  }
  return out;
}

Reference decodeUtf16(const std::u16string& units)
{
  Reference out;
  for (std::size_t at = 0; at < units.size(); ++at)
  {
    const char16_t unit = units[at];
    const bool high = unit >= 0xD800 && unit < 0xDC00;
    const bool low = unit >= 0xDC00 && unit < 0xE000;
    if (high && at + 1 == units.size())
    {
      out.text += kReplacement;
      out.valid = false;
    }
    else if (high && units[at + 1] >= 0xDC00 && units[at + 1] < 0xE000)
    {
      out.text += 0x10000 + ((unit & 0x3FF) << 10) + (units[at + 1] & 0x3FF);
      ++at;
    }
    else if (high || low)
    {
      out.text += kReplacement;
      out.valid = false;
    }
    else
    {
      out.text += unit;
    }
  }
  return out;
}

std::u32string scalarValues(const std::u32string& units)
{
  std::u32string out;
  for (const char32_t unit : units)
    out += (unit >= 0xD800 && unit < 0xE000) || unit > 0x10FFFF ? kReplacement : unit;
  return out;
}

std::string encodeUtf8(const std::u32string& text)
{
  std::string out;
  for (const char32_t c : text)
  {
    if (c < 0x80)
      out += static_cast<char>(c);
    else if (c < 0x800)
      out += {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
    else if (c < 0x10000)
      out += {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
              static_cast<char>(0x80 | (c & 0x3F))};
    else
      out += {static_cast<char>(0xF0 | (c >> 18)), static_cast<char>(0x80 | ((c >> 12) & 0x3F)),
              static_cast<char>(0x80 | ((c >> 6) & 0x3F)), static_cast<char>(0x80 | (c & 0x3F))};
  }
  return out;
}

std::u16string encodeUtf16(const std::u32string& text)
{
  std::u16string out;
  for (const char32_t c : text)
  {
    if (c < 0x10000)
      out += static_cast<char16_t>(c);
    else
      out += {static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)),
              static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF))};
  }
  return out;
}

std::wstring widen(const std::u32string& text)
{
  return std::wstring(text.begin(), text.end());
}

class Random
{
public:
  explicit Random(std::uint32_t seed) : mEngine(seed) {}

  std::size_t below(std::size_t bound) { return std::uniform_int_distribution<std::size_t>(0, bound - 1)(mEngine); }
  std::uint32_t between(std::uint32_t first, std::uint32_t last)
  {
    return std::uniform_int_distribution<std::uint32_t>(first, last)(mEngine);
  }

  char32_t scalarValue()
  {
    switch (below(4))
    {
    case 0:
      return between(0, 0x7F);
    case 1:
      return between(0x80, 0x7FF);
    case 2:
    {
      const char32_t c = between(0x800, 0xFFFF - 0x800);
      return c >= 0xD800 ? c + 0x800 : c;
    }
    default:
      return between(0x10000, 0x10FFFF);
    }
  }

  std::string validUtf8()
  {
    std::u32string text;
    for (std::size_t n = below(24); n > 0; --n)
      text += scalarValue();
    return encodeUtf8(text);
  }

  std::string anyUtf8()
  {
    static constexpr unsigned char kTelling[] = {0x00, 0x41, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0,
                                                 0xC1, 0xC2, 0xDF, 0xE0, 0xE1, 0xEC, 0xED, 0xEE, 0xEF, 0xF0,
                                                 0xF1, 0xF3, 0xF4, 0xF5, 0xF7, 0xF8, 0xFB, 0xFC, 0xFE, 0xFF};
    const auto tellingByte = [&] { return static_cast<char>(kTelling[below(std::size(kTelling))]); };
    std::string bytes;
    switch (below(4))
    {
    case 3:
      // Long ASCII runs with a few telling bytes between them.
      for (std::size_t n = below(4); n > 0; --n)
        bytes += std::string(below(48), static_cast<char>(between(0x20, 0x7E))) + tellingByte();
      bytes += std::string(below(48), 'a');
      break;
    case 0:
      for (std::size_t n = below(32); n > 0; --n)
        bytes += static_cast<char>(below(256));
      break;
    case 1:
      for (std::size_t n = below(32); n > 0; --n)
        bytes += tellingByte();
      break;
    default:
      bytes = validUtf8();
      for (std::size_t n = 1 + below(3); n > 0 && !bytes.empty(); --n)
      {
        const std::size_t at = below(bytes.size());
        switch (below(3))
        {
        case 0:
          bytes[at] = tellingByte();
          break;
        case 1:
          bytes.erase(at, 1);
          break;
        default:
          bytes.resize(at);
          break;
        }
      }
    }
    return bytes;
  }

  std::u16string anyUtf16()
  {
    std::u16string units;
    for (std::size_t n = below(24); n > 0; --n)
    {
      switch (below(4))
      {
      case 0:
        units += static_cast<char16_t>(between(0xD800, 0xDBFF));
        break;
      case 1:
        units += static_cast<char16_t>(between(0xDC00, 0xDFFF));
        break;
      case 2:
        units += std::u16string(below(40), static_cast<char16_t>(between(0, 0x7F)));
        break;
      default:
        units += static_cast<char16_t>(between(0, 0xFFFF));
      }
    }
    return units;
  }

  std::u32string anyUtf32()
  {
    std::u32string units;
    for (std::size_t n = below(24); n > 0; --n)
    {
      switch (below(4))
      {
      case 0:
        units += static_cast<char32_t>(between(0xD800, 0xDFFF));
        break;
      case 1:
        units += static_cast<char32_t>(between(0x110000, 0xFFFFFFFF));
        break;
      case 2:
        units += std::u32string(below(40), static_cast<char32_t>(between(0, 0x7F)));
        break;
      default:
        units += scalarValue();
      }
    }
    return units;
  }

private:
  std::mt19937 mEngine;
};

// Converts through a small buffer, resuming until the source end, and joins the pieces.
template <typename Target, typename Source, typename Convert>
std::basic_string<Target> convertInPieces(const std::basic_string<Source>& source, std::size_t capacity,
                                          Convert convert)
{
  std::basic_string<Target> joined;
  std::basic_string<Target> buffer(capacity, Target{0x55});
  const Source* position = source.data();
  const Source* const end = source.data() + source.size();
  do
  {
    const auto [written, stop] = convert(buffer.data(), capacity, position, end);
    EXPECT_EQ(buffer[written], Target{0}) << "missing terminator";
    joined.append(buffer.data(), written);
    if (stop == position && written == 0 && stop != end)
    {
      ADD_FAILURE() << "no progress";
      break;
    }
    position = stop;
  } while (position != end);
  return joined;
}

// Pieces lose a replacement for a truncated end when it did not fit before the terminator.
template <typename Text>
void expectSameOrWithoutFinalReplacement(const Text& pieces, const Text& whole)
{
  if (pieces == whole)
    return;
  Text withReplacement = pieces;
  if constexpr (sizeof(typename Text::value_type) == 1)
    withReplacement += "\xEF\xBF\xBD";
  else
    withReplacement += static_cast<typename Text::value_type>(kReplacement);
  EXPECT_EQ(withReplacement, whole) << "pieces differ from the whole conversion";
}

} // namespace

TEST(ConversionProperties, Utf8ConversionsAgreeWithTheReferenceDecoder)
{
  std::cout << "random seed " << kSeed << '\n';
  SCOPED_TRACE(testing::Message() << "seed " << kSeed);
  Random random(kSeed);
  for (int round = 0; round < kRounds; ++round)
  {
    const std::string bytes = round % 4 == 0 ? random.validUtf8() : random.anyUtf8();
    const Reference expected = decodeUtf8(bytes);
    SCOPED_TRACE(testing::Message() << "round " << round << ", " << testing::PrintToString(bytes));

    ASSERT_EQ(convert_utf8_to_utf32(bytes), expected.text);
    ASSERT_EQ(convert_utf8_to_utf16(bytes), encodeUtf16(expected.text));
    ASSERT_EQ(convert_utf8_to_wchar(bytes), widen(expected.text));
    ASSERT_EQ(is_valid_utf8(bytes), expected.valid);
    if (expected.valid)
    {
      ASSERT_EQ(convert_utf16_to_utf8(convert_utf8_to_utf16(bytes)), bytes);
      ASSERT_EQ(convert_utf32_to_utf8(convert_utf8_to_utf32(bytes)), bytes);
      ASSERT_EQ(convert_wchar_to_utf8(convert_utf8_to_wchar(bytes)), bytes);
    }

    const std::size_t capacity16 = 3 + random.below(40);
    expectSameOrWithoutFinalReplacement(
        convertInPieces<char16_t>(bytes, capacity16, [](auto... args) { return convert_utf8_to_utf16(args...); }),
        encodeUtf16(expected.text));
    const std::size_t capacity32 = 2 + random.below(40);
    expectSameOrWithoutFinalReplacement(
        convertInPieces<char32_t>(bytes, capacity32, [](auto... args) { return convert_utf8_to_utf32(args...); }),
        expected.text);
  }
}

TEST(ConversionProperties, Utf16ConversionsAgreeWithTheReferenceDecoder)
{
  std::cout << "random seed " << kSeed << '\n';
  SCOPED_TRACE(testing::Message() << "seed " << kSeed);
  Random random(kSeed);
  for (int round = 0; round < kRounds; ++round)
  {
    const std::u16string units = random.anyUtf16();
    const Reference expected = decodeUtf16(units);
    SCOPED_TRACE(testing::Message() << "round " << round);

    ASSERT_EQ(convert_utf16_to_utf32(units), expected.text);
    ASSERT_EQ(convert_utf16_to_utf8(units), encodeUtf8(expected.text));
    ASSERT_EQ(convert_utf16_to_wchar(units), widen(expected.text));
    ASSERT_EQ(is_valid_utf16(units), expected.valid);
    if (expected.valid)
    {
      ASSERT_EQ(convert_utf32_to_utf16(convert_utf16_to_utf32(units)), units);
    }

    const std::size_t capacity = 5 + random.below(40);
    expectSameOrWithoutFinalReplacement(
        convertInPieces<char>(units, capacity, [](auto... args) { return convert_utf16_to_utf8(args...); }),
        encodeUtf8(expected.text));
  }
}

TEST(ConversionProperties, Utf32AndWideConversionsAgreeWithTheReference)
{
  std::cout << "random seed " << kSeed << '\n';
  SCOPED_TRACE(testing::Message() << "seed " << kSeed);
  Random random(kSeed);
  for (int round = 0; round < kRounds; ++round)
  {
    const std::u32string units = random.anyUtf32();
    const std::wstring wide = widen(units);
    const std::u32string expected = scalarValues(units);
    SCOPED_TRACE(testing::Message() << "round " << round);

    ASSERT_EQ(convert_utf32_to_utf8(units), encodeUtf8(expected));
    ASSERT_EQ(convert_utf32_to_utf16(units), encodeUtf16(expected));
    ASSERT_EQ(convert_wchar_to_utf8(wide), encodeUtf8(expected));
    ASSERT_EQ(convert_wchar_to_utf16(wide), encodeUtf16(expected));
    ASSERT_EQ(convert_utf32_to_wchar(units), wide);
    ASSERT_EQ(convert_wchar_to_utf32(wide), units);

    const std::size_t capacity = 5 + random.below(40);
    ASSERT_EQ(convertInPieces<char>(units, capacity, [](auto... args) { return convert_utf32_to_utf8(args...); }),
              encodeUtf8(expected));
    ASSERT_EQ(convertInPieces<char>(wide, capacity, [](auto... args) { return convert_wchar_to_utf8(args...); }),
              encodeUtf8(expected));
  }
}
