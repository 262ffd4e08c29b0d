#include "vantrel/device_definitions/DeviceDefinition.h"
#include "vantrel/device_definitions/DeviceKitConverters.h"
#include "vantrel/device_definitions/StockParameters.h"
#include "vantrel/devices/DeviceClassIds.h"

namespace vantrel::device_definitions
{

using devicekit::conversion::FloatStringConverter;
using devicekit::conversion::LinearConverter;
using flip_model::FSignalType;

namespace
{
constexpr int kMacroCount = 8;
constexpr float kMacroMaximum = 127.0f;

DeviceDefinition makeRackDefinition(std::string classId, std::string displayName, FSignalType inputType,
                                    FSignalType outputType, CustomDeviceComponentType chainsType)
{
  return DeviceDefinition(std::move(classId), std::move(displayName), inputType, outputType,
                          makeRackParameterDefinitions(), makeRackComponentDefinitions(chainsType));
}
} // namespace

std::vector<ParameterInfo> makeCommonParameterDefinitions()
{
  std::vector<ParameterInfo> definitions;
  definitions.push_back(boolParameter(devices::common::kEnabled, "Device Activator", CanBeAutomated::kYes, true));
  return definitions;
}

std::vector<ParameterInfo> makeRackParameterDefinitions()
{
  // Shared by the macros of every rack.
  static const DeviceKitStringConverter<FloatStringConverter> stringConverter(
      "", 0.0f, kMacroMaximum, 1.0f, devicekit::FloatDisplayWidthMode::DecimalPlaces, 2);
  static const DeviceKitValueConverter<LinearConverter<float>> valueConverter(0.0f, kMacroMaximum);

  std::vector<ParameterInfo> definitions = makeCommonParameterDefinitions();
  definitions.reserve(definitions.size() + kMacroCount);
  for (int i = 0; i < kMacroCount; ++i)
    definitions.emplace_back(devices::racks::macroParameterId(i), flip_model::ValueType::kFloat,
                             "Macro " + std::to_string(i + 1), ShouldBeSerialized::kYes, CanBeAutomated::kYes, 0.0,
                             kMacroMaximum, 0.0, stringConverter, valueConverter);
  return definitions;
}

std::vector<CustomDeviceComponentType> makeRackComponentDefinitions(CustomDeviceComponentType chainsType)
{
  return {chainsType, CustomDeviceComponentType::kRackParameters, CustomDeviceComponentType::kLockedRackData};
}

DeviceDefinition makeDeviceDefinitionForAudioEffectRack()
{
  return makeRackDefinition(devices::kAudioEffectRack, "Audio Effect Rack", FSignalType::kAudio, FSignalType::kAudio,
                            CustomDeviceComponentType::kAudioRackChains);
}

DeviceDefinition makeDeviceDefinitionForDrumRack()
{
  return makeRackDefinition(devices::kDrumRack, "Drum Rack", FSignalType::kMidi, FSignalType::kAudio,
                            CustomDeviceComponentType::kDrumRackChains);
}

DeviceDefinition makeDeviceDefinitionForInstrumentRack()
{
  return makeRackDefinition(devices::kInstrumentRack, "Instrument Rack", FSignalType::kMidi, FSignalType::kAudio,
                            CustomDeviceComponentType::kInstrumentRackChains);
}

DeviceDefinition makeDeviceDefinitionForMidiEffectRack()
{
  return makeRackDefinition(devices::kMidiEffectRack, "MIDI Effect Rack", FSignalType::kMidi, FSignalType::kMidi,
                            CustomDeviceComponentType::kMidiRackChains);
}

} // namespace vantrel::device_definitions
