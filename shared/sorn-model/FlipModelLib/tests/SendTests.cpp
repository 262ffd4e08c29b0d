// Sends of mixer devices: the amount's definition per device class, reading
// sends from the binary form, and undo of their changes.

#include "ParameterTestModel.h"
#include "vantrel/devices/DeviceClassIds.h"
#include "vantrel/flip_model/FSend.h"
#include "vantrel/flip_model/FSends.h"

#include <gtest/gtest.h>

namespace vantrel::flip_model
{
namespace
{

using device_definitions::ParameterInfo;
using parameter_test::addDevice;
using parameter_test::addPart;
using parameter_test::RigDocument;
using parameter_test::rigModel;

// A sends part holding one new send, added to the device.
FSend& addSend(FDevice& device)
{
  auto& sends = addPart<FSends>(device);
  return *sends.sends().emplace(sends.sends().end(), device.classId());
}

TEST(SendTest, ANewSendIsOnAtTheMinimumOfItsDefinition)
{
  FSend send(devices::kTrackMixer);
  EXPECT_TRUE(send.isEnabled());
  const ParameterInfo& info = send.amount().parameterInfo();
  EXPECT_EQ(send.amount().id(), "amount");
  EXPECT_EQ(send.amount().manualValue(), -70.0);
  EXPECT_EQ(send.amount().value(), -70.0);
  EXPECT_EQ(info.minValue(), -70.0);
  EXPECT_EQ(info.maxValue(), 0.0);
  EXPECT_EQ(info.defaultValue(), -70.0);
  EXPECT_EQ(info.valueType(), ValueType::kFloat);
  EXPECT_TRUE(info.canBeAutomated());
  EXPECT_TRUE(info.shouldBeSerialized());
  EXPECT_EQ(info.smoothingInSeconds(), device_definitions::Seconds(0.004));
  EXPECT_EQ(info.displayName(), NameWithAbbreviation("Send Amount"));
  EXPECT_EQ(info.deviceClassId(), devices::kTrackMixer);
}

TEST(SendTest, TheDefinitionIsOneObjectPerDeviceClass)
{
  const FSend first(devices::kTrackMixer);
  const FSend second(devices::kTrackMixer);
  const FSend chain(devices::kAudioRackChainMixer);
  const ParameterInfo& track = first.amount().parameterInfo();
  EXPECT_EQ(&track, &second.amount().parameterInfo());
  EXPECT_EQ(&track, sendAmountParameterDefinition(devices::kTrackMixer));

  const ParameterInfo& other = chain.amount().parameterInfo();
  EXPECT_NE(&track, &other);
  EXPECT_EQ(other.deviceClassId(), devices::kAudioRackChainMixer);
  EXPECT_EQ(other.id(), track.id());
  EXPECT_EQ(other.minValue(), track.minValue());
  EXPECT_EQ(other.maxValue(), track.maxValue());
  EXPECT_EQ(other.defaultValue(), track.defaultValue());
  EXPECT_EQ(other.displayName(), track.displayName());
  EXPECT_EQ(other.toDisplayString(-6.0), track.toDisplayString(-6.0));
}

TEST(SendTest, ASendReadFromTheBinaryFormTakesTheDefinitionOfItsDevice)
{
  RigDocument source(rigModel());
  FSend& track = addSend(addDevice(source.root(), devices::kTrackMixer));
  track.amount().setValue(-12.0);
  track.setIsEnabled(false);
  addSend(addDevice(source.root(), devices::kAudioRackChainMixer)).amount().setValue(-3.0);
  ASSERT_TRUE(source.transactionHub().commit("Add sends").has_value());

  RigDocument target(rigModel());
  target.document().read(flip_model_test::fromBinary(flip_model_test::toBinary(source.document().write())));
  target.transactionHub().commitWithoutUndoStep();

  const auto devices = parameter_test::devices(target.root());
  ASSERT_EQ(devices.size(), 2u);
  const FSend& readTrack = *devices[0]->component<FSends>().sends().begin();
  EXPECT_FALSE(readTrack.isEnabled());
  EXPECT_EQ(readTrack.amount().manualValue(), -12.0);
  EXPECT_EQ(&readTrack.amount().parameterInfo(), &track.amount().parameterInfo());
  const FSend& readChain = *devices[1]->component<FSends>().sends().begin();
  EXPECT_EQ(readChain.amount().manualValue(), -3.0);
  EXPECT_EQ(&readChain.amount().parameterInfo(), sendAmountParameterDefinition(devices::kAudioRackChainMixer));
}

TEST(SendTest, ASendOutsideADeviceKnowsNoDefinitionWhenAsked)
{
  flip::Default tag;
  FSend loose(tag);
  EXPECT_EQ(loose.findParameterInfo(loose.amount()), nullptr);
  EXPECT_EQ(loose.amount().findParameterInfo(), nullptr);
}

TEST(SendTest, FlagAndAmountChangesAreUndoable)
{
  RigDocument document(rigModel());
  FSend& send = addSend(addDevice(document.root(), devices::kTrackMixer));
  TransactionHub& hub = document.transactionHub();
  hub.commit("Add send");
  hub.clearHistory();

  send.setIsEnabled(false);
  send.amount().setValue(-20.0);
  ASSERT_TRUE(hub.commit("Change send").has_value());
  ASSERT_TRUE(hub.undo());
  EXPECT_TRUE(send.isEnabled());
  EXPECT_EQ(send.amount().manualValue(), -70.0);
  ASSERT_TRUE(hub.redo());
  EXPECT_FALSE(send.isEnabled());
  EXPECT_EQ(send.amount().manualValue(), -20.0);
}

} // namespace
} // namespace vantrel::flip_model
