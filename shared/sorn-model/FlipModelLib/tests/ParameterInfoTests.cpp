#include "vantrel/device_definitions/DeviceRegistry.h"
#include "vantrel/device_definitions/ParameterInfo.h"
#include "vantrel/flip_model/ModelRequire.h"
#include "vantrel/flip_model/Validation.h"
#include "vantrel/testing/DeathTest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{

using namespace vantrel::device_definitions;
using namespace std::chrono_literals;
using vantrel::flip_model::ModelRequireFailedFunc;
using vantrel::flip_model::setModelRequireFailedFunc;
using vantrel::flip_model::ValidationException;
using vantrel::flip_model::ValueType;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr const char* kParameterInfoFile = "shared/sorn-model/FlipModelLib/src/DeviceDefinitions/ParameterInfo";

// Records failed requirements and lets the operation go on.
class RecordingRequireHook
{
public:
  RecordingRequireHook()
      : mPrevious(setModelRequireFailedFunc(
          [this](const std::string& expression, const std::optional<std::string>&, const char* file, int)
          {
            expressions.push_back(expression);
            files.push_back(file);
          }))
  {
  }
  ~RecordingRequireHook() { setModelRequireFailedFunc(mPrevious); }

  std::vector<std::string> expressions;
  std::vector<std::string> files;

private:
  ModelRequireFailedFunc mPrevious;
};

class TextConverter : public IStringConverter
{
public:
  std::string toDisplayString(double value) const override { return std::to_string(value) + " u"; }
  std::optional<double> fromString(const std::string& text) const override { return std::stod(text); }
};

// Linear between the range ends, with chosen linear values at the ends.
class EndsConverter : public IValueConverter
{
public:
  EndsConverter(double min, double max, double linearAtMin, double linearAtMax)
      : mMin(min), mMax(max), mLinearAtMin(linearAtMin), mLinearAtMax(linearAtMax)
  {
  }

  double userToLinear(double value) const override
  {
    if (value == mMin)
      return mLinearAtMin;
    if (value == mMax)
      return mLinearAtMax;
    return (value - mMin) / (mMax - mMin);
  }
  double linearToUser(double linear) const override { return mMin + linear * (mMax - mMin); }

private:
  double mMin, mMax, mLinearAtMin, mLinearAtMax;
};

// The linear value is the user value.
class IdentityConverter : public IValueConverter
{
public:
  double userToLinear(double value) const override { return value; }
  double linearToUser(double linear) const override { return linear; }
};

// Identity, except that the maximum maps one bit above itself.
class OffByOneBitAtMaxConverter : public IdentityConverter
{
public:
  explicit OffByOneBitAtMaxConverter(double max) : mMax(max) {}
  double userToLinear(double value) const override
  {
    return value == mMax ? std::nextafter(mMax, mMax + 1) : value;
  }

private:
  double mMax;
};

const TextConverter gText;
const IdentityConverter gIdentity;
const EndsConverter gUnit(0.0, 10.0, 0.0, 1.0);

ParameterInfo floatRecord(double min, double max, double def, const IValueConverter& converter)
{
  return ParameterInfo("Gain", ValueType::kFloat, {"Gain", "G"}, ShouldBeSerialized::kYes, CanBeAutomated::kYes, min,
                       max, def, gText, converter);
}

ParameterInfo otherRecord(ValueType type, double min, double max, double def,
                          const IValueConverter& converter = gIdentity)
{
  return ParameterInfo("Mode", type, "Mode", ShouldBeSerialized::kNo, CanBeAutomated::kNo, min, max, def, gText,
                       converter);
}

const char* const kMaxToLinear = "areEffectivelyEqual(mpValueConverter->userToLinear(mMaxValue), maxLinearValue())";
const char* const kMinToLinear = "areEffectivelyEqual(mpValueConverter->userToLinear(mMinValue), minLinearValue())";

TEST(ParameterInfoTest, ConstructionChecksRangeKindAndConverterEnds)
{
  const double belowOne = 0.99999;
  const EndsConverter maxSlightlyAbove(0, 10, 0, 1.00001);
  const EndsConverter maxBelow(0, 10, 0, belowOne);
  const EndsConverter maxFarAbove(0, 10, 0, 1.0001);
  const EndsConverter minAbove(0, 10, 0.00001, 1);
  const OffByOneBitAtMaxConverter intOffByOneBit(8);

  struct Case
  {
    const char* name;
    ParameterInfo (*make)(const IValueConverter&);
    const IValueConverter& converter;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases{
      {"max mapped 84 steps above 1", [](auto& c) { return floatRecord(0, 10, 5, c); }, maxSlightlyAbove, {}},
      {"max mapped 168 steps below 1", [](auto& c) { return floatRecord(0, 10, 5, c); }, maxBelow, {kMaxToLinear}},
      {"max mapped 839 steps above 1", [](auto& c) { return floatRecord(0, 10, 5, c); }, maxFarAbove, {kMaxToLinear}},
      {"min mapped to 0.00001", [](auto& c) { return floatRecord(0, 10, 5, c); }, minAbove, {kMinToLinear}},
      {"int with exact ends", [](auto& c) { return otherRecord(ValueType::kInt, 0, 8, 3, c); }, gIdentity, {}},
      {"int end off by one bit", [](auto& c) { return otherRecord(ValueType::kInt, 0, 8, 3, c); }, intOffByOneBit,
       {kMaxToLinear}},
      {"default above the maximum", [](auto& c) { return floatRecord(0, 10, 11, c); }, gUnit, {"value <= mMaxValue"}},
      {"default below the minimum", [](auto& c) { return floatRecord(0, 10, -1, c); }, gUnit, {"value >= mMinValue"}},
      {"fractional int default", [](auto& c) { return otherRecord(ValueType::kInt, 0, 8, 2.5, c); }, gIdentity,
       {"isInteger(value)"}},
      {"fractional enum maximum", [](auto& c) { return otherRecord(ValueType::kEnum, 0, 2.5, 0, c); }, gIdentity,
       {"isInteger(value)"}},
      {"bool default 0.5", [](auto& c) { return otherRecord(ValueType::kBool, 0, 1, 0.5, c); }, gIdentity,
       {"value == 0.0 || value == 1.0"}},
      {"not-a-number default", [](auto& c) { return floatRecord(0, 10, kNaN, c); }, gUnit,
       {"value >= mMinValue", "value <= mMaxValue"}},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    RecordingRequireHook hook;
    const ParameterInfo record = c.make(c.converter);
    EXPECT_EQ(hook.expressions, c.expected);
    for (const std::string& file : hook.files)
      EXPECT_EQ(file, kParameterInfoFile);
  }
}

TEST(ParameterInfoTest, AFailedRequirementUnderAHandlerKeepsTheOffendingValues)
{
  RecordingRequireHook hook;
  const ParameterInfo record = floatRecord(0, 10, 11, gUnit);
  EXPECT_EQ(record.defaultValue(), 11);
  EXPECT_EQ(record.maxValue(), 10);
}

TEST(ParameterInfoTest, CheckAndValidateApplyTheSameRules)
{
  struct Case
  {
    const char* name;
    ValueType type;
    double value;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases{
      {"float inside", ValueType::kFloat, 9.5, {}},
      {"maximum plus one", ValueType::kFloat, 11, {"value <= mMaxValue"}},
      {"below the minimum", ValueType::kInt, -1, {"value >= mMinValue"}},
      {"2.5 on an int", ValueType::kInt, 2.5, {"isInteger(value)"}},
      {"2.5 on an enum", ValueType::kEnum, 2.5, {"isInteger(value)"}},
      {"2.5 on a float", ValueType::kFloat, 2.5, {}},
      {"0.5 on a bool", ValueType::kBool, 0.5, {"value == 0.0 || value == 1.0"}},
      {"1 on a bool", ValueType::kBool, 1, {}},
      {"not-a-number", ValueType::kFloat, kNaN, {"value >= mMinValue", "value <= mMaxValue"}},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    const double max = c.type == ValueType::kBool ? 1 : 10;
    const ParameterInfo record = c.type == ValueType::kFloat ? floatRecord(0, max, 0, gUnit)
                                                               : otherRecord(c.type, 0, max, 0);
    {
      RecordingRequireHook hook;
      record.checkValue(c.value);
      EXPECT_EQ(hook.expressions, c.expected);
    }
    if (c.expected.empty())
    {
      EXPECT_NO_THROW(record.validateValue(c.value));
      continue;
    }
    try
    {
      record.validateValue(c.value);
      ADD_FAILURE() << "no validation failure";
    }
    catch (const ValidationException& e)
    {
      EXPECT_THAT(e.what(), ::testing::StartsWith(c.expected.front() + " in: " + kParameterInfoFile + " at line "));
    }
  }
}

TEST(ParameterInfoTest, EnumStringsNeedAnEnumRangeOfTheirCount)
{
  ParameterInfo record = otherRecord(ValueType::kEnum, 0, 2, 0);
  record.withEnumStrings({"Low", "Mid", "High"});
  EXPECT_THAT(record.enumStrings(), ElementsAre("Low", "Mid", "High"));

  {
    RecordingRequireHook hook;
    otherRecord(ValueType::kEnum, 0, 2, 0).withEnumStrings({});
    EXPECT_THAT(hook.expressions, ElementsAre("mMaxValue == static_cast<double>(enumStrings.size() - 1)"));
  }
  {
    RecordingRequireHook hook;
    otherRecord(ValueType::kInt, 1, 2, 1).withEnumStrings({"a", "b"});
    EXPECT_THAT(hook.expressions,
                ElementsAre("mValueType == flip_model::ValueType::kEnum", "mMinValue == 0.0",
                            "mMaxValue == static_cast<double>(enumStrings.size() - 1)"));
  }
}

TEST(ParameterInfoTest, SmoothingOnlyOnFloatsAndOnlyOnce)
{
  ParameterInfo record = floatRecord(0, 10, 0, gUnit);
  record.withSmoothing(0s).withSmoothing(0.02s);
  EXPECT_EQ(record.smoothingInSeconds(), Seconds(0.02));
  EXPECT_EQ(floatRecord(0, 10, 0, gUnit).withGainSmoothing().smoothingInSeconds(), Seconds(0.004));

  RecordingRequireHook hook;
  otherRecord(ValueType::kInt, 0, 8, 0).withSmoothing(0.02s);
  floatRecord(0, 10, 0, gUnit).withSmoothing(-1s);
  floatRecord(0, 10, 0, gUnit).withSmoothing(Seconds(kNaN));
  EXPECT_THAT(hook.expressions, ElementsAre("valueType() == flip_model::ValueType::kFloat",
                                            "durationInSeconds >= 0.0s", "durationInSeconds >= 0.0s"));
}

TEST(ParameterInfoTest, ConversionsClampToTheOtherRange)
{
  const EndsConverter overshoot(0, 10, 0, 1.0000001);
  const ParameterInfo record = floatRecord(0, 10, 0, overshoot);
  EXPECT_EQ(record.userToLinear(10), 1.0);
  EXPECT_EQ(record.userToLinear(0), 0.0);
  EXPECT_EQ(record.userToLinear(5), 0.5);
  EXPECT_EQ(record.linearToUser(0.25), 2.5);

  const ParameterInfo integer = otherRecord(ValueType::kInt, -4, 4, 0);
  EXPECT_EQ(integer.minLinearValue(), -4);
  EXPECT_EQ(integer.maxLinearValue(), 4);
  EXPECT_EQ(integer.userToLinear(-3), -3);
}

TEST(ParameterInfoTest, PresetValuesBelongToDevicesOtherThanTheTrackLevelMixers)
{
  struct Case
  {
    std::optional<std::string> classId;
    bool expected;
  };
  const std::vector<Case> cases{{std::nullopt, false}, {"trackMixer", false},         {"returnMixer", false},
                                {"masterMixer", false}, {"outputMixer", false},       {"audioRackChainMixer", true},
                                {"autoFilter", true},   {"trackMixerExtra", true}};
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.classId.value_or("<none>"));
    ParameterInfo record = floatRecord(0, 10, 0, gUnit);
    if (c.classId)
      record.setDeviceClassId(*c.classId);
    EXPECT_EQ(record.isInsideDevice(), c.classId.has_value());
    EXPECT_EQ(record.canHavePresetValue(), c.expected);
  }
}

TEST(ParameterInfoTest, RecordsCompareConvertersByIdentity)
{
  const EndsConverter sameKind(0.0, 10.0, 0.0, 1.0);
  const TextConverter otherText;
  EXPECT_EQ(floatRecord(0, 10, 5, gUnit), floatRecord(0, 10, 5, gUnit));
  EXPECT_NE(floatRecord(0, 10, 5, gUnit), floatRecord(0, 10, 5, sameKind));
  EXPECT_NE(floatRecord(0, 10, 5, gUnit), ParameterInfo("Gain", ValueType::kFloat, {"Gain", "G"},
                                                        ShouldBeSerialized::kYes, CanBeAutomated::kYes, 0, 10, 5,
                                                        otherText, gUnit));
  ParameterInfo stamped = floatRecord(0, 10, 5, gUnit);
  stamped.setDeviceClassId("delay");
  EXPECT_NE(stamped, floatRecord(0, 10, 5, gUnit));
  ParameterInfo copy = stamped;
  EXPECT_EQ(copy, stamped);
  EXPECT_EQ(&copy.valueConverter(), &gUnit);
  EXPECT_NE(floatRecord(0, 10, 5, gUnit), floatRecord(0, 10, 5, gUnit).withSmoothing(0.01s));
}

TEST(ParameterInfoTest, TextsGoToTheStringConverter)
{
  const ParameterInfo record = floatRecord(0, 10, 5, gUnit);
  EXPECT_EQ(record.toDisplayString(2), gText.toDisplayString(2));
  EXPECT_EQ(record.toShortDisplayString(2), gText.toDisplayString(2));
  EXPECT_EQ(record.fromString("3.5"), 3.5);
}

TEST(ParameterInfoTest, TheAssertingValueConverterSkipsTheConverterCheck)
{
  RecordingRequireHook hook;
  const ParameterInfo record("Hidden", ValueType::kFloat, "Hidden", ShouldBeSerialized::kNo, CanBeAutomated::kNo, 3, 7,
                             5, assertingStringConverter(), assertingValueConverter());
  EXPECT_THAT(hook.expressions, IsEmpty());
  EXPECT_EQ(&assertingValueConverter(), &assertingValueConverter());
}

using ParameterInfoDeathTest = ::testing::Test;

TEST(ParameterInfoDeathTest, BrokenRulesWithoutAHandlerEndTheProcess)
{
  VANTREL_EXPECT_ASSERTION_DEATH(floatRecord(0, 10, 11, gUnit),
                                 "Model requirement violation: value <= mMaxValue.*ParameterInfo:");
  VANTREL_EXPECT_ASSERTION_DEATH(otherRecord(ValueType::kBool, 0, 1, 0.5),
                                 "Model requirement violation: value == 0.0 \\|\\| value == 1.0");
  VANTREL_EXPECT_ASSERTION_DEATH(otherRecord(ValueType::kInt, 0, 8, 0).withEnumStrings({}),
                                 "Model requirement violation: mValueType == flip_model::ValueType::kEnum");
  VANTREL_EXPECT_ASSERTION_DEATH(otherRecord(ValueType::kInt, 0, 8, 0).withSmoothing(0.02s),
                                 "Model requirement violation: valueType\\(\\) == flip_model::ValueType::kFloat");
}

TEST(ParameterInfoDeathTest, BuilderMisuseAndOutOfRangeConversionsAreAssertions)
{
  const ParameterInfo record = floatRecord(0, 10, 0, gUnit);
  VANTREL_EXPECT_ASSERTION_DEATH(record.userToLinear(-1), "ASSERT 'userValue >= mMinValue'");
  VANTREL_EXPECT_ASSERTION_DEATH(record.userToLinear(kNaN), "ASSERT 'userValue >= mMinValue'");
  VANTREL_EXPECT_ASSERTION_DEATH(record.userToLinear(11), "ASSERT 'userValue <= mMaxValue'");
  VANTREL_EXPECT_ASSERTION_DEATH(record.linearToUser(1.5), "ASSERT 'linearValue <= maxLinearValue\\(\\)'");
  VANTREL_EXPECT_ASSERTION_DEATH(record.deviceClassId(), "ASSERT 'moDeviceClassId.has_value\\(\\)'");
  VANTREL_EXPECT_ASSERTION_DEATH(record.enumStrings(), "ASSERT '!mEnumStrings.empty\\(\\)'");
  VANTREL_EXPECT_ASSERTION_DEATH(
      {
        ParameterInfo twice = floatRecord(0, 10, 0, gUnit);
        twice.withSmoothing(0.02s).withSmoothing(0.03s);
      },
      "ASSERT 'mSmoothingInSeconds == 0.0s'");
  VANTREL_EXPECT_ASSERTION_DEATH(
      {
        ParameterInfo twice = otherRecord(ValueType::kEnum, 0, 1, 0);
        twice.withEnumStrings({"a", "b"}).withEnumStrings({"a", "b"});
      },
      "ASSERT 'mEnumStrings.empty\\(\\)'");
  VANTREL_EXPECT_ASSERTION_DEATH(
      {
        ParameterInfo twice = floatRecord(0, 10, 0, gUnit);
        twice.setDeviceClassId("a");
        twice.setDeviceClassId("b");
      },
      "ASSERT '!moDeviceClassId.has_value\\(\\)'");
}

TEST(ParameterInfoDeathTest, TheAssertingConvertersEndTheProcessOnAnyUse)
{
  VANTREL_EXPECT_ASSERTION_DEATH(assertingStringConverter().toDisplayString(1), "ASSERT 'false'.*IStringConverter:");
  VANTREL_EXPECT_ASSERTION_DEATH(assertingStringConverter().fromString("1"), "ASSERT 'false'.*IStringConverter:");
  VANTREL_EXPECT_ASSERTION_DEATH(assertingValueConverter().userToLinear(1), "ASSERT 'false'.*IValueConverter:");
  VANTREL_EXPECT_ASSERTION_DEATH(assertingValueConverter().linearToUser(1), "ASSERT 'false'.*IValueConverter:");
}

// ---- registry ----

class DeviceRegistryTest : public ::testing::Test
{
protected:
  DeviceRegistryTest()
  {
    mParameters.push_back(floatRecord(0, 10, 1, gUnit));
    mParameters.push_back(otherRecord(ValueType::kInt, 0, 8, 0));
    mParameters.push_back(floatRecord(0, 10, 2, gUnit)); // a second "Gain": ignored
    mRegistry.setDeviceParameterDefinitions("delay", mParameters);
  }

  std::vector<ParameterInfo> mParameters;
  DeviceRegistry mRegistry;
};

TEST_F(DeviceRegistryTest, TheFirstRecordOfAnIdWins)
{
  EXPECT_EQ(&mRegistry.parameterDefinition("delay", "Gain"), &mParameters[0]);
  EXPECT_EQ(&mRegistry.parameterDefinition("delay", "Mode"), &mParameters[1]);
  EXPECT_EQ(mRegistry.findParameterDefinition("delay", "Gain"), &mParameters[0]);
  EXPECT_EQ(mRegistry.findParameterDefinition("delay", "Feedback"), nullptr);
  EXPECT_EQ(mRegistry.findParameterDefinition("echo", "Gain"), nullptr);
}

TEST_F(DeviceRegistryTest, AnUnknownLookupThatAHandlerLetsGoOnThrowsNamingBothIds)
{
  struct Case
  {
    const char* classId;
    const char* parameterId;
    const char* expression;
  };
  const std::vector<Case> cases{
      {"delay", "Feedback", "iParameterClass != iParameterClasses->second.end()"},
      {"echo", "Gain", "iParameterClasses != mDeviceParameterDefinitions.end()"},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.expression);
    RecordingRequireHook hook;
    try
    {
      mRegistry.parameterDefinition(c.classId, c.parameterId);
      ADD_FAILURE() << "no exception";
    }
    catch (const ValidationException& e)
    {
      EXPECT_THAT(e.what(), ::testing::HasSubstr(std::string("\"") + c.parameterId + "\""));
      EXPECT_THAT(e.what(), ::testing::HasSubstr(std::string("\"") + c.classId + "\""));
    }
    EXPECT_THAT(hook.expressions, ElementsAre(c.expression));
    EXPECT_THAT(hook.files, ElementsAre("shared/sorn-model/FlipModelLib/src/DeviceDefinitions/DeviceRegistry"));
  }
}

TEST_F(DeviceRegistryTest, ASecondRegistrationUnderAHandlerMergesFirstWins)
{
  std::vector<ParameterInfo> more{floatRecord(0, 10, 3, gUnit), otherRecord(ValueType::kBool, 0, 1, 1)};
  RecordingRequireHook hook;
  mRegistry.setDeviceParameterDefinitions("delay", more);
  EXPECT_THAT(hook.expressions,
              ElementsAre("mDeviceParameterDefinitions.find(deviceClassId) == mDeviceParameterDefinitions.end()"));
  EXPECT_EQ(&mRegistry.parameterDefinition("delay", "Gain"), &mParameters[0]);
}

using DeviceRegistryDeathTest = DeviceRegistryTest;

TEST_F(DeviceRegistryDeathTest, UnknownIdsWithoutAHandlerEndTheProcess)
{
  VANTREL_EXPECT_ASSERTION_DEATH(mRegistry.parameterDefinition("echo", "Gain"),
                                 "Model requirement violation: iParameterClasses != mDeviceParameterDefinitions.end");
  VANTREL_EXPECT_ASSERTION_DEATH(mRegistry.parameterDefinition("delay", "Feedback"),
                                 "Model requirement violation: iParameterClass != iParameterClasses->second.end");
  VANTREL_EXPECT_ASSERTION_DEATH(mRegistry.setDeviceParameterDefinitions("delay", mParameters),
                                 "Model requirement violation: mDeviceParameterDefinitions.find");
}

TEST(MacroParameterIdTest, IsMacroAndTheIndex)
{
  using vantrel::devices::racks::macroParameterId;
  EXPECT_EQ(macroParameterId(0), "Macro0");
  EXPECT_EQ(macroParameterId(7), "Macro7");
  EXPECT_EQ(macroParameterId(12), "Macro12");
  EXPECT_EQ(macroParameterId(-1), "Macro-1");
}

} // namespace
