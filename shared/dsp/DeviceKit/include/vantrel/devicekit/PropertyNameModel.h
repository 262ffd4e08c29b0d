#pragma once

// The display names of a device model's parameters. Every group hands its
// direct leaves a name prefix and a short-name prefix made from its naming
// record (`GroupNaming`); a leaf's name is the prefix, a blank and its own
// name (declared, or its class name in title case). Prefixes do not pile up
// down the tree unless a group sets a join flag. Built at definition time.

#include "vantrel/devicekit/Names.h"
#include "vantrel/devicekit/WrappedModel.h"

#include <string>
#include <utility>

namespace vantrel::devicekit
{

// Tag: hand every prefix down at construction.
struct InitializeNames
{
};

namespace detail
{
template <typename P>
class PropertyNameImpl
{
public:
  void setGroupPrefix(std::string prefix, std::string shortPrefix)
  {
    mPrefix = std::move(prefix);
    mShortPrefix = std::move(shortPrefix);
  }

  const std::string& prefix() const { return mPrefix; }
  const std::string& shortPrefix() const { return mShortPrefix; }

  // The declared name, else the class name in title case.
  std::string nameWithoutPrefix() const
  {
    const P description;
    return description.name.empty() ? camelCaseToTitleCase(nameutil::detail::className<P>()) : description.name;
  }

  std::string name() const { return withPrefix(mPrefix, nameWithoutPrefix()); }

  std::string shortName() const
  {
    const P description;
    return withPrefix(mShortPrefix, description.shortName.empty() ? nameWithoutPrefix() : description.shortName);
  }

private:
  static std::string withPrefix(const std::string& prefix, std::string base)
  {
    return prefix.empty() ? base : prefix + " " + base;
  }

  std::string mPrefix;
  std::string mShortPrefix;
};

// A member without a name (a value property): the prefixes are dropped.
struct UnnamedProperty
{
  void setGroupPrefix(const std::string&, const std::string&) {}
};

template <typename T>
struct PropertyNameNode
{
  using type = UnnamedProperty;
};
template <typename T>
  requires std::is_base_of_v<NamedProperty<typename PropertyValueType<T>::type>, T>
struct PropertyNameNode<T>
{
  using type = PropertyNameImpl<T>;
};
} // namespace detail

template <typename T>
class PropertyNameModel : public detail::PropertyNameNode<T>::type
{
public:
  using Model = T;
};

template <typename T>
  requires kIsGroup<T>
class PropertyNameModel<T> : public WrappedModel<PropertyNameModel, T>
{
public:
  PropertyNameModel() = default;
  // The root: it receives two empty prefixes.
  explicit PropertyNameModel(InitializeNames) { setGroupPrefix({}, {}); }

  // Takes the pair the parent hands down; uses it only under a join flag.
  void setGroupPrefix(std::string receivedPrefix, std::string receivedShortPrefix)
  {
    constexpr GroupNaming naming = T::kNaming;
    std::string own = naming.name ? std::string(*naming.name)
                                  : detail::camelCaseToTitleCase(nameutil::detail::className<T>());
    std::string ownShort = naming.shortName ? std::string(*naming.shortName) : own;
    if (naming.joinName)
      own = detail::concatenateWithSpaceDelimiter(receivedPrefix, own);
    if (naming.joinShortName)
      ownShort = detail::concatenateWithSpaceDelimiter(receivedShortPrefix, ownShort);
    this->visitAllChildren([&](auto& child) { child.setGroupPrefix(own, ownShort); });
  }
};

} // namespace vantrel::devicekit
