#include "vantrel/flip_model/Id.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace vantrel::flip_model
{

std::vector<Id> Id::generateIds(const std::vector<Id>& existingIds, std::size_t count)
{
  std::int64_t start = 1;
  if (!existingIds.empty())
  {
    const auto largest =
        std::max_element(existingIds.begin(), existingIds.end(), [](Id a, Id b) { return a.value() < b.value(); });
    start = std::max<std::int64_t>(start, std::int64_t{largest->value()} + 1);
  }
  constexpr std::int64_t kLargest = std::numeric_limits<std::int32_t>::max();
  if (count != 0 && (start > kLargest || count - 1 > static_cast<std::uint64_t>(kLargest - start)))
    throw std::overflow_error("Id::generateIds: no more ids below " + std::to_string(kLargest));
  std::vector<Id> ids;
  ids.reserve(count);
  for (std::size_t i = 0; i < count; ++i)
    ids.emplace_back(static_cast<std::int32_t>(start + static_cast<std::int64_t>(i)));
  return ids;
}

} // namespace vantrel::flip_model
