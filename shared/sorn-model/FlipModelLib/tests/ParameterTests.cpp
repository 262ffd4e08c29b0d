// Parameters: their values against their definitions, the shown value that
// follows the manual value once a change is observed, the gesture and
// automation flags with their engine messages, the definition lookup, the
// validation of values from outside, and the small value types around them.

#include "ParameterTestModel.h"
#include "vantrel/device_definitions/DeviceDefinition.h"
#include "vantrel/devices/DeviceClassIds.h"
#include "vantrel/flip_model/ConstParameterList.h"
#include "vantrel/flip_model/FDocumentValidator.h"
#include "vantrel/flip_model/FParameter.h"
#include "vantrel/flip_model/NameWithAbbreviation.h"
#include "vantrel/flip_model/ParameterChanges.h"
#include "vantrel/testing/DeathTest.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace vantrel::flip_model
{
namespace
{

using device_definitions::deviceRegistry;
using device_definitions::ParameterInfo;
using flip_model_test::memberNamed;
using flip_model_test::RecordingRequireHook;
using parameter_test::CountingProvider;
using parameter_test::RigDocument;
using parameter_test::rigModel;

const ParameterInfo& definition(const char* classId, const char* parameterId)
{
  return deviceRegistry().parameterDefinition(classId, parameterId);
}

const ParameterInfo& trackVolume()
{
  return definition(devices::kTrackMixer, devices::mixer::kVolume);
}
const ParameterInfo& trackSolo()
{
  return definition(devices::kTrackMixer, devices::mixer::kSolo);
}

template <class T>
std::string printed(const T& value)
{
  std::ostringstream os;
  os << value;
  return os.str();
}

TEST(NameWithAbbreviationTest, PrintsNameAndAbbreviationOrNullopt)
{
  EXPECT_EQ(printed(NameWithAbbreviation("Track Volume")), "(name: Track Volume, abbreviation: <nullopt>)");
  EXPECT_EQ(printed(NameWithAbbreviation("Frequency", "Freq")), "(name: Frequency, abbreviation: Freq)");
  // An empty abbreviation is present.
  EXPECT_NE(NameWithAbbreviation("Gain"), NameWithAbbreviation("Gain", ""));
  EXPECT_EQ(printed(NameWithAbbreviation("Gain", "")), "(name: Gain, abbreviation: )");
}

TEST(ParameterChangeTest, EqualityByParameterObjectAndExactValue)
{
  const FParameter first(&trackVolume());
  const FParameter second(&trackVolume());
  EXPECT_EQ((ParameterGestureChange{&first, true}), (ParameterGestureChange{&first, true}));
  EXPECT_NE((ParameterGestureChange{&first, true}), (ParameterGestureChange{&first, false}));
  EXPECT_NE((ParameterGestureChange{&first, true}), (ParameterGestureChange{&second, true}));
  EXPECT_EQ((ParameterValueChange{&first, 0.5}), (ParameterValueChange{&first, 0.5}));
  EXPECT_NE((ParameterValueChange{&first, 0.5}), (ParameterValueChange{&first, 0.25}));
  const ParameterValueChange notANumber{&first, std::numeric_limits<double>::quiet_NaN()};
  EXPECT_NE(notANumber, notANumber);

  const std::string address = printed(static_cast<const void*>(&first));
  EXPECT_EQ(printed(ParameterGestureChange{&first, true}), "(Parameter: " + address + ", IsGestureActive: 1)");
  EXPECT_EQ(printed(ParameterValueChange{&first, -6.5}), "(Parameter: " + address + ", Value: -6.5)");
}

TEST(ConstParameterListTest, MembersAreToldApartByIdentity)
{
  const FParameter first(&trackVolume());
  const FParameter twin(&trackVolume());
  ConstParameterList list;
  EXPECT_TRUE(list.insert(first).second);
  EXPECT_FALSE(list.insert(first).second);
  EXPECT_TRUE(list.insert(twin).second);
  EXPECT_EQ(list.size(), 2u);
  EXPECT_EQ(list.count(twin), 1u);
}

TEST(FParameterTest, ANewParameterTakesItsDefinitionsIdAndDefault)
{
  const ParameterInfo& speakerOn = definition(devices::kTrackMixer, devices::mixer::kSpeakerOn);
  FParameter parameter(&speakerOn);
  EXPECT_EQ(parameter.id(), "speakerOn");
  EXPECT_EQ(parameter.manualValue(), 1.0);
  EXPECT_EQ(parameter.value(), 1.0);
  EXPECT_EQ(&parameter.parameterInfo(), &speakerOn);
  EXPECT_EQ(parameter.valueType(), ValueType::kBool);
  EXPECT_EQ(parameter.displayName(), NameWithAbbreviation("Activate Track"));
  EXPECT_EQ(parameter.toDisplayString(0.0), "off");
  EXPECT_EQ(parameter.fromString("on"), 1.0);
  EXPECT_FALSE(parameter.isGestureActive());
  EXPECT_TRUE(parameter.isAutomationEnabled());
  EXPECT_EQ(parameter.engineState(), ParameterState::notAutomated);
  EXPECT_EQ(&parameter.mappedParameter(), &parameter);

  FParameter volume(&trackVolume());
  EXPECT_EQ(volume.userToLinear(volume.maxValue()), 1.0);
  EXPECT_EQ(volume.linearToUser(0.0), volume.minValue());
  EXPECT_EQ(volume.smoothingInSeconds().count(), 0.004);

  // Moving keeps the values and the definition.
  FParameter moved(std::move(parameter));
  EXPECT_EQ(moved.id(), "speakerOn");
  EXPECT_EQ(moved.value(), 1.0);
  EXPECT_EQ(&moved.parameterInfo(), &speakerOn);
}

TEST(FParameterTest, ANullDefinitionGoesOnAsAnEmptyParameterWhenAHookReturns)
{
  RecordingRequireHook hook;
  const FParameter fromNothing(nullptr);
  flip::Default tag;
  const FParameter readWithNothing(tag, nullptr);
  EXPECT_EQ(hook.failures, (std::vector<std::string>{"pInfo", "pInfo"}));
  for (const FParameter* parameter : {&fromNothing, &readWithNothing})
  {
    EXPECT_EQ(parameter->id(), "");
    EXPECT_EQ(parameter->manualValue(), 0.0);
    EXPECT_EQ(parameter->value(), 0.0);
    EXPECT_EQ(parameter->findParameterInfo(), nullptr);
  }
}

TEST(FParameterTest, ValuesOutsideTheDefinitionAreReportedAndStoredAsGiven)
{
  struct Case
  {
    const char* name;
    const ParameterInfo& info;
    double value;
    std::vector<std::string> failures;
  };
  const Case cases[] = {
      {"volume above the range", trackVolume(), 100.0, {"value <= mMaxValue"}},
      {"volume below the range", trackVolume(), -1000.0, {"value >= mMinValue"}},
      {"volume inside", trackVolume(), -6.0, {}},
      {"bool between off and on", trackSolo(), 0.5, {"value == 0.0 || value == 1.0"}},
      {"bool on", trackSolo(), 1.0, {}},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    RecordingRequireHook hook;
    FParameter parameter(&c.info);
    parameter.setValue(c.value);
    EXPECT_EQ(hook.failures, c.failures);
    EXPECT_EQ(parameter.manualValue(), c.value);
    // The shown value waits for the change to be observed.
    EXPECT_EQ(parameter.value(), c.info.defaultValue());
  }
}

// What one flag setter call sends and notifies.
struct FlagCase
{
  const char* name;
  std::function<void(FParameter&)> set;
  std::vector<std::vector<uint8_t>> messages;
  std::vector<std::string> notifications;
};

TEST(FParameterTest, AFlagChangeSendsItsMessageThenSetsAndNotifies)
{
  const std::vector<uint8_t> gestureOn{0, 0, 0, 0, 0, 0, 0, 0, 1};
  const std::vector<uint8_t> gestureOff{0, 0, 0, 0, 0, 0, 0, 0, 0};
  const std::vector<uint8_t> automationOff{0, 0, 0, 0, 0, 0, 0, 1, 0};
  const FlagCase cases[] = {
      {"gesture on twice",
       [](FParameter& p)
       {
         p.setIsGestureActive(true);
         p.setIsGestureActive(true);
       },
       {gestureOn},
       {"gesture 0>1 after 1 message"}},
      {"gesture on and off",
       [](FParameter& p)
       {
         p.setIsGestureActive(true);
         p.setIsGestureActive(false);
       },
       {gestureOn, gestureOff},
       {"gesture 0>1 after 1 message", "gesture 1>0 after 2 message"}},
      {"automation enabled on a new parameter", [](FParameter& p) { p.setIsAutomationEnabled(true); }, {}, {}},
      {"automation disabled",
       [](FParameter& p) { p.setIsAutomationEnabled(false); },
       {automationOff},
       {"automation 1>0 after 1 message"}},
  };
  for (const FlagCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    FParameter parameter(&trackVolume());
    std::vector<std::string> notifications;
    const auto record = [&](const char* flag)
    {
      return [&, flag](const bool& previous, const bool& current)
      {
        notifications.push_back(std::string(flag) + " " + std::to_string(previous) + ">" + std::to_string(current)
                                + " after " + std::to_string(parameter.engineMessage().impl_entries().size())
                                + " message");
      };
    };
    const ScopedConnection gesture = parameter.isGestureActiveRef().connect(record("gesture"));
    const ScopedConnection automation = parameter.isAutomationEnabledRef().connect(record("automation"));
    c.set(parameter);
    std::vector<std::vector<uint8_t>> messages;
    for (const auto& entry : parameter.engineMessage().impl_entries())
      messages.push_back(entry.data);
    EXPECT_EQ(messages, c.messages);
    EXPECT_EQ(notifications, c.notifications);
  }
}

TEST(FParameterTest, TheShownValueFollowsTheManualValueWhenTheChangeIsObserved)
{
  RigDocument document(rigModel());
  auto& parameter = *document.root().mLoose.emplace(flip::KeyBlob("volume"), &trackVolume());
  document.transactionHub().commit("Add parameter");
  std::vector<std::pair<double, double>> shown;
  const ScopedConnection connection = parameter.valueRef().connect([&](const double& previous, const double& current)
                                                                   { shown.emplace_back(previous, current); });

  parameter.setValue(0.0);
  EXPECT_FALSE(parameter.manualValueRef().changed());
  EXPECT_FALSE(document.transactionHub().commit("Same volume").has_value());
  EXPECT_TRUE(shown.empty());

  parameter.setValue(-6.0);
  EXPECT_EQ(parameter.manualValue(), -6.0);
  EXPECT_EQ(parameter.value(), 0.0);
  document.transactionHub().commit("Volume");
  EXPECT_EQ(parameter.value(), -6.0);
  EXPECT_EQ(shown, (std::vector<std::pair<double, double>>{{0.0, -6.0}}));

  // The engine writes what it plays; the document does not change.
  parameter.valueRef().setValue(-3.0);
  EXPECT_EQ(parameter.value(), -3.0);
  EXPECT_EQ(parameter.manualValue(), -6.0);
  EXPECT_FALSE(document.document().has_uncommitted_changes());

  document.transactionHub().undo();
  EXPECT_EQ(parameter.value(), 0.0);
}

TEST(FParameterTest, FlagsSentInsideADocumentReachItsObserversOnce)
{
  RigDocument document(rigModel());
  auto& parameter = *document.root().mLoose.emplace(flip::KeyBlob("volume"), &trackVolume());
  document.transactionHub().commit("Add parameter");
  document.transactionHub().clearHistory();
  std::vector<std::vector<uint8_t>> seen;
  ScopedFlipObserver observer(
      parameter,
      [&](FParameter& observed)
      {
        for (const auto& entry : observed.engineMessage().impl_entries())
          seen.push_back(entry.data);
      },
      ScopedFlipObserver::kCallOnChange);
  parameter.setIsGestureActive(true);
  parameter.setIsGestureActive(true);
  document.transactionHub().commitNonUndoableChanges("Touch");
  EXPECT_EQ(seen, (std::vector<std::vector<uint8_t>>{{0, 0, 0, 0, 0, 0, 0, 0, 1}}));
  EXPECT_TRUE(parameter.isGestureActive());
  EXPECT_TRUE(parameter.engineMessage().impl_entries().empty());
  EXPECT_FALSE(document.transactionHub().canUndo());
}

TEST(FParameterTest, AParameterWithoutDefinitionAsksItsProviderOnce)
{
  RigDocument document(rigModel());
  auto& provider = dynamic_cast<CountingProvider&>(*document.root().mParts.emplace<CountingProvider>());
  flip::Default tag;
  auto& parameter = *provider.mParameters.emplace(flip::KeyBlob("pan"), tag);
  memberNamed<flip::String>(parameter, "mId") = "pan";
  EXPECT_EQ(&parameter.parameterInfo(), &definition(devices::kTrackMixer, devices::mixer::kPan));
  EXPECT_EQ(parameter.displayName(), NameWithAbbreviation("Track Panning"));
  EXPECT_EQ(parameter.minValue(), -50.0);
  EXPECT_EQ(provider.asks, 1);
  document.transactionHub().commit("Add pan");
  EXPECT_EQ(provider.asks, 1);
}

// A validation of the rig's pending change: the broken rule, or empty. The
// document is left as it was.
std::string refusal(RigDocument& document)
{
  FDocumentValidator validator;
  try
  {
    validator.validate(document.root());
  }
  catch (const ValidationException& e)
  {
    const std::string text = e.what();
    return text.substr(0, text.find(" in: "));
  }
  return "";
}

TEST(FParameterTest, ValidationRefusesValuesAndIdsThatDoNotFitTheDefinition)
{
  struct Case
  {
    const char* name;
    std::function<void(parameter_test::Rig&)> change;
    std::string refusal;
  };
  flip::Default tag;
  const Case cases[] = {
      {"a manual value above the range",
       [](parameter_test::Rig& rig)
       { memberNamed<flip::Float>(*rig.mLoose.emplace(flip::KeyBlob("v"), &trackVolume()), "mManualValue") = 50.0; },
       "value <= mMaxValue"},
      {"a bool value between off and on",
       [](parameter_test::Rig& rig)
       { memberNamed<flip::Float>(*rig.mLoose.emplace(flip::KeyBlob("s"), &trackSolo()), "mManualValue") = 0.5; },
       "value == 0.0 || value == 1.0"},
      {"an id other than the definition's",
       [](parameter_test::Rig& rig)
       { memberNamed<flip::String>(*rig.mLoose.emplace(flip::KeyBlob("v"), &trackVolume()), "mId") = "pan"; },
       "id() == info->id()"},
      {"a parameter nothing defines",
       [&](parameter_test::Rig& rig)
       { memberNamed<flip::String>(*rig.mLoose.emplace(flip::KeyBlob("x"), tag), "mId") = "x"; },
       "No definition for parameter \"x\""},
      {"a provider that does not know the id",
       [&](parameter_test::Rig& rig)
       {
         auto& provider = dynamic_cast<CountingProvider&>(*rig.mParts.emplace<CountingProvider>());
         memberNamed<flip::String>(*provider.mParameters.emplace(flip::KeyBlob("x"), tag), "mId") = "bogus";
       },
       "No definition for parameter \"bogus\""},
      {"a preset value where none is read",
       [](parameter_test::Rig& rig)
       { memberNamed<flip::Float>(*rig.mLoose.emplace(flip::KeyBlob("v"), &trackVolume()), "mPresetValue") = 50.0; },
       ""},
      {"a preset value above the range",
       [](parameter_test::Rig& rig)
       {
         const auto& info = definition(devices::kAudioRackChainMixer, devices::mixer::kVolume);
         memberNamed<flip::Float>(*rig.mLoose.emplace(flip::KeyBlob("v"), &info), "mPresetValue") = 50.0;
       },
       "value <= mMaxValue"},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    RigDocument document(rigModel());
    c.change(document.root());
    EXPECT_EQ(refusal(document), c.refusal);
    if (c.refusal.empty())
    {
      document.transactionHub().commit("Accepted");
      continue;
    }
    // The document refuses the change and keeps nothing of it.
    EXPECT_THROW(document.document().commit(), std::runtime_error);
    EXPECT_EQ(parameter_test::presentCount(document.root().mLoose), 0u);
    EXPECT_EQ(parameter_test::presentCount(document.root().mParts), 0u);
  }
}

TEST(FParameterTest, AnExistingParameterIsCheckedOnlyWhenItsValuesChange)
{
  RigDocument document(rigModel());
  auto& parameter = *document.root().mLoose.emplace(flip::KeyBlob("volume"), &trackVolume());
  document.transactionHub().commit("Add parameter");
  parameter.setIsAutomationEnabled(false);
  EXPECT_EQ(refusal(document), "");
  document.transactionHub().commitNonUndoableChanges("Automation off");

  memberNamed<flip::Float>(parameter, "mManualValue") = 50.0;
  EXPECT_EQ(refusal(document), "value <= mMaxValue");
  document.document().revert();
  EXPECT_EQ(parameter.manualValue(), 0.0);
}

using FParameterDeathTest = ::testing::Test;

TEST(FParameterDeathTest, MissingDefinitionsAndPresetsWhereNoneIsAllowedStop)
{
  VANTREL_EXPECT_ASSERTION_DEATH(FParameter parameter(nullptr), "Model requirement violation: pInfo");
  VANTREL_EXPECT_ASSERTION_DEATH(
      {
        flip::Default tag;
        FParameter parameter(tag);
        static_cast<void>(parameter.parameterInfo());
      },
      "'false'.*Ancestor");
  VANTREL_EXPECT_ASSERTION_DEATH(
      {
        RigDocument document(rigModel());
        auto& provider = dynamic_cast<CountingProvider&>(*document.root().mParts.emplace<CountingProvider>());
        flip::Default tag;
        auto& parameter = *provider.mParameters.emplace(flip::KeyBlob("x"), tag);
        static_cast<void>(parameter.parameterInfo());
      },
      "'mpParameterInfo'");
  VANTREL_EXPECT_ASSERTION_DEATH(static_cast<void>(FParameter(&trackVolume()).presetValue()),
                                 "'canHavePresetValue\\(\\)'");
  VANTREL_EXPECT_ASSERTION_DEATH(FParameter(&trackVolume()).setPresetValue(0.0), "'canHavePresetValue\\(\\)'");
}

TEST(FParameterTest, RackChainMixerParametersKeepAPresetValue)
{
  FParameter volume(&definition(devices::kAudioRackChainMixer, devices::mixer::kVolume));
  EXPECT_EQ(volume.presetValue(), 0.0);
  volume.setPresetValue(-12.0);
  EXPECT_EQ(volume.presetValue(), -12.0);
  EXPECT_EQ(volume.manualValue(), 0.0);
}

} // namespace
} // namespace vantrel::flip_model
