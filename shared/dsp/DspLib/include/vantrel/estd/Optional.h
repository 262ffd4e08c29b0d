#pragma once

// The engine's optional value.

#include <optional>

namespace vantrel::estd
{

template <typename T>
using optional = std::optional<T>;

inline constexpr std::nullopt_t nullopt = std::nullopt;

} // namespace vantrel::estd
