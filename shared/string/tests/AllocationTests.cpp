// Counts the allocations of the calling thread around the calls under test.

#include <array>
#include <gtest/gtest.h>
#include <vantrel/string/CaseMapping.h>
#include <vantrel/string/CompareLogical.h>
#include <vantrel/string/Conversions.h>
#include <vantrel/testing/AllocationCounter.h>

namespace
{

template <typename Call>
int allocationsOf(Call&& call)
{
  const vantrel::testing::AllocationCounter counter;
  call();
  return static_cast<int>(counter.count());
}

} // namespace

using namespace vantrel::string;

TEST(Allocations, StringConversionAllocatesItsEstimateAndOnceMorePerDoubling)
{
  const std::string ascii(400, 'x');
  std::u16string result;
  // A first size of 201 units, then one doubling to 402.
  EXPECT_EQ(allocationsOf([&] { result = convert_utf8_to_utf16(ascii); }), 2);
  EXPECT_EQ(result.size(), 400u);

  const std::u16string text(100, u'\u00E9');
  std::string utf8;
  EXPECT_EQ(allocationsOf([&] { utf8 = convert_utf16_to_utf8(text); }), 1) << "the estimate of 2n bytes suffices";
}

TEST(Allocations, BufferFormsCaseMappingAndComparisonAllocateNothing)
{
  const std::u16string text = u"Stra\u00DFe \U0001F600 and more text than fits into the buffer";
  std::array<char, 16> buffer{};
  const std::u32string wide = U"Take 10";
  EXPECT_EQ(allocationsOf(
                [&]
                {
                  const char16_t* position = text.data();
                  while (position != text.data() + text.size())
                    position =
                        convert_utf16_to_utf8(buffer.data(), buffer.size(), position, text.data() + text.size()).second;
                  EXPECT_EQ(tolower(U'\u1E9E'), U'\u00DF');
                  EXPECT_EQ(toupper(U'\u00FF'), U'\u0178');
                  EXPECT_EQ(compare_logical("Take 9", "take 10"), -1);
                  EXPECT_EQ(compare_logical(std::u32string_view(wide), std::u32string_view(U"take 10")), 0);
                }),
            0);
}
