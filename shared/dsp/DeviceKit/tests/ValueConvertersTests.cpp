#include "vantrel/devicekit/conversion/ValueConverters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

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

enum class Shape : std::int32_t
{
  A = 0,
  B = 1,
  C = 2,
};
} // namespace

template <>
inline constexpr std::size_t vantrel::blocks::kFlagValueCount<Shape> = 3;

namespace
{

TEST(WholeNumberConverters, KeepTheValueAndRoundHalvesAwayFromZero)
{
  const LinearConverter<int> whole(-36.0f, 72.0f);
  const LinearConverter<Shape> shape;
  for (const float value : {-36.0f, -12.0f, 0.0f, 36.0f})
    EXPECT_EQ(whole.userToLinear(value), value);
  struct Case
  {
    float position;
    float value;
  };
  for (const Case& c : {Case{1.5f, 2.0f}, Case{-0.5f, -1.0f}, Case{2.49f, 2.0f}, Case{-2.5f, -3.0f}})
  {
    EXPECT_EQ(whole.linearToUser(c.position), c.value) << c.position;
    EXPECT_EQ(shape.linearToUser(c.position), c.value) << c.position;
  }
  EXPECT_EQ(shape.minimum(), 0.0f);
  EXPECT_EQ(shape.span(), 2.0f);
}

TEST(CurvedConverters, MapTheRangeEndsToZeroAndOne)
{
  struct Case
  {
    const char* name;
    float (*toLinear)(float);
    float (*toUser)(float);
    float minimum;
    float maximum;
  };
  static const Log2Converter log2(20.0f, 20000.0f);
  static const Log10Converter log10(0.001f, 60.0f);
  static const ExpConverter exp(0.1f, 199.9f, 3.33f);
  static const GainConverter<ExpConverter> gain(0.0f, 1.0f, 2.0f);
  const Case cases[] = {
      {"log2", [](float v) { return log2.userToLinear(v); }, [](float x) { return log2.linearToUser(x); }, 20.0f,
       20000.0f},
      {"log10", [](float v) { return log10.userToLinear(v); }, [](float x) { return log10.linearToUser(x); }, 0.001f,
       60.0f},
      {"exp", [](float v) { return exp.userToLinear(v); }, [](float x) { return exp.linearToUser(x); }, 0.1f, 200.0f},
      {"gain", [](float v) { return gain.userToLinear(v); }, [](float x) { return gain.linearToUser(x); }, 0.0f,
       1.0f},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(c.toLinear(c.minimum), 0.0f, 1e-6f);
    EXPECT_NEAR(c.toLinear(c.maximum), 1.0f, 1e-6f);
    EXPECT_NEAR(c.toUser(0.0f), c.minimum, 1e-6f * c.maximum);
    EXPECT_NEAR(c.toUser(1.0f), c.maximum, 1e-5f * c.maximum);
  }
  // Worked positions.
  EXPECT_EQ(static_cast<double>(log2.userToLinear(10000.0f)), 0.8996566534042358);
  EXPECT_NEAR(log2.linearToUser(0.5f), 632.4554f, 0.001f);
  EXPECT_NEAR(exp.userToLinear(1.0f), 0.19739f, 5e-6f);
  EXPECT_NEAR(log10.userToLinear(0.05f), 0.35557f, 5e-6f);
  EXPECT_EQ(gain.userToLinear(0.25f), 0.5f);
  EXPECT_EQ(gain.linearToUser(0.5f), 0.25f);
}

TEST(ConvertersFromProperties, TakeRangeAndCurveFromTheDescription)
{
  vantrel::devicekit::UserValueProperty<float> property;
  property.min = 0.0f;
  property.max = 20.0f;
  property.exponent = 4.0f;
  const ExpConverter exp(property);
  EXPECT_EQ(exp.minimum(), 0.0f);
  EXPECT_EQ(exp.span(), 20.0f);
  EXPECT_EQ(exp.exponent(), 4.0f);
  EXPECT_NEAR(exp.userToLinear(0.02f), 0.17783f, 5e-6f);
  const Log10Converter log10(property.min + 0.001f, property.max);
  EXPECT_EQ(log10.offset(), std::log10(0.001f));
  vantrel::devicekit::UserValueProperty<int> whole;
  whole.min = -24;
  whole.max = 24;
  EXPECT_EQ(LinearConverter<int>(whole).span(), 48.0f);
}

} // namespace
