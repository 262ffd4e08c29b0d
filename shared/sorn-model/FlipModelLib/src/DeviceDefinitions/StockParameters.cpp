#include "vantrel/device_definitions/StockParameters.h"

#include "vantrel/device_definitions/DeviceKitConverters.h"

namespace vantrel::device_definitions
{

using namespace std::chrono_literals;
using devicekit::conversion::BoolStringConverter;
using devicekit::conversion::FloatStringConverter;
using devicekit::conversion::LinearConverter;
using devicekit::conversion::PanStringConverter;
using flip_model::ValueType;

namespace
{
constexpr Seconds kStockSmoothing = 0.004s;
} // namespace

template <dsp::legacy::VolumeCurveId Id>
ParameterInfo volumeCurveParameter(std::string id, flip_model::NameWithAbbreviation name,
                                   CanBeAutomated canBeAutomated, double defaultDb)
{
  static const VolumeStringConverter<Id> stringConverter;
  static const VolumeValueConverter<Id> valueConverter;
  const dsp::legacy::VolumeCurve curve(Id);
  ParameterInfo info(std::move(id), ValueType::kFloat, std::move(name), ShouldBeSerialized::kYes, canBeAutomated,
                     curve.minDb(), curve.maxDb(), defaultDb, stringConverter, valueConverter);
  return info.withSmoothing(kStockSmoothing);
}

template ParameterInfo volumeCurveParameter<dsp::legacy::VolumeCurveId::Curve0>(
    std::string, flip_model::NameWithAbbreviation, CanBeAutomated, double);
template ParameterInfo volumeCurveParameter<dsp::legacy::VolumeCurveId::Curve1>(
    std::string, flip_model::NameWithAbbreviation, CanBeAutomated, double);
template ParameterInfo volumeCurveParameter<dsp::legacy::VolumeCurveId::Curve3>(
    std::string, flip_model::NameWithAbbreviation, CanBeAutomated, double);

ParameterInfo boolParameter(std::string id, flip_model::NameWithAbbreviation name, CanBeAutomated canBeAutomated,
                            bool defaultValue)
{
  static const DeviceKitStringConverter<BoolStringConverter> stringConverter("off", "on");
  static const DeviceKitValueConverter<LinearConverter<bool>> valueConverter;
  return ParameterInfo(std::move(id), ValueType::kBool, std::move(name), ShouldBeSerialized::kYes, canBeAutomated,
                       0.0, 1.0, defaultValue ? 1.0 : 0.0, stringConverter, valueConverter);
}

ParameterInfo panParameter(std::string id, flip_model::NameWithAbbreviation name, CanBeAutomated canBeAutomated,
                           double defaultValue)
{
  static const DeviceKitStringConverter<PanStringConverter> stringConverter(-50.0f, 50.0f);
  static const DeviceKitValueConverter<LinearConverter<float>> valueConverter(-50.0f, 100.0f);
  ParameterInfo info(std::move(id), ValueType::kFloat, std::move(name), ShouldBeSerialized::kYes, canBeAutomated,
                     -50.0, 50.0, defaultValue, stringConverter, valueConverter);
  return info.withSmoothing(kStockSmoothing);
}

ParameterInfo tempoParameter(std::string id, flip_model::NameWithAbbreviation name, CanBeAutomated canBeAutomated)
{
  static const DeviceKitStringConverter<FloatStringConverter> stringConverter(
      "BPM", 20.0f, 999.0f, 1.0f, devicekit::FloatDisplayWidthMode::DecimalPlaces, 0);
  static const DeviceKitValueConverter<LinearConverter<float>> valueConverter(20.0f, 979.0f);
  return ParameterInfo(std::move(id), ValueType::kFloat, std::move(name), ShouldBeSerialized::kYes, canBeAutomated,
                       20.0, 999.0, 120.0, stringConverter, valueConverter);
}

} // namespace vantrel::device_definitions
