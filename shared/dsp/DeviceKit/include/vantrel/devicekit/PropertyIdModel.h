#pragma once

// The parameter id of every leaf of a device model: its class name, after its
// group's id and "_" when that is not empty ("Filter_Frequency"). The root's
// id is empty, so its direct children carry their bare class names; group ids
// only prefix their members' ids. Built at definition time (allocates).

#include "vantrel/devicekit/Names.h"
#include "vantrel/devicekit/WrappedModel.h"

#include <string>

namespace vantrel::devicekit
{

// Tag: build every id at construction.
struct InitializeIds
{
};

namespace detail
{
template <typename T>
std::string childId(const std::string& parentId)
{
  std::string name = nameutil::detail::className<T>();
  return parentId.empty() ? name : parentId + "_" + name;
}
} // namespace detail

template <typename T>
class PropertyIdModel
{
public:
  using Model = T;

  void setId(const std::string& parentId) { mId = detail::childId<T>(parentId); }
  const std::string& id() const { return mId; }

private:
  std::string mId;
};

template <typename T>
  requires kIsGroup<T>
class PropertyIdModel<T> : public WrappedModel<PropertyIdModel, T>
{
public:
  PropertyIdModel() = default;
  // The root: its id is empty.
  explicit PropertyIdModel(InitializeIds) { setChildIds({}); }

  void setId(const std::string& parentId) { setChildIds(detail::childId<T>(parentId)); }

private:
  void setChildIds(const std::string& ownId)
  {
    this->visitAllChildren([&](auto& child) { child.setId(ownId); });
  }
};

} // namespace vantrel::devicekit
