#pragma once

// The classes of the built-in values, in type-id order (0 to 9).

#include <array>
#include <cstdint>

namespace flip
{
class ClassBase;
}

namespace flip::detail
{

inline constexpr uint32_t kBlobTypeId = 5;

const std::array<const ClassBase*, 10>& built_in_classes();

} // namespace flip::detail
