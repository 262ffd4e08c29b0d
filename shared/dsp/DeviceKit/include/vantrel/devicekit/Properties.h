#pragma once

// Property descriptions of device-kit parameters and the groups of a device
// model. A device declares its model once, as a tree of types: a group derives
// from `PropertyGroup` and lists its children, in order, as `Children`; a leaf
// derives from one of the property templates below. A leaf's description is
// its default-constructed object, whose constructor sets the fields it wants
// and inherits the defaults below for the rest. The same tree is wrapped in
// different node templates (`WrappedModel`) to make the parameter definitions,
// the host's parameter state and the device's realtime view.
//
// A leaf may name its converters, which otherwise follow its value type:
//   using StringConverter = conversion::FrequencyStringConverter;
//   using ValueConverter = conversion::Log2Converter;

#include "vantrel/blocks/TickerSwitcher.h"
#include "vantrel/device_definitions/CanBeAutomated.h"
#include "vantrel/device_definitions/ShouldBeSerialized.h"
#include "vantrel/devicekit/FloatDisplayWidthMode.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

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

// The number of enumerators of E, 0 .. N - 1: the declaration beside the
// enumeration that effect blocks read as well (`blocks::kFlagValueCount`).
template <typename E>
inline constexpr std::size_t kEnumeratorCount = blocks::kFlagValueCount<E>;

// An enumeration: item names (one per enumerator), and display and short
// display texts that override them where present.
template <typename E>
struct UserValueProperty<E, std::enable_if_t<std::is_enum_v<E>>> : BaseUserValueProperty<E>
{
  std::map<E, std::string> valueNames;
  std::map<E, std::string> displayNames;
  std::map<E, std::string> shortNames;
};

template <typename T>
struct BaseAutomatableProperty : UserValueProperty<T>
{
  // Handed to the parameter definition in seconds.
  float smoothingMs = std::is_same_v<T, float> ? 20.0f : 0.0f;
};

// A parameter the host automates with ramps rendered sample by sample.
template <typename T>
struct AutomatableProperty : BaseAutomatableProperty<T>
{
};

// A plain value handed to the device that is no parameter: no name, no range,
// no parameter definition; it gets an id only.
template <typename T>
struct ValueProperty : BaseProperty<T>
{
};

// Switched on by the host while a visualiser of the device is open.
struct VisualizationOnProperty : ValueProperty<bool>
{
};

// A second base of a property that the device's modulation sources act on.
struct ModulationTarget
{
  struct SourceAndAmount
  {
    std::int32_t source = 0;
    float amount = 0.0f;

    friend bool operator==(const SourceAndAmount&, const SourceAndAmount&) = default;
  };

  // The default amount per modulation source.
  std::vector<SourceAndAmount> defaultAmounts;
};

// A modulation destination without a user value of its own; no parameter.
struct ValuelessModulationTarget : NamedProperty<void>, ModulationTarget
{
};

// The children of a group, in declaration order, which is the order of every walk.
template <typename... Children>
struct Properties
{
};

// How a group names its leaves. Unset name: the group's class name in title
// case; unset short name: the name. An empty text counts as set. With a join
// flag the group's text follows the one its parent hands down, joined by a
// blank; without, the parent's text is not used.
struct GroupNaming
{
  std::optional<std::string_view> name = std::nullopt;
  std::optional<std::string_view> shortName = std::nullopt;
  bool joinName = false;
  bool joinShortName = false;
};

// Base of every group and of a model's root; itself no parameter.
struct PropertyGroup
{
  static constexpr GroupNaming kNaming{};
  using Children = Properties<>;
};

template <typename T>
inline constexpr bool kIsGroup = std::is_base_of_v<PropertyGroup, T>;

template <typename T>
inline constexpr bool kIsModulationTarget = std::is_base_of_v<ModulationTarget, T>;

namespace detail
{
template <typename T>
struct PropertyValueType
{
  using type = void;
};
template <typename T>
  requires requires { typename T::ValueType; }
struct PropertyValueType<T>
{
  using type = typename T::ValueType;
};
} // namespace detail

// Whether a leaf becomes a parameter: a named user value of float, int, bool
// or an enumeration. Value properties and valueless modulation targets do not.
template <typename T>
inline constexpr bool kIsParameter =
    !kIsGroup<T> && std::is_base_of_v<UserValueProperty<typename detail::PropertyValueType<T>::type>, T>;

template <typename T>
inline constexpr device_definitions::CanBeAutomated kCanBeAutomated =
    std::is_base_of_v<AutomatableProperty<typename detail::PropertyValueType<T>::type>, T>
        ? device_definitions::CanBeAutomated::kYes
        : device_definitions::CanBeAutomated::kNo;

} // namespace vantrel::devicekit
