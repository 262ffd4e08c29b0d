#pragma once

// The device kit's single-precision converters behind the parameter record's
// converter interfaces, and the volume converters of the fader curves. Each is
// an immutable value; the makers of parameter records keep one process-wide
// instance per kind, since records compare converters by identity.

#include "vantrel/device_definitions/ParameterInfo.h"
#include "vantrel/devicekit/conversion/StringConverters.h"
#include "vantrel/devicekit/conversion/ValueConverters.h"
#include "vantrel/dsp/legacy/VolumeCurve.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>
#include <utility>

namespace vantrel::device_definitions
{

namespace detail
{
// The value type a device-kit string converter shows: its declared
// `DisplayValue`, else by its kind.
template <typename T>
struct DeviceKitDisplayTypeOf
{
  using type = std::conditional_t<
      std::is_same_v<T, devicekit::conversion::BoolStringConverter>, bool,
      std::conditional_t<std::is_base_of_v<devicekit::conversion::IntStringConverter, T>, int, float>>;
};
template <typename T>
  requires requires { typename T::DisplayValue; }
struct DeviceKitDisplayTypeOf<T>
{
  using type = typename T::DisplayValue;
};
template <typename T>
using DeviceKitDisplayType = typename DeviceKitDisplayTypeOf<T>::type;
} // namespace detail

template <typename T>
class DeviceKitStringConverter : public IStringConverter
{
public:
  template <typename... Args>
  explicit DeviceKitStringConverter(Args&&... args) : mConverter(std::forward<Args>(args)...)
  {
  }

  std::string toDisplayString(double value) const override
  {
    return std::string(mConverter.toDisplayString(toDisplayType(value)));
  }

  // The converter's short form where it has one.
  std::string toShortDisplayString(double value) const override
  {
    if constexpr (requires { mConverter.toShortDisplayString(toDisplayType(value)); })
      return std::string(mConverter.toShortDisplayString(toDisplayType(value)));
    else
      return toDisplayString(value);
  }

  // Nothing for a converter that reads no text.
  std::optional<double> fromString(const std::string& text) const override
  {
    if constexpr (requires { mConverter.fromString(text); })
    {
      const auto parsed = mConverter.fromString(text);
      if (!parsed)
        return std::nullopt;
      return static_cast<double>(*parsed);
    }
    else
    {
      return std::nullopt;
    }
  }

  const T& converter() const { return mConverter; }

private:
  using DisplayType = detail::DeviceKitDisplayType<T>;

  static DisplayType toDisplayType(double value)
  {
    if constexpr (std::is_same_v<DisplayType, bool>)
      return value != 0.0;
    else if constexpr (std::is_same_v<DisplayType, int>)
    {
      // Whole numbers drop the fraction; a stored value beyond int (or not a
      // number) shows as the nearest end rather than converting undefined.
      if (std::isnan(value))
        return 0;
      return static_cast<int>(std::clamp(value, static_cast<double>(std::numeric_limits<int>::min()),
                                         static_cast<double>(std::numeric_limits<int>::max())));
    }
    else
      return static_cast<DisplayType>(value);
  }

  T mConverter;
};

// T maps single-precision values; the adapter narrows and widens around it.
template <typename T>
class DeviceKitValueConverter : public IValueConverter
{
public:
  template <typename... Args>
  explicit DeviceKitValueConverter(Args&&... args) : mConverter(std::forward<Args>(args)...)
  {
  }

  double userToLinear(double userValue) const override
  {
    return static_cast<double>(mConverter.userToLinear(static_cast<float>(userValue)));
  }

  double linearToUser(double linearValue) const override
  {
    return static_cast<double>(mConverter.linearToUser(static_cast<float>(linearValue)));
  }

  const T& converter() const { return mConverter; }

private:
  T mConverter;
};

// Gains in dB over a curve's range: "-inf dB" at its floor.
template <dsp::legacy::VolumeCurveId Id>
class VolumeStringConverter : public DeviceKitStringConverter<devicekit::conversion::DbStringConverter>
{
public:
  VolumeStringConverter() : VolumeStringConverter(dsp::legacy::VolumeCurve(Id)) {}

private:
  explicit VolumeStringConverter(const dsp::legacy::VolumeCurve& curve)
      : DeviceKitStringConverter(curve.minDb(), curve.maxDb(), 1.0f, devicekit::FloatDisplayWidthMode::DecimalPlaces,
                                 1, curve.minDb())
  {
  }
};

// Gains in dB to fader positions along the curve.
template <dsp::legacy::VolumeCurveId Id>
class VolumeValueConverter : public IValueConverter
{
public:
  double userToLinear(double userValue) const override
  {
    return static_cast<double>(mCurve.dbToLinear(static_cast<float>(userValue)));
  }

  double linearToUser(double linearValue) const override
  {
    return static_cast<double>(mCurve.linearToDb(static_cast<float>(linearValue)));
  }

private:
  dsp::legacy::VolumeCurve mCurve{Id};
};

} // namespace vantrel::device_definitions
