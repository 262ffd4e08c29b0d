#include "vantrel/flip_model/IdMapping.h"

namespace vantrel::flip_model
{

std::int32_t ObjectToIdMapping::getOrAssignId(const flip::Type& object)
{
  const auto [it, inserted] = mIds.try_emplace(&object, mNextId);
  if (inserted)
    ++mNextId;
  return it->second;
}

std::optional<std::int32_t> ObjectToIdMapping::getId(const flip::Type& object) const
{
  const auto it = mIds.find(&object);
  if (it == mIds.end())
    return std::nullopt;
  return it->second;
}

void IdToObjectMapping::assignId(flip::Type& object, std::int32_t id)
{
  if (!mObjects.try_emplace(id, &object).second)
    throw std::runtime_error("Duplicate object id");
}

flip::Type& IdToObjectMapping::objectWithId(std::int32_t id) const
{
  const auto it = mObjects.find(id);
  if (it == mObjects.end())
    throw std::runtime_error("Unknown id");
  return *it->second;
}

} // namespace vantrel::flip_model
