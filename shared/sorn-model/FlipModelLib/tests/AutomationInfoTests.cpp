// The answers an automation info gives the curve algorithms, read through the
// generic curve lookup: a parameter's answers come from its kind and its
// manual value, a note's per-note curves have fixed ones.

#include "vantrel/device_definitions/ParameterInfo.h"
#include "vantrel/device_definitions/StockParameters.h"
#include "vantrel/flip_model/FBreakpointFunctions.h"
#include "vantrel/flip_model/FParameter.h"
#include "vantrel/flip_model/ParameterAutomationInfo.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace
{

using namespace vantrel;
using namespace vantrel::flip_model;
using device_definitions::CanBeAutomated;
using device_definitions::ParameterInfo;
using device_definitions::ShouldBeSerialized;
using time::Beats;

// The linear value is the user value.
class IdentityConverter : public device_definitions::IValueConverter
{
public:
  double userToLinear(double value) const override { return value; }
  double linearToUser(double linear) const override { return linear; }
};

class NumberText : public device_definitions::IStringConverter
{
public:
  std::string toDisplayString(double value) const override { return std::to_string(value); }
  std::optional<double> fromString(const std::string&) const override { return std::nullopt; }
};

const IdentityConverter gIdentity;
const NumberText gText;

const ParameterInfo& integerInfo()
{
  static const ParameterInfo info("Steps", ValueType::kInt, "Steps", ShouldBeSerialized::kYes, CanBeAutomated::kYes,
                                  0.0, 10.0, 0.0, gText, gIdentity);
  return info;
}

const ParameterInfo& enumInfo()
{
  static const ParameterInfo info =
      ParameterInfo("Mode", ValueType::kEnum, "Mode", ShouldBeSerialized::kYes, CanBeAutomated::kYes, 0.0, 2.0, 0.0,
                    gText, gIdentity)
          .withEnumStrings({"Up", "Down", "Both"});
  return info;
}

const ParameterInfo& boolInfo()
{
  static const ParameterInfo info = device_definitions::boolParameter("On", "On", CanBeAutomated::kYes, false);
  return info;
}

const ParameterInfo& volumeInfo()
{
  static const ParameterInfo info = device_definitions::volumeCurveParameter<dsp::legacy::VolumeCurveId::Curve0>(
      "Volume", "Volume", CanBeAutomated::kYes, 0.0);
  return info;
}

const Breakpoints kZeroToOne{{Beats(0.0), 0.0}, {Beats(4.0), 1.0}};

TEST(ParameterAutomationInfoTest, EachKindOfParameterAnswersFromItsDefinitionAndManualValue)
{
  struct Case
  {
    const char* name;
    const ParameterInfo& info;
    double manualValue;
    bool interpolated;
    bool ramps;
  };
  const Case cases[] = {
      {"float", volumeInfo(), -6.0, true, true},
      {"integer", integerInfo(), 3.0, true, false},
      {"bool", boolInfo(), 1.0, false, false},
      {"enum", enumInfo(), 2.0, false, false},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    FParameter parameter(&c.info);
    parameter.setValue(c.manualValue);
    const ParameterAutomationInfo info(parameter);
    EXPECT_EQ(info.fallbackValue(), c.manualValue);
    EXPECT_EQ(info.areSegmentsInterpolated(), c.interpolated);
    EXPECT_EQ(info.shouldDrawingAndRecordingInsertRamps(), c.ramps);
    EXPECT_EQ(info.userToLinear(c.manualValue), c.info.userToLinear(c.manualValue));
    for (double t : {0.0, 2.0, 9.0})
    {
      EXPECT_EQ(detail::getValueAt(info, {}, Beats(t), Direction::kLeft), c.manualValue) << "an empty curve at " << t;
      EXPECT_EQ(detail::getValueAt(info, {}, Beats(t), Direction::kRight), c.manualValue);
    }
  }
}

TEST(ParameterAutomationInfoTest, SwitchesStepAndNumbersRampAlongTheLinearScale)
{
  for (const ParameterInfo* definition : {&boolInfo(), &enumInfo()})
  {
    SCOPED_TRACE(definition->id());
    FParameter parameter(definition);
    const ParameterAutomationInfo info(parameter);
    for (double t : {0.0, 1.0, 2.0, 3.999})
    {
      EXPECT_EQ(detail::getValueAt(info, kZeroToOne, Beats(t), Direction::kLeft), 0.0) << t;
      EXPECT_EQ(detail::getValueAt(info, kZeroToOne, Beats(t), Direction::kRight), 0.0) << t;
    }
    EXPECT_EQ(detail::getValueAt(info, kZeroToOne, Beats(4.0), Direction::kRight), 1.0);
    EXPECT_EQ(detail::getValueAt(info, kZeroToOne, Beats(5.0), Direction::kLeft), 1.0);
  }

  FParameter steps(&integerInfo());
  const ParameterAutomationInfo integer(steps);
  EXPECT_EQ(detail::getValueAt(integer, kZeroToOne, Beats(2.0), Direction::kLeft), 0.5);
  EXPECT_EQ(detail::getValueAt(integer, kZeroToOne, Beats(1.0), Direction::kRight), 0.25);

  FParameter volume(&volumeInfo());
  const ParameterAutomationInfo fader(volume);
  for (const auto& [a, b] : {std::pair(-40.0, 0.0), std::pair(-70.0, -6.0), std::pair(0.0, -20.0)})
  {
    SCOPED_TRACE(a);
    const Breakpoints ramp{{Beats(0.0), a}, {Beats(2.0), b}};
    const double middle = detail::getValueAt(fader, ramp, Beats(1.0), Direction::kLeft);
    EXPECT_DOUBLE_EQ(middle, volume.linearToUser((volume.userToLinear(a) + volume.userToLinear(b)) / 2.0));
    EXPECT_NE(middle, (a + b) / 2.0) << "not the mean of the user values";
    EXPECT_GT(middle, std::min(a, b));
    EXPECT_LT(middle, std::max(a, b));
  }
}

TEST(PerNoteAutomationInfoTest, EmptyCurvesReadZeroAndRampsAreInterpolatedAsStored)
{
  const PerNoteAutomationInfo info;
  EXPECT_EQ(info.fallbackValue(), 0.0);
  EXPECT_TRUE(info.areSegmentsInterpolated());
  EXPECT_TRUE(info.shouldDrawingAndRecordingInsertRamps());
  for (double value : {-8192.0, -0.5, 0.0, 3.25, 8191.0})
  {
    EXPECT_EQ(info.userToLinear(value), value);
    EXPECT_EQ(info.linearToUser(value), value);
  }

  struct Case
  {
    const char* name;
    Breakpoints curve;
    double time;
    double left;
    double right;
  };
  const std::vector<Case> cases{
      {"empty", {}, 2.0, 0.0, 0.0},
      {"ramp midpoint", kZeroToOne, 2.0, 0.5, 0.5},
      {"bend ramp", {{Beats(1.0), -8192.0}, {Beats(2.0), 8191.0}}, 1.5, -0.5, -0.5},
      {"step", {{Beats(0.0), 0.0}, {Beats(4.0), 0.0}, {Beats(4.0), 1.0}}, 4.0, 0.0, 1.0},
      {"before the first", {{Beats(1.0), 7.0}}, 0.5, 7.0, 7.0},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(detail::getValueAt(info, c.curve, Beats(c.time), Direction::kLeft), c.left);
    EXPECT_EQ(detail::getValueAt(info, c.curve, Beats(c.time), Direction::kRight), c.right);
  }
}

} // namespace
