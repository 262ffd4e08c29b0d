#pragma once

// Small numbers for document objects while a song file is written or read, so
// that a reference from one object to another travels as a number. A mapping
// lives for one write or one read and borrows the objects; it owns none.

#include "flip/detail/Type.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <unordered_map>

namespace vantrel::flip_model
{

// Writing: numbers 1, 2, 3, ... in the order objects are first asked for.
class ObjectToIdMapping
{
public:
  std::int32_t getOrAssignId(const flip::Type& object);
  std::optional<std::int32_t> getId(const flip::Type& object) const;

private:
  std::unordered_map<const flip::Type*, std::int32_t> mIds;
  std::int32_t mNextId = 1;
};

// Reading: numbers from the file bound to the objects made for them.
class IdToObjectMapping
{
public:
  // A number bound already throws std::runtime_error "Duplicate object id";
  // the first binding stays.
  void assignId(flip::Type& object, std::int32_t id);

  // The object bound to `id` as a T. An unbound number throws
  // std::runtime_error "Unknown id", an object of another class "Object has wrong type".
  template <class T>
  T& getObjectWithId(std::int32_t id) const
  {
    auto* object = dynamic_cast<T*>(&objectWithId(id));
    if (object == nullptr)
      throw std::runtime_error("Object has wrong type");
    return *object;
  }

private:
  flip::Type& objectWithId(std::int32_t id) const;

  std::unordered_map<std::int32_t, flip::Type*> mObjects;
};

} // namespace vantrel::flip_model
