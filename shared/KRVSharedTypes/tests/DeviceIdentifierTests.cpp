#include "KRVSharedTypesTestHelpers.h"
#include "vantrel/app/DeviceIdentifier.h"

using namespace vantrel::app;

TEST(DeviceIdentifier, DeviceIdTextsAndKinds)
{
  struct Case
  {
    DeviceIdentifier device;
    QString rawValue;
    bool drum;
    bool sampler;
  };
  const Case cases[] = {
      {DeviceIdentifier::drumRack, "drumRack", true, true},
      {DeviceIdentifier::drumCell, "drumCell", false, false},
      {DeviceIdentifier::morvix, "morvix", false, false},
      {DeviceIdentifier::wavetable, "wavetable", false, false},
      {DeviceIdentifier::melodicSampler, "melodicSampler", false, true},
      {DeviceIdentifier::instrumentRack, "instrumentRack", false, false},
      {DeviceIdentifier::audioEffectRack, "audioEffectRack", false, false},
      {DeviceIdentifier::autopan, "autoPan", false, false},
      {DeviceIdentifier::limiter, "limiter", false, false},
      {DeviceIdentifier::delay, "delay", false, false},
      {DeviceIdentifier::autoFilter, "autoFilter", false, false},
      {DeviceIdentifier::channelEq, "channelEq", false, false},
      {DeviceIdentifier::reverb, "reverb", false, false},
      {DeviceIdentifier::brakel, "brakel", false, false},
      {DeviceIdentifier::chorusEnsemble, "chorus", false, false},
      {DeviceIdentifier::phaserFlanger, "phaser", false, false},
      {DeviceIdentifier::saturator, "saturator", false, false},
      {DeviceIdentifier::empty, "", false, false},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.rawValue.toStdString());
    EXPECT_EQ(rawValue(c.device), c.rawValue);
    EXPECT_EQ(fromRawValue<DeviceIdentifier>(c.rawValue), c.device);
    EXPECT_EQ(isDrum(c.device), c.drum);
    EXPECT_EQ(isMelodic(c.device), !c.drum);
    EXPECT_EQ(isSampler(c.device), c.sampler);
  }
}

TEST(DeviceIdentifier, OnlyTheExactDeviceIdNamesADevice)
{
  for (const QString text : {"autopan", "chorusEnsemble", "phaserFlanger", "DrumRack", " ", "Morvix"})
  {
    SCOPED_TRACE(text.toStdString());
    EXPECT_EQ(fromRawValue<DeviceIdentifier>(text), std::nullopt);
  }
}
