// The speaker enhancer's definition, built from its device model.

#include "vantrel/device_definitions/DeviceDefinitionModel.h"
#include "vantrel/devices/DeviceClassIds.h"
#include "vantrel/devices/tobrel_speaker_enhancer/TobrelSpeakerEnhancerModel.h"

namespace vantrel::device_definitions
{

DeviceDefinition makeDeviceDefinitionForTobrelSpeakerEnhancer()
{
  using flip_model::FSignalType;
  using Model = devices::tobrel_speaker_enhancer::model::TobrelSpeakerEnhancer;
  return DeviceDefinition(devices::kTobrelSpeakerEnhancer, "TobrelSpeakerEnhancer", FSignalType::kAudio,
                          FSignalType::kAudio, DeviceDefinitionModel<Model>().makeParameterDefinitions(), {});
}

} // namespace vantrel::device_definitions
