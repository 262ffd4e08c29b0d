#include "vantrel/devicekit/conversion/StringConverters.h"
#include "vantrel/dsp/FastDb.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

using namespace vantrel::devicekit;
using namespace vantrel::devicekit::conversion;

namespace
{
UserValueProperty<float> floatProperty(std::string unit, float min, float max, float scale = 1.0f,
                                       FloatDisplayWidthMode mode = FloatDisplayWidthMode::DecimalPlaces,
                                       int digits = 2)
{
  UserValueProperty<float> p;
  p.unit = std::move(unit);
  p.min = min;
  p.max = max;
  p.displayScale = scale;
  p.widthMode = mode;
  p.digits = digits;
  return p;
}

struct ShowCase
{
  float value;
  std::string display;
  std::string edit;
};

struct ReadCase
{
  std::string text;
  vantrel::estd::optional<float> value;
};

template <typename Converter>
void expectShows(const Converter& converter, const std::vector<ShowCase>& cases)
{
  for (const auto& c : cases)
  {
    SCOPED_TRACE(::testing::Message() << "value " << c.value);
    EXPECT_EQ(converter.toDisplayString(c.value), c.display);
    EXPECT_EQ(converter.toEditString(c.value), c.edit);
  }
}

template <typename Converter>
void expectReads(const Converter& converter, const std::vector<ReadCase>& cases, float tolerance = 0.0f)
{
  for (const auto& c : cases)
  {
    SCOPED_TRACE("text \"" + c.text + "\"");
    const auto read = converter.fromString(c.text);
    ASSERT_EQ(read.has_value(), c.value.has_value());
    if (read)
    {
      EXPECT_NEAR(*read, *c.value, tolerance);
    }
  }
}

// Texts no converter reads.
const std::vector<std::string> kNotNumbers{"nan", "inf", "abc", "", "   "};

template <typename Converter>
void expectNoNumberFails(const Converter& converter)
{
  for (const auto& text : kNotNumbers)
    EXPECT_FALSE(converter.fromString(text).has_value()) << "\"" << text << "\"";
}

// A display string typed back reads as a value that shows the same string.
template <typename Converter>
void expectDisplayStringsReadBack(const Converter& converter, const std::vector<float>& values)
{
  for (const float v : values)
  {
    const std::string shown = converter.toDisplayString(v);
    SCOPED_TRACE(::testing::Message() << "value " << v << " shown \"" << shown << "\"");
    const auto read = converter.fromString(shown);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(converter.toDisplayString(*read), shown);
  }
}
} // namespace

TEST(FloatStringConverter, DecimalPlacesShowTinyValuesAsPositiveZero)
{
  const FloatStringConverter converter("Hz", -10.0f, 10.0f, 1.0f, FloatDisplayWidthMode::DecimalPlaces, 2);
  expectShows(converter, {{-0.004f, "0.00 Hz", "0.00"}, {3.14159f, "3.14 Hz", "3.14"}, {-2.5f, "-2.50 Hz", "-2.50"}});
  expectReads(converter, {{"3.14", 3.14f}, {"-20", -10.0f}, {"  0x10", 10.0f}, {"1e40", std::nullopt}}, 1e-6f);
  expectNoNumberFails(converter);
}

TEST(FloatStringConverter, SignificantDigitsDropADecimalWhenRoundingCarries)
{
  const FloatStringConverter converter("", 0.0f, 1000.0f, 1.0f, FloatDisplayWidthMode::SignificantDigits, 3);
  expectShows(converter, {{1.23456f, "1.23 ", "1.23"},
                          {12.3456f, "12.3 ", "12.3"},
                          {123.456f, "123 ", "123"},
                          {0.5f, "0.50 ", "0.50"},
                          {9.996f, "10.0 ", "10.0"},
                          {0.0f, "0.00 ", "0.00"}});
  EXPECT_EQ(converter.displayValueAndDecimalPlaces(99.96f), std::make_pair(99.96f, 0));
}

TEST(FloatStringConverter, DisplayScaleAppliesBothWays)
{
  // A detune of +-0.5 shown in cents.
  const FloatStringConverter converter(floatProperty("ct", -0.5f, 0.5f, 100.0f));
  expectShows(converter, {{0.25f, "25.00 ct", "25.00"}});
  expectReads(converter, {{"25 ct", 0.25f}, {"-80", -0.5f}}, 1e-6f);
  EXPECT_NEAR(*converter.fromStringScaled("25", 10.0f), 0.5f, 1e-6f);
  expectDisplayStringsReadBack(converter, {-0.5f, -0.1234f, 0.0f, 0.3333f, 0.5f});
}

TEST(DbStringConverter, ShowsMinusInfinityAtTheFloor)
{
  const DbStringConverter converter(-200.0f, 12.0f, 1.0f, FloatDisplayWidthMode::DecimalPlaces, 2, -140.0f);
  expectShows(converter, {{-140.0f, "-inf dB", "-140"},
                          {-200.0f, "-inf dB", "-140"},
                          {-6.0f, "-6.0 dB", "-6.0"},
                          {-12.0f, "-12 dB", "-12"},
                          {-9.96f, "-10 dB", "-10"}});
  expectReads(converter, {{"-6 dB", -6.0f}, {"30", 12.0f}, {"-inf dB", -140.0f}, {"1e40", std::nullopt}});
  expectNoNumberFails(converter);
  expectDisplayStringsReadBack(converter, {-200.0f, -140.0f, -60.5f, -6.04f, 0.0f, 11.96f});
}

TEST(DbStringConverter, FromAPropertyTakesItsFieldsAndTheFixedFloor)
{
  const DbStringConverter converter(floatProperty("whatever", -70.0f, 6.0f));
  EXPECT_EQ(converter.floor(), -140.0f);
  EXPECT_EQ(converter.toDisplayString(-3.0f), "-3.0 dB");
  EXPECT_EQ(converter.minimum(), -70.0f);
  EXPECT_EQ(converter.fromString("-100"), -70.0f);
}

TEST(AmpToDbStringConverter, ShowsAmplitudesAsLevels)
{
  const AmpToDbStringConverter converter(0.0f, 2.0f, 1.0f, FloatDisplayWidthMode::DecimalPlaces, 2);
  expectShows(converter, {{0.0f, "-inf dB", "-140"}, {-1.0f, "-inf dB", "-140"}, {1.0f, "0.0 dB", "0.0"}});
  EXPECT_EQ(converter.toDisplayString(0.5f), "-6.0 dB");
  expectReads(converter, {{"-150", 0.0f}, {"0", 1.0f}, {"-inf dB", 0.0f}, {"20", 2.0f}});
  EXPECT_NEAR(*converter.fromString("-6"), vantrel::dsp::fastDbToAmp(-6.0f), 0.0f);
  expectNoNumberFails(converter);

  const AmpToDbStringConverter bounded(0.1f, 1.0f, 1.0f, FloatDisplayWidthMode::DecimalPlaces, 2);
  EXPECT_EQ(bounded.fromString("-150"), 0.1f) << "amplitude 0 is then clamped";
  expectDisplayStringsReadBack(converter, {0.0f, 0.001f, 0.5f, 1.0f, 1.9f});
}

TEST(PanStringConverter, ShowsSidesAndReadsThemBack)
{
  const PanStringConverter converter(-50.0f, 50.0f);
  expectShows(converter, {{-50.0f, "50L", "-50"}, {0.4f, "C", "0"}, {0.5f, "1R", "1"}, {50.0f, "50R", "50"}});
  expectReads(converter, {{"25L", -25.0f},
                          {"25 l", -25.0f},
                          {"25R", 25.0f},
                          {"-25R", 25.0f},
                          {"25", 25.0f},
                          {"-50", -50.0f},
                          {"C", 0.0f},
                          {" c ", 0.0f},
                          {"80L", -50.0f}});
  expectNoNumberFails(converter);
  expectDisplayStringsReadBack(converter, {-50.0f, -12.3f, -0.6f, 0.0f, 0.4f, 0.5f, 33.0f, 50.0f});
}

TEST(PanStringConverter, ScalesStepsToTheMaximum)
{
  const PanStringConverter converter(floatProperty("ignored", -1.0f, 1.0f, 7.0f));
  expectShows(converter, {{-1.0f, "50L", "-50"}, {0.5f, "25R", "25"}});
  expectReads(converter, {{"25L", -0.5f}, {"50R", 1.0f}}, 1e-6f);
}

TEST(TimeStringConverter, ChoosesMillisecondsOrSecondsAndEditsInMilliseconds)
{
  const TimeStringConverter converter(0.0f, 60.0f);
  expectShows(converter, {{0.005f, "5.00 ms", "5.00"},
                          {0.05f, "50.0 ms", "50.0"},
                          {0.5f, "500 ms", "500"},
                          {1.5f, "1.50 s", "1500"},
                          {15.0f, "15.0 s", "15000"},
                          {0.0099951f, "10.0 ms", "10.0"},
                          {0.9994f, "999 ms", "999"},
                          {0.9996f, "1.00 s", "1000"}});
  expectReads(converter, {{"1.5 s", 1.5f}, {"1.5S", 1.5f}, {"250 ms", 0.25f}, {"1500", 1.5f}, {"120 s", 60.0f}}, 1e-6f);
  expectNoNumberFails(converter);
  expectDisplayStringsReadBack(converter, {0.0f, 0.001234f, 0.0456f, 0.5f, 0.9996f, 2.345f, 59.9f});
}

TEST(TimeStringConverter, FromAPropertyAppliesItsDisplayScale)
{
  // A property holding milliseconds: scale 0.001 shows its value in seconds.
  const TimeStringConverter converter(floatProperty("", 0.0f, 10000.0f, 0.001f));
  expectShows(converter, {{250.0f, "250 ms", "250"}, {1500.0f, "1.50 s", "1500"}});
  expectReads(converter, {{"2 s", 2000.0f}, {"250", 250.0f}}, 1e-2f);
}

TEST(FrequencyStringConverter, ChoosesHertzOrKilohertzAndEditsInHertz)
{
  const FrequencyStringConverter converter(floatProperty("", 10.0f, 20000.0f));
  expectShows(converter, {{5.0f, "5.00 Hz", "5.00"},
                          {50.0f, "50.0 Hz", "50.0"},
                          {500.0f, "500 Hz", "500"},
                          {1000.0f, "1.00 kHz", "1000"},
                          {12000.0f, "12.0 kHz", "12000"},
                          {9.994f, "9.99 Hz", "9.99"},
                          {9.996f, "10.0 Hz", "10.0"},
                          {9996.0f, "10.0 kHz", "9996"},
                          {999.6f, "1.00 kHz", "1000"},
                          {999.4f, "999 Hz", "999"}});
  expectReads(converter, {{"1.00 kHz", 1000.0f}, {"2 khz", 2000.0f}, {"440 Hz", 440.0f}, {"1", 10.0f}}, 1e-3f);
  expectNoNumberFails(converter);
  expectDisplayStringsReadBack(converter, {10.0f, 55.5f, 440.0f, 999.6f, 1234.0f, 19999.0f});
}

TEST(PercentStringConverter, ShowsFractionsAsPercent)
{
  const PercentStringConverter converter(floatProperty("", 0.0f, 1.0f));
  expectShows(converter, {{0.05f, "5.0 %", "5.0"}, {0.5f, "50 %", "50"}});
  expectReads(converter, {{"50", 0.5f}, {"50 %", 0.5f}, {"150", 1.0f}}, 1e-6f);
  expectNoNumberFails(converter);
  expectDisplayStringsReadBack(converter, {0.0f, 0.0123f, 0.5f, 0.999f});
}

TEST(DegreeStringConverter, ShowsDegreesWithoutABlank)
{
  const DegreeStringConverter converter(floatProperty("", -180.0f, 180.0f));
  expectShows(converter, {{5.0f, "5.0\u00B0", "5.0"}, {45.0f, "45\u00B0", "45"}});
  expectReads(converter, {{"45\u00B0", 45.0f}, {"-500", -180.0f}});
  expectNoNumberFails(converter);
  expectDisplayStringsReadBack(converter, {-180.0f, -3.3f, 0.0f, 90.0f});
}

TEST(IntStringConverter, ShowsTheUnitAfterABlank)
{
  const IntStringConverter converter("", -24, 24);
  EXPECT_EQ(converter.toDisplayString(7), "7 ");
  EXPECT_EQ(converter.toEditString(-7), "-7");
  struct Case
  {
    std::string text;
    vantrel::estd::optional<int> value;
  };
  for (const auto& c : std::vector<Case>{{"7", 7},
                                         {" -30 st", -24},
                                         {"3.9", 3},
                                         {"99999999999", std::nullopt},
                                         {"nan", std::nullopt},
                                         {"", std::nullopt}})
  {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(converter.fromString(c.text), c.value);
  }
  UserValueProperty<int> property;
  property.unit = "st";
  property.min = 0;
  property.max = 12;
  EXPECT_EQ(IntStringConverter(property).toDisplayString(5), "5 st");
}

TEST(PowerOfTwoStringConverter, ShowsThePowerAndReadsTheExponent)
{
  const PowerOfTwoStringConverter converter("smp", 0, 10);
  EXPECT_EQ(converter.toDisplayString(8), "256 smp");
  EXPECT_EQ(converter.toEditString(0), "1");
  EXPECT_EQ(converter.toEditString(30), "1073741824");
  struct Case
  {
    std::string text;
    vantrel::estd::optional<int> value;
  };
  for (const auto& c : std::vector<Case>{{"256", 8},
                                         {"300 smp", 8},
                                         {"1", 0},
                                         {"0", std::nullopt},
                                         {"-4", std::nullopt},
                                         {"100000", 10},
                                         {"abc", std::nullopt}})
  {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(converter.fromString(c.text), c.value);
  }
}

TEST(BoolStringConverter, ReadsIntegersAndItsOwnTexts)
{
  const BoolStringConverter converter(UserValueProperty<bool>{});
  EXPECT_EQ(converter.toDisplayString(false), "Off");
  EXPECT_EQ(converter.toDisplayString(true), "On");
  EXPECT_EQ(converter.toEditString(true), "1");
  EXPECT_EQ(converter.toEditString(false), "0");
  struct Case
  {
    std::string text;
    vantrel::estd::optional<bool> value;
  };
  for (const auto& c : std::vector<Case>{{"on", std::nullopt},
                                         {"2", true},
                                         {"0", false},
                                         {"-1", true},
                                         {"On", true},
                                         {" Off ", false},
                                         {"nan", std::nullopt},
                                         {"", std::nullopt}})
  {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(converter.fromString(c.text), c.value);
  }
}

TEST(ConversionFormatting, UnitChoicesScaleTheNumber)
{
  const conversion::detail::StringConversionParameters kilohertz{3, "kHz", 2};
  const conversion::detail::StringConversionParameters milliseconds{-3, "ms", 1};
  EXPECT_EQ(conversion::detail::formatWithUnit(1234.0f, kilohertz), "1.23 kHz");
  EXPECT_EQ(conversion::detail::formatWithoutUnit(1234.0f, kilohertz, 0), "1234");
  EXPECT_EQ(conversion::detail::formatWithUnit(0.0456f, milliseconds), "45.6 ms");
  EXPECT_EQ(conversion::detail::formatWithoutUnit(0.0456f, milliseconds, -3), "45.6");
}

namespace
{
enum class Shape : std::int32_t
{
  Sine = 0,
  Triangle = 1,
  Saw = 2,
  Square = 3,
};
} // namespace

TEST(EnumStringConverter, PrefersDisplayThenShortTextsAndShowsStrayValuesAsNumbers)
{
  const StringConverter<Shape> converter(
      {{Shape::Sine, "Sine"}, {Shape::Triangle, "Triangle"}, {Shape::Saw, "Saw"}, {Shape::Square, "Square"}},
      {{Shape::Sine, "Sine Display"}, {Shape::Saw, "Saw Display"}},
      {{Shape::Sine, "Sin"}, {Shape::Triangle, "Tri"}, {Shape::Square, "Squ"}});
  struct Case
  {
    int value;
    const char* display;
    const char* shortDisplay;
  };
  const Case cases[] = {
      {0, "Sine Display", "Sin"},
      {1, "Triangle", "Tri"},
      {2, "Saw Display", "Saw Display"},
      {3, "Square", "Squ"},
      // A corrupt stored value: the number, not a failure.
      {4, "4", "4"},
      {-1, "-1", "-1"},
  };
  for (const Case& c : cases)
  {
    EXPECT_EQ(converter.toDisplayString(c.value), c.display) << c.value;
    EXPECT_EQ(converter.toShortDisplayString(c.value), c.shortDisplay) << c.value;
  }
}

TEST(BeatSyncedRateStringConverter, ShowsEveryLengthAndClampsToTheTable)
{
  using vantrel::blocks::modulation::SyncedRatesOrdering;
  const BeatSyncedRateStringConverter<SyncedRatesOrdering::LongToShort> longToShort;
  const std::vector<std::string> expected{"8",    "6",    "4",    "3",    "2",    "1.5",  "1",    "3/4",
                                          "1/2",  "3/8",  "1/3",  "5/16", "1/4",  "3/16", "1/6",  "1/8",
                                          "1/12", "1/16", "1/24", "1/32", "1/48", "1/64"};
  for (int i = 0; i < 22; ++i)
    EXPECT_EQ(longToShort.toDisplayString(i), expected[static_cast<std::size_t>(i)]) << i;
  EXPECT_EQ(longToShort.toDisplayString(-1), "8");
  EXPECT_EQ(longToShort.toDisplayString(22), "1/64");
  EXPECT_EQ(BeatSyncedRateStringConverter<SyncedRatesOrdering::ShortToLong>().toDisplayString(0), "1/64");
}
