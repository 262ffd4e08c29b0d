#pragma once

// Property descriptions of device-kit parameters. A device declares each
// parameter as a type deriving from one of these templates; the description is
// the type's default-constructed object, whose constructor sets the fields it
// wants and inherits the defaults below for the rest.

#include "vantrel/device_definitions/ShouldBeSerialized.h"
#include "vantrel/devicekit/FloatDisplayWidthMode.h"

#include <optional>
#include <string>

namespace vantrel::devicekit
{

// T is the property's value type.
template <typename T>
struct BaseProperty
{
  using ValueType = T;
};

template <typename T>
struct NamedProperty : BaseProperty<T>
{
  // Empty: derived from the class name.
  std::string name;
  std::string shortName;
};

template <typename T>
struct BaseUserValueProperty : NamedProperty<T>
{
  T value{}; // the default value
  device_definitions::ShouldBeSerialized shouldBeSerialized = device_definitions::ShouldBeSerialized::kYes;
};

// A parameter with a range and display fields; one that stops here is set as a
// value by the host and not automated.
template <typename T, typename Enable = void>
struct UserValueProperty;

template <>
struct UserValueProperty<float> : BaseUserValueProperty<float>
{
  std::string unit;
  float min = 0.0f;
  float max = 1.0f;
  // Carried along for the value converters; the kit does not interpret them.
  std::optional<float> auxiliary1;
  std::optional<float> auxiliary2;
  float displayScale = 1.0f; // the number shown is value * displayScale
  float exponent = 1.0f;     // curve between value and linear value
  std::int32_t digits = 2;   // decimal places or significant digits, by widthMode
  FloatDisplayWidthMode widthMode = FloatDisplayWidthMode::DecimalPlaces;
};

template <>
struct UserValueProperty<int> : BaseUserValueProperty<int>
{
  std::string unit;
  std::int32_t min = 0;
  std::int32_t max = 0;
};

template <>
struct UserValueProperty<bool> : BaseUserValueProperty<bool>
{
  std::string offText = "Off";
  std::string onText = "On";
};

} // namespace vantrel::devicekit
