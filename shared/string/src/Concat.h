#pragma once

#include <string>
#include <string_view>

namespace vantrel::string::detail
{

// Joins two texts into a new string, allocating once.
inline std::string concat_impl(const std::string& head, std::string_view tail)
{
  std::string joined;
  joined.reserve(head.size() + tail.size());
  joined.append(head).append(tail);
  return joined;
}

} // namespace vantrel::string::detail
