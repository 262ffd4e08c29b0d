#include "vantrel/device_definitions/DeviceKitConverters.h"
#include "vantrel/device_definitions/StockParameters.h"
#include "vantrel/flip_model/ModelRequire.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace
{

using namespace vantrel::device_definitions;
using vantrel::dsp::legacy::VolumeCurveId;
using vantrel::flip_model::setModelRequireFailedFunc;
using vantrel::flip_model::ValueType;

ParameterInfo trackVolume() { return volumeCurveParameter<VolumeCurveId::Curve1>("volume", "Volume", CanBeAutomated::kYes, 0.0); }
ParameterInfo pan() { return panParameter("pan", "Pan", CanBeAutomated::kYes, 0.0); }
ParameterInfo tempo() { return tempoParameter("tempo", "Tempo", CanBeAutomated::kYes); }
ParameterInfo onOff() { return boolParameter("on", "On", CanBeAutomated::kYes, true); }

TEST(StockParametersTest, ShowTheirValues)
{
  struct Case
  {
    ParameterInfo (*make)();
    double value;
    const char* text;
  };
  const std::vector<Case> cases{
      {trackVolume, -6, "-6.0 dB"}, {trackVolume, -12, "-12 dB"}, {trackVolume, -70, "-inf dB"},
      {trackVolume, 0, "0.0 dB"},   {trackVolume, 6, "6.0 dB"},   {trackVolume, -9.96, "-10 dB"},
      {pan, 0.4, "C"},              {pan, -0.4, "C"},             {pan, 0.5, "1R"},
      {pan, -0.5, "1L"},            {pan, -50, "50L"},            {pan, 25, "25R"},
      {tempo, 120, "120 BPM"},      {onOff, 0, "off"},            {onOff, 1, "on"},
      {onOff, 0.3, "on"},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.text);
    const ParameterInfo record = c.make();
    EXPECT_EQ(record.toDisplayString(c.value), c.text);
    EXPECT_EQ(record.toShortDisplayString(c.value), c.text);
  }
}

TEST(StockParametersTest, ReadTextIntoTheirRange)
{
  struct Case
  {
    ParameterInfo (*make)();
    const char* text;
    std::optional<double> value;
  };
  const std::vector<Case> cases{
      {tempo, "1000", 999},  {tempo, "90", 90},     {tempo, "fast", std::nullopt}, {trackVolume, "-80", -70},
      {trackVolume, "10", 6}, {trackVolume, "x", std::nullopt}, {pan, "-80", -50}, {onOff, "1", 1},
      {onOff, "5", 1},        {onOff, "0", 0},        {onOff, "yes", std::nullopt},
      // The device kit reads its own display texts back.
      {onOff, "on", 1},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.make().fromString(c.text), c.value);
  }
}

TEST(StockParametersTest, RangesDefaultsAndMappings)
{
  const ParameterInfo volume = trackVolume();
  EXPECT_EQ(volume.valueType(), ValueType::kFloat);
  EXPECT_EQ(volume.minValue(), -70);
  EXPECT_EQ(volume.maxValue(), 6);
  EXPECT_EQ(volume.defaultValue(), 0);
  EXPECT_EQ(volume.smoothingInSeconds(), Seconds(0.004));
  EXPECT_TRUE(volume.shouldBeSerialized());
  EXPECT_EQ(volume.userToLinear(-70), 0);
  EXPECT_EQ(volume.userToLinear(6), 1);

  const ParameterInfo clipGain = volumeCurveParameter<VolumeCurveId::Curve3>("gain", "Gain", CanBeAutomated::kNo, 0);
  EXPECT_EQ(clipGain.maxValue(), 24);
  EXPECT_FALSE(clipGain.canBeAutomated());

  EXPECT_EQ(pan().userToLinear(0), 0.5);
  EXPECT_EQ(pan().userToLinear(-50), 0);
  EXPECT_EQ(pan().linearToUser(1), 50);
  EXPECT_EQ(pan().smoothingInSeconds(), Seconds(0.004));

  EXPECT_EQ(tempo().defaultValue(), 120);
  EXPECT_EQ(tempo().smoothingInSeconds(), Seconds(0));
  EXPECT_EQ(tempo().userToLinear(20), 0);
  EXPECT_EQ(tempo().linearToUser(1), 999);

  const ParameterInfo off = boolParameter("on", "On", CanBeAutomated::kNo, false);
  EXPECT_EQ(off.valueType(), ValueType::kBool);
  EXPECT_EQ(off.defaultValue(), 0);
  EXPECT_EQ(onOff().defaultValue(), 1);
  EXPECT_EQ(onOff().linearToUser(0.49), 0);
  EXPECT_EQ(onOff().linearToUser(0.5), 1);
}

TEST(StockParametersTest, ADefaultOutsideTheCurveFailsTheRangeRequirement)
{
  std::vector<std::string> expressions;
  const auto previous = setModelRequireFailedFunc(
      [&](const std::string& expression, const std::optional<std::string>&, const char*, int)
      { expressions.push_back(expression); });
  volumeCurveParameter<VolumeCurveId::Curve0>("volume", "Volume", CanBeAutomated::kYes, 3.0);
  setModelRequireFailedFunc(previous);
  EXPECT_THAT(expressions, ::testing::ElementsAre("value <= mMaxValue"));
}

TEST(StockParametersTest, RecordsOfOneMakerShareTheirConverters)
{
  EXPECT_EQ(pan(), pan());
  EXPECT_EQ(&trackVolume().valueConverter(), &trackVolume().valueConverter());
  EXPECT_NE(&trackVolume().valueConverter(),
            &volumeCurveParameter<VolumeCurveId::Curve0>("volume", "Volume", CanBeAutomated::kYes, 0).valueConverter());

  const DeviceKitStringConverter<vantrel::devicekit::conversion::PanStringConverter> ownText(-50.0f, 50.0f);
  const ParameterInfo byHand("pan", ValueType::kFloat, "Pan", ShouldBeSerialized::kYes, CanBeAutomated::kYes, -50, 50,
                             0, ownText, pan().valueConverter());
  EXPECT_NE(ParameterInfo(byHand).withGainSmoothing(), pan());
}

} // namespace
