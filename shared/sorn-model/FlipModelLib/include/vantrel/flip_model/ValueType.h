#pragma once

// The kind of value a device parameter holds. Float parameters map their user
// range onto the linear range 0..1; the other kinds use the user value itself
// as their linear value.

#include <cstdint>
#include <ostream>

namespace vantrel::flip_model
{

enum class ValueType : std::int32_t
{
  kFloat = 0,
  kInt = 1,
  kBool = 2,
  kEnum = 3, // an index into the parameter's item strings
};

inline std::ostream& operator<<(std::ostream& os, ValueType type)
{
  switch (type)
  {
  case ValueType::kFloat: return os << "kFloat";
  case ValueType::kInt: return os << "kInt";
  case ValueType::kBool: return os << "kBool";
  case ValueType::kEnum: return os << "kEnum";
  }
  return os << "ValueType(" << static_cast<std::int32_t>(type) << ")";
}

} // namespace vantrel::flip_model
