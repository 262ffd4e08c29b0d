#pragma once

// Parameter definitions built from a device model (see devicekit/Properties.h):
// `DeviceDefinitionModel<Model>::makeParameterDefinitions()` gives "Enabled"
// followed by one definition per parameter leaf, in declaration order, depth
// first. Ids come from `PropertyIdModel`, names from `PropertyNameModel`; each
// leaf's kind model (float, int, bool or enumeration) reads the leaf's
// default-constructed description.
//
// Each leaf type keeps one string converter and one value converter, made on
// its first definition (thread-safe one-time initialisation) and kept until
// the process ends; every definition of that leaf type, in any device, points
// at the same two. Definition time only: everything here allocates.

#include "vantrel/debugging/Assert.h"
#include "vantrel/device_definitions/DeviceDefinition.h"
#include "vantrel/device_definitions/DeviceKitConverters.h"
#include "vantrel/device_definitions/ParameterInfo.h"
#include "vantrel/devicekit/Properties.h"
#include "vantrel/devicekit/PropertyIdModel.h"
#include "vantrel/devicekit/PropertyNameModel.h"
#include "vantrel/devicekit/WrappedModel.h"
#include "vantrel/devicekit/conversion/LeafConverters.h"

#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace vantrel::device_definitions
{

namespace detail
{
// The name alone when both are equal, else the name with the short name as abbreviation.
flip_model::NameWithAbbreviation makeNameWithAbbreviation(std::string name, std::string shortName);

template <typename P>
using LeafNames = devicekit::detail::PropertyNameImpl<P>;

template <typename P>
DeviceKitStringConverter<devicekit::conversion::StringConverterOf<P>> makeStringConverter(const P& leaf)
{
  return DeviceKitStringConverter<devicekit::conversion::StringConverterOf<P>>(
      devicekit::conversion::makeStringConverter(leaf));
}

template <typename P>
DeviceKitValueConverter<devicekit::conversion::ValueConverterOf<P>> makeValueConverter(const P& leaf)
{
  return DeviceKitValueConverter<devicekit::conversion::ValueConverterOf<P>>(
      devicekit::conversion::makeValueConverter(leaf));
}

// The leaf type's two converters, made on first use.
template <typename P>
const IStringConverter& leafStringConverter()
{
  static const auto sStringConverter = makeStringConverter(P{});
  return sStringConverter;
}

template <typename P>
const IValueConverter& leafValueConverter()
{
  static const auto sValueConverter = makeValueConverter(P{});
  return sValueConverter;
}

// The item names of the enumerators 0 .. N - 1, in order. An enumerator
// without an item name throws std::out_of_range.
template <typename P>
std::vector<std::string> enumItemsForDescription(const P& leaf)
{
  using E = typename P::ValueType;
  std::vector<std::string> items;
  for (std::size_t v = 0; v < devicekit::kEnumeratorCount<E>; ++v)
  {
    const auto found = leaf.valueNames.find(static_cast<E>(v));
    if (found == leaf.valueNames.end())
      throw std::out_of_range("map::at:  key not found");
    items.push_back(found->second);
  }
  return items;
}

template <typename P, CanBeAutomated A>
ParameterInfo makeParameterInfo(const P& leaf, std::string id, const LeafNames<P>& names,
                                flip_model::ValueType valueType, double minValue, double maxValue, double defaultValue)
{
  return ParameterInfo(std::move(id), valueType, makeNameWithAbbreviation(names.name(), names.shortName()),
                       leaf.shouldBeSerialized, A, minValue, maxValue, defaultValue, leafStringConverter<P>(),
                       leafValueConverter<P>());
}
} // namespace detail

template <typename P, CanBeAutomated A>
struct DeviceDefinitionFloatParameterModel
{
  static void addParameterDefinition(std::vector<ParameterInfo>& parameters, std::string id,
                                     const detail::LeafNames<P>& names)
  {
    const P leaf;
    ParameterInfo info = detail::makeParameterInfo<P, A>(leaf, std::move(id), names, flip_model::ValueType::kFloat,
                                                         leaf.min, leaf.max, leaf.value);
    // Milliseconds to seconds in single precision: 20 ms is 0.019999999552965164 s.
    float smoothingSeconds = 0.0f;
    if constexpr (requires { leaf.smoothingMs; })
      smoothingSeconds = leaf.smoothingMs / 1000.0f;
    info.withSmoothing(Seconds(static_cast<double>(smoothingSeconds)));
    parameters.push_back(std::move(info));
  }
};

template <typename P, CanBeAutomated A>
struct DeviceDefinitionIntParameterModel
{
  static void addParameterDefinition(std::vector<ParameterInfo>& parameters, std::string id,
                                     const detail::LeafNames<P>& names)
  {
    const P leaf;
    parameters.push_back(detail::makeParameterInfo<P, A>(leaf, std::move(id), names, flip_model::ValueType::kInt,
                                                         leaf.min, leaf.max, leaf.value));
  }
};

template <typename P, CanBeAutomated A>
struct DeviceDefinitionBoolParameterModel
{
  static void addParameterDefinition(std::vector<ParameterInfo>& parameters, std::string id,
                                     const detail::LeafNames<P>& names)
  {
    const P leaf;
    parameters.push_back(detail::makeParameterInfo<P, A>(leaf, std::move(id), names, flip_model::ValueType::kBool,
                                                         0.0, 1.0, leaf.value ? 1.0 : 0.0));
  }
};

template <typename P, CanBeAutomated A>
struct DeviceDefinitionEnumParameterModel
{
  static void addParameterDefinition(std::vector<ParameterInfo>& parameters, std::string id,
                                     const detail::LeafNames<P>& names)
  {
    const P leaf;
    std::vector<std::string> items = detail::enumItemsForDescription(leaf);
    VANTREL_ASSERT(items.size() > 0);
    ParameterInfo info = detail::makeParameterInfo<P, A>(leaf, std::move(id), names, flip_model::ValueType::kEnum,
                                                         0.0, static_cast<double>(items.size() - 1),
                                                         static_cast<double>(static_cast<std::int32_t>(leaf.value)));
    info.withEnumStrings(std::move(items));
    parameters.push_back(std::move(info));
  }
};

namespace detail
{
// The kind model of a leaf; members that are no parameter get none.
template <typename P>
struct ParameterModelOf
{
  struct type
  {
  };
};
template <typename P>
  requires devicekit::kIsParameter<P>
struct ParameterModelOf<P>
{
  using Value = typename P::ValueType;
  static constexpr CanBeAutomated kAutomated = devicekit::kCanBeAutomated<P>;
  using type = std::conditional_t<
      std::is_same_v<Value, float>, DeviceDefinitionFloatParameterModel<P, kAutomated>,
      std::conditional_t<
          std::is_same_v<Value, int>, DeviceDefinitionIntParameterModel<P, kAutomated>,
          std::conditional_t<std::is_same_v<Value, bool>, DeviceDefinitionBoolParameterModel<P, kAutomated>,
                             DeviceDefinitionEnumParameterModel<P, kAutomated>>>>;
};
} // namespace detail

// Per leaf: the leaf's kind model (stateless). Per group: the walk.
template <typename T>
class DeviceDefinitionModel : public detail::ParameterModelOf<T>::type
{
public:
  using Model = T;
};

template <typename T>
  requires devicekit::kIsGroup<T>
class DeviceDefinitionModel<T> : public devicekit::WrappedModel<DeviceDefinitionModel, T>
{
public:
  // "Enabled", then one definition per parameter leaf in declaration order.
  std::vector<ParameterInfo> makeParameterDefinitions() const
  {
    std::vector<ParameterInfo> parameters = makeCommonParameterDefinitions();
    const devicekit::PropertyIdModel<T> ids{devicekit::InitializeIds{}};
    const devicekit::PropertyNameModel<T> names{devicekit::InitializeNames{}};
    devicekit::visitPropertiesTogether(
        [&](const auto& definition, const auto& idNode, const auto& nameNode) {
          if constexpr (requires { definition.addParameterDefinition(parameters, idNode.id(), nameNode); })
            definition.addParameterDefinition(parameters, idNode.id(), nameNode);
        },
        *this, ids, names);
    return parameters;
  }
};

} // namespace vantrel::device_definitions
