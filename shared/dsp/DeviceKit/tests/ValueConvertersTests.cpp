#include "vantrel/devicekit/conversion/ValueConverters.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

using namespace vantrel::devicekit::conversion;

TEST(LinearConverterTest, FloatValuesSpanZeroToOneAndComeBackAtTheEnds)
{
  struct Case
  {
    float minimum;
    float span;
  };
  const Case cases[]{{20.0f, 979.0f}, {-50.0f, 100.0f}, {0.0f, 127.0f}, {-24.0f, 48.0f}, {0.1f, 0.7f}};
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.minimum);
    const LinearConverter<float> converter(c.minimum, c.span);
    EXPECT_EQ(converter.userToLinear(c.minimum), 0.0f);
    EXPECT_EQ(converter.linearToUser(0.0f), c.minimum);
    EXPECT_EQ(converter.linearToUser(1.0f), c.minimum + c.span);
    EXPECT_FLOAT_EQ(converter.userToLinear(c.minimum + c.span / 2), 0.5f);
  }
  EXPECT_EQ(LinearConverter<float>(-50.0f, 100.0f).userToLinear(0.0f), 0.5f);
}

TEST(LinearConverterTest, SwitchesReadOnFromHalfWayUp)
{
  const LinearConverter<bool> converter;
  EXPECT_EQ(converter.userToLinear(1.0f), 1.0f);
  EXPECT_EQ(converter.userToLinear(0.0f), 0.0f);
  EXPECT_EQ(converter.linearToUser(0.49f), 0.0f);
  EXPECT_EQ(converter.linearToUser(0.5f), 1.0f);
  EXPECT_EQ(converter.linearToUser(1.0f), 1.0f);
}

TEST(SemitoneConverterTest, PositionsRoundToWholeSemitonesHalvesAwayFromZero)
{
  const SemitoneConverter converter(-24.0f, 48.0f);
  EXPECT_EQ(converter.userToLinear(-7.0f), -7.0f);
  EXPECT_EQ(converter.linearToUser(12.5f), 13.0f);
  EXPECT_EQ(converter.linearToUser(-12.5f), -13.0f);
  EXPECT_EQ(converter.linearToUser(12.49f), 12.0f);
  EXPECT_EQ(converter.minimum(), -24.0f);
  EXPECT_EQ(converter.span(), 48.0f);
}

} // namespace
