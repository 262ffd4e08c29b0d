// The definitions of the device kinds built from device models.

#include "vantrel/device_definitions/DeviceDefinitionModel.h"
#include "vantrel/devices/DeviceClassIds.h"
#include "vantrel/devices/auto_filter2/AutoFilter2Model.h"
#include "vantrel/devices/auto_pan2/AutoPan2Model.h"
#include "vantrel/devices/fake/AudioEffectModel.h"
#include "vantrel/devices/fake/InstrumentModel.h"

namespace vantrel::device_definitions
{

using flip_model::FSignalType;

namespace detail
{
flip_model::NameWithAbbreviation makeNameWithAbbreviation(std::string name, std::string shortName)
{
  if (name == shortName)
    return flip_model::NameWithAbbreviation(std::move(name));
  return flip_model::NameWithAbbreviation(std::move(name), std::move(shortName));
}
} // namespace detail

namespace
{
template <typename Model>
DeviceDefinition makeModelDefinition(const char* classId, std::string displayName, FSignalType inputType,
                                     FSignalType outputType, std::vector<CustomDeviceComponentType> components)
{
  return DeviceDefinition(classId, std::move(displayName), inputType, outputType,
                          DeviceDefinitionModel<Model>().makeParameterDefinitions(), std::move(components));
}
} // namespace

DeviceDefinition makeDeviceDefinitionForAutoFilter()
{
  return makeModelDefinition<devices::auto_filter2::model::AutoFilter2>(
      devices::kAutoFilter, "Auto Filter", FSignalType::kAudio, FSignalType::kAudio,
      {CustomDeviceComponentType::kAutoFilterData});
}

DeviceDefinition makeDeviceDefinitionForAutoPan()
{
  return makeModelDefinition<devices::auto_pan2::model::AutoPan2>(devices::kAutoPan, "Auto Pan-Tremolo",
                                                                  FSignalType::kAudio, FSignalType::kAudio, {});
}

DeviceDefinition makeDeviceDefinitionForFakeAudioEffect()
{
  return makeModelDefinition<devices::fake::model::AudioEffect>(devices::kFakeAudioEffect, "Fake Audio Effect",
                                                                FSignalType::kAudio, FSignalType::kAudio,
                                                                {CustomDeviceComponentType::kFakeAudioEffectData});
}

DeviceDefinition makeDeviceDefinitionForFakeInstrument()
{
  return makeModelDefinition<devices::fake::model::Instrument>(devices::kFakeInstrument, "Fake Instrument",
                                                               FSignalType::kMidi, FSignalType::kAudio,
                                                               {CustomDeviceComponentType::kFakeInstrumentData});
}

} // namespace vantrel::device_definitions
